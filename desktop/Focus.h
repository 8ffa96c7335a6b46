// The keyboard and controller focus over the tap targets of the running screen: arrows move
// it to the nearest target that way, and it shows only once a key or pad has asked for it.
// It remembers where it was: when its button goes (a popup closes, a scene changes), nothing
// shows until the next key, which puts it on the target nearest that place, in the screen
// as it has settled by then.
#pragma once

#include <optional>
#include <vector>

#include "desktop/TapTargets.h"
#include "engine/events/KeyCode.h"

namespace tev::desktop {

class Focus {
 public:
  // The focused target among `targets`: null while hidden or when its button is gone.
  const TapTarget* Current(const std::vector<TapTarget>& targets) const;
  // Shows the focus, on the target nearest where it was (or the screen's centre) when its
  // own is gone.
  void Show(const std::vector<TapTarget>& targets);
  // Up, Down, Left or Right. A focus not showing first shows, without moving.
  void Move(KeyCode direction, const std::vector<TapTarget>& targets);
  void Hide() { shown_ = false; }
  bool IsShown() const { return shown_; }

 private:
  void FocusOn(const TapTarget& target);

  bool shown_ = false;
  const Node* node_ = nullptr;  // only compared, never followed: it may be gone
  std::optional<Vec2> where_;   // the focused centre; none before the first focus
};

}  // namespace tev::desktop
