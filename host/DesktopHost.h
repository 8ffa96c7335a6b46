// A stand-in for the phone's host application, so every flow can be played on a desktop. It
// answers the game's calls as the Android host would: the application name and version, sign
// in and out, the cloud save (kept in a file of the writable folder), purchases granted on
// request, toasts, rewarded videos and interstitials shown as overlays while the game is
// silenced (message `x` 0, then `x` 1), the end of a rewarded video reported through its entry
// point, the GDPR and cross-promotion questions, and head-to-head matches through the desktop
// match service (DesktopMatch). Its answers reach the game in the next
// frame step, as a real host's do.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "bridge/HostProtocol.h"
#include "engine/platform/JavaCall.h"
#include "host/DesktopMatch.h"
#include "host/HostOverlay.h"
#include "state/WritableFiles.h"

namespace tev::host {

class DesktopHost : public JavaBackend {
 public:
  struct Settings {
    std::string appName = "tevalon";
    std::string appVersion = "1.0.0";
    std::string country;   // what the GDPR and cross-promotion questions answer
    std::string language;  // what the cross-promotion library hears
    // This game's store package, as the promotion catalogues are told it.
    std::string ownPackage = "com.quenlar.tevalon";
    // When set, the promotion catalogue (push kind) and the more-games catalogue are
    // configured with these addresses in the first frame step, as a phone's host would.
    std::string crossCatalogue;
    std::string moreCatalogue;
    // Packages reported as installed on the device, before the more-games catalogue.
    std::vector<std::string> installed;
    float videoSeconds = 3.0f;
    float interstitialSeconds = 2.0f;
    float toastSeconds = 2.0f;
    DesktopMatch::Settings match;
  };
  // The cloud save's file in the writable folder.
  static constexpr const char* kCloudSaveFile = WritableFiles::kCloudSaveFile;

  // Hooks itself into the director's frame steps.
  explicit DesktopHost(Settings settings);
  ~DesktopHost() override;
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  bool HasStaticMethod(const std::string& cls, const std::string& name,
                       const std::string& signature) override;
  JavaValue CallStatic(const std::string& cls, const std::string& name,
                       const std::string& signature, const std::vector<JavaValue>& args) override;

  const HostOverlay& Overlay() const { return overlay_; }
  DesktopMatch& Match() { return match_; }

 private:
  using Method = std::function<JavaValue(const std::vector<JavaValue>& args)>;
  using Key = std::tuple<std::string, std::string, std::string>;

  void Declare(const HostProtocol::HostMethod& method, Method answer);
  void OnNumbers(int code, int a);
  void OnText(int code, const std::string& text);
  void PlayRewardedVideo(int kind);
  void ShowInterstitial();
  void ConfigurePromotions();
  // Work for the next frame step.
  void Later(std::function<void()> work);
  void OnFrame();

  Settings settings_;
  std::map<Key, Method> methods_;
  std::vector<std::function<void()>> pending_;
  HostOverlay overlay_;
  DesktopMatch match_;
  int frameHook_ = 0;
};

// The country part of the locale ("de" of "de_DE.UTF-8" is "DE"); empty when there is none.
std::string CountryOfLocale(const char* locale);
// The language part of the locale ("de" of "de_DE.UTF-8"); empty when there is none.
std::string LanguageOfLocale(const char* locale);

}  // namespace tev::host
