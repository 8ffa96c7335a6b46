// The player's state and every rule that changes it: gold, items, best stars and moves per
// stage, scores, the daily streak, the ad counters and the device settings. Loads the saved
// records at start-up, saves after every change that must survive, reports progress to the
// game service and makes the game's random choices. Rules answer false and change nothing
// when they refuse.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/base/Types.h"
#include "state/HardwareInfo.h"
#include "state/TemplateSingleton.h"
#include "state/UserInfo.h"

class HostReports;
class RewardedAdPopup;

class MainManager : public TemplateSingleton<MainManager> {
 public:
  static constexpr int kInappPriceSlots = 8;

  // Written by start-up and the bridge.
  bool isInitialized = false;
  bool isFirstRun = false;
  bool isAgreeKrMissing = false;
  std::string appName;
  std::string uuid;
  std::string nation = "kr";
  int countryCode = 0;
  int languageIndex = 0;
  std::string appVersion = "1.0.0";
  tev::Vec2 safeAreaScale{1.0f, 1.0f};
  std::array<std::string, kInappPriceSlots> inappPriceList;

  // Access. Null before Init.
  UserInfo* GetUser() { return userInfo.get(); }
  const HardwareInfo* GetHardware() const { return hardwareInfo.get(); }
  int GetGold() const { return userInfo->gold; }
  int GetItem(int kind) const { return userInfo->itemList[kind]; }
  int GetScore(int index) const { return userInfo->score[index]; }
  int GetEverydayEventIndex() const { return userInfo->everydayEventIndex; }
  bool GetSound_Bgm() const { return hardwareInfo->sound_bgm; }
  bool GetSound_Eff() const { return hardwareInfo->sound_eff; }
  int GetControl() const { return hardwareInfo->control; }

  // Economy. Item kinds 0 to 2, bundle indices 0 to 5; no upper limits.
  void AddGold(int amount);
  void AddItem(int kind, int amount);
  bool UseItem(int kind);
  bool BuyItem(int index);
  // `index` comes from the store report and is checked.
  bool BuyInapp(int index);

  // Progress, by stage index (stage number - 1).
  void SetStar(int stage, int stars);
  int GetStar(int stage) const;
  bool SetMove(int stage, int moves);
  int GetMove(int stage) const;
  int GetStageClearIndex() const;
  int GetStageSize() const;
  void AddAccessCount(int amount);

  // Scores: 0 best score, 1 matches won.
  bool SetScore(int index, int value);
  bool AddScore(int index, int amount);

  // Random choices for a match.
  int GetMultiMapRandomNum() const;
  std::string GetMultiFakeName() const;
  std::string GetMultiFakeNation() const;

  // Game service reports.
  void CheckAchievement() const;
  void CheckLeaderboard() const;

  // Counts the save, writes the user file, then optionally uploads and reports.
  void WriteUserInfo(bool cloudSave, bool report);

  // Device settings, each written to the hardware file at once.
  void SetAgree_Kr(bool agree);
  void SetControl(int control);
  void SetSound_Bgm(bool on);
  void SetSound_Eff(bool on);

  // Rewarded videos: the popup waiting for a video, replaced by each new registration.
  void InitGold(RewardedAdPopup* popup) { goldAdPopup = popup; }
  void InitItem(RewardedAdPopup* popup) { itemAdPopup = popup; }
  void GoldShowRwd();
  void ItemShowRwd();
  // Called by a popup as it is destroyed; clears whichever registration names it.
  void WithdrawAdPopup(const RewardedAdPopup* popup);

  // Where progress and saves are reported; set by the app at start, nothing is sent before.
  void SetHostReports(HostReports* reports) { hostReports = reports; }

  // Daily cycle (days change at 00:00 UTC).
  bool EventNewDay();
  bool GetIsNewDay() const;
  void SetData_NewDay();

  // Start-up.
  void Init();
  void InitUUIDFromFile();
  bool InitHardwareInfoFromFile();
  bool InitUserInfoFromFile();
  void InitTextFromFile();

 private:
  void WriteHardwareInfo() const;
  void Grant(const std::vector<int>& grantList);

  HostReports* hostReports = nullptr;
  RewardedAdPopup* goldAdPopup = nullptr;
  RewardedAdPopup* itemAdPopup = nullptr;
  std::unique_ptr<HardwareInfo> hardwareInfo;
  std::unique_ptr<UserInfo> userInfo;
};
