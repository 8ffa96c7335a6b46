// What the player state needs of a popup that waits for a rewarded video: the reward call.
// A popup withdraws its registration when it is destroyed, so a report from the host that
// arrives after the popup has closed finds nobody and does nothing.
#pragma once

class RewardedAdPopup {
 public:
  virtual void ShowRwd() = 0;

 protected:
  RewardedAdPopup() = default;
  virtual ~RewardedAdPopup();
  RewardedAdPopup(const RewardedAdPopup&) = delete;
  RewardedAdPopup& operator=(const RewardedAdPopup&) = delete;
};
