// The start-up consent check: whether the player falls under the GDPR (the European Economic
// Area and the countries that follow its rules), kept in the engine's settings store, where
// the installation's consent state lives. The host reports the device's country; an unknown
// country is looked up by the player's address through an IP lookup service over HTTP, given
// three seconds. A player found outside the area is settled for good; everyone else is asked
// again at the next start. No screen asks the player: the stored state is for the services
// that need it.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Ref.h"

class GdprManager : public tev::Ref {
 public:
  static constexpr float kIpCheckSeconds = 3.0f;
  static constexpr float kTimerInterval = 1.0f / 60.0f;

  // Made on first use (which runs init()); released by purgeGdprManager, when the application
  // object goes.
  static GdprManager* getInstance();
  static void purgeGdprManager();

  // The IP lookup service; the build's value unless the program set another.
  static const std::string& GetIpCheckAddress();
  static void SetIpCheckAddress(const std::string& address);

  // The start-up check. True while the check goes on or consent is still open.
  bool checkGdprOn();
  // The player is outside the area: not agreed, and the check is settled.
  void setNoEu();

  std::string getCountry() const;
  void setCountry(const std::string& country);
  bool getGdprCheckOn() const;
  void setGdprCheckOn(bool on);
  bool getGdprAgree() const;
  void setGdprAgree(bool agree);

  // The stored country is one of the listed codes (first two characters, any case).
  bool isEuCountry() const;
  static bool iequals(std::string_view a, std::string_view b);

  bool isEu = false;
  bool countryUnknown = false;
  bool ipCheckWaiting = false;
  bool ipCheckTimedOut = false;
  float ipCheckElapsed = 0.0f;

 private:
  GdprManager() = default;
  ~GdprManager() override;
  void init();

  void checkIp(const std::string& address);
  void onGdprCheckIpTimer(float dt);
  void onIpReply(bool succeeded, const std::string& body);
};

// The device's country as the host reports it; empty when the host has no such method.
std::string gdpr_getDeviceCountry();
