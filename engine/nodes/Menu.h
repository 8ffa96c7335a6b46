// A tap menu: a full-screen layer holding menu items. A touch that begins on an enabled item
// selects it, moving the finger selects the item under it, and lifting the finger activates
// the selected item. Subclasses may set up their own listener and refine the touch handlers.
#pragma once

#include <vector>

#include "engine/base/Layer.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/MenuItem.h"

namespace tev {

class Event;
class EventListenerTouchOneByOne;
class Touch;

class Menu : public Layer {
 public:
  static Menu* Create();
  static Menu* CreateWithItem(MenuItem* item);
  static Menu* CreateWithArray(const std::vector<MenuItem*>& items);

  const char* GetKind() const override { return "Menu"; }

  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }
  MenuItem* GetSelectedItem() const { return selectedItem_.Get(); }

  virtual bool InitWithArray(const std::vector<MenuItem*>& items);

  virtual bool OnTouchBegan(Touch* touch, Event* event);
  virtual void OnTouchMoved(Touch* touch, Event* event);
  virtual void OnTouchEnded(Touch* touch, Event* event);
  virtual void OnTouchCancelled(Touch* touch, Event* event);

 protected:
  Menu() = default;
  bool Init() override { return InitWithArray({}); }

  // The parts of InitWithArray, for subclasses that arrange their own.
  void PlaceFullScreen();
  void AddItems(const std::vector<MenuItem*>& items);
  // A one-touch listener calling the four handlers above.
  EventListenerTouchOneByOne* AddTouchListener(bool swallow);

  // The enabled, visible item under a world point, topmost first.
  MenuItem* ItemForTouch(Touch* touch) const;

 private:
  bool enabled_ = true;
  bool tracking_ = false;
  RefPtr<MenuItem> selectedItem_;  // held: the item may leave the menu mid-touch
};

}  // namespace tev
