// What the desktop host shows over the game, drawn with engine nodes on top of whatever scene
// runs: a short toast near the bottom, and a full-screen cover (a rewarded video or an
// interstitial) that takes every touch and key while it lasts. Timing runs on the frame
// steps the host hands in, not on node actions, so a scene change under the cover neither
// stops nor loses it: the nodes move to the new scene.
#pragma once

#include <functional>
#include <string>

#include "engine/base/LayerColor.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"

namespace tev::host {

class HostOverlay {
 public:
  HostOverlay() = default;
  ~HostOverlay();
  HostOverlay(const HostOverlay&) = delete;
  HostOverlay& operator=(const HostOverlay&) = delete;

  // Replaces a toast still showing.
  void ShowToast(const std::string& text, float seconds);
  // False, and nothing changes, while a cover already shows. `done` runs once the cover is
  // gone.
  bool ShowCover(const std::string& title, float seconds, std::function<void()> done);
  bool IsCovering() const { return cover_ != nullptr; }
  bool IsToasting() const { return toast_ != nullptr; }

  // Advances the timers by `dt` seconds and keeps the nodes on the running scene.
  void Update(float dt);
  // Takes the nodes off the screen at once, without running `done`.
  void Clear();

 private:
  void UpdateCoverTitle();

  RefPtr<Node> toast_;
  float toastLeft_ = 0;
  RefPtr<LayerColor> cover_;
  RefPtr<Label> coverLabel_;
  std::string coverTitle_;
  float coverLeft_ = 0;
  std::function<void()> coverDone_;
};

}  // namespace tev::host
