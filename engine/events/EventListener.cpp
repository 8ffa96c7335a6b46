// Listener factories and touch claims.
#include "engine/events/EventListener.h"

#include <algorithm>

namespace tev {

// Creates listeners handed out autoreleased, so a caller that keeps one must retain or register
// it, and tracks which touches a listener has taken.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::Create() {
  auto* listener = new EventListenerTouchOneByOne();
  listener->Autorelease();
  return listener;
}

bool EventListenerTouchOneByOne::Claims(int touchId) const {
  return std::find(claimed_.begin(), claimed_.end(), touchId) != claimed_.end();
}

// Removes every occurrence of the id; an absent id changes nothing.
void EventListenerTouchOneByOne::Unclaim(int touchId) {
  claimed_.erase(std::remove(claimed_.begin(), claimed_.end(), touchId), claimed_.end());
}

EventListenerKeyboard* EventListenerKeyboard::Create() {
  auto* listener = new EventListenerKeyboard();
  listener->Autorelease();
  return listener;
}

}  // namespace tev
