/*
 * Builds a window-sized layer of items and turns one finger's touches into selection and
 * activation. The touch listener calls the virtual handlers, which find the item under the finger
 * with ItemForTouch and keep it in selectedItem_. Between a begin that hits an item and the
 * matching end or cancel, tracking_ is true; the other handlers do nothing without it.
 */
#include "engine/nodes/Menu.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"

namespace tev {

Menu* Menu::Create() {
  return InitAndAutorelease(new Menu());
}

Menu* Menu::CreateWithItem(MenuItem* item) {
  return CreateWithArray({item});
}

Menu* Menu::CreateWithArray(const std::vector<MenuItem*>& items) {
  // The new menu starts with one reference: success hands it to the autorelease pool, failure
  // drops it here.
  auto* menu = new Menu();
  if (menu->InitWithArray(items)) {
    menu->Autorelease();
    return menu;
  }
  menu->Release();
  return nullptr;
}

bool Menu::InitWithArray(const std::vector<MenuItem*>& items) {
  if (!Layer::Init()) return false;
  PlaceFullScreen();
  AddItems(items);
  SetCascadeColorEnabled(true);
  SetCascadeOpacityEnabled(true);
  AddTouchListener(true);
  return true;
}

void Menu::PlaceFullScreen() {
  enabled_ = true;
  const Size size = Director::GetInstance()->GetWinSize();
  SetAnchorPoint({0.5f, 0.5f});
  SetIgnoreAnchorPointForPosition(true);
  SetContentSize(size);
  SetPosition(size.width * 0.5f, size.height * 0.5f);
}

void Menu::AddItems(const std::vector<MenuItem*>& items) {
  int z = 0;
  for (MenuItem* item : items) {
    // Null entries are skipped but still use up a z value, so an item's z equals its index in the
    // array.
    if (item != nullptr) AddChild(item, z);
    ++z;
  }
  selectedItem_.Reset();
  tracking_ = false;
}

EventListenerTouchOneByOne* Menu::AddTouchListener(bool swallow) {
  auto* listener = EventListenerTouchOneByOne::Create();
  listener->SetSwallowTouches(swallow);
  // The lambdas call virtual handlers, so a subclass's overrides run without a listener of its
  // own.
  listener->onTouchBegan = [this](Touch* t, Event* e) { return OnTouchBegan(t, e); };
  listener->onTouchMoved = [this](Touch* t, Event* e) { OnTouchMoved(t, e); };
  listener->onTouchEnded = [this](Touch* t, Event* e) { OnTouchEnded(t, e); };
  listener->onTouchCancelled = [this](Touch* t, Event* e) { OnTouchCancelled(t, e); };
  GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(listener, this);
  return listener;
}

MenuItem* Menu::ItemForTouch(Touch* touch) const {
  const auto& children = GetChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item == nullptr || !item->IsVisible() || !item->IsEnabled()) continue;
    const Vec2 local = item->ConvertToNodeSpace(touch->GetLocation());
    if (Rect({0, 0}, item->GetContentSize()).ContainsPoint(local)) return item;
  }
  return nullptr;
}

bool Menu::OnTouchBegan(Touch* touch, Event*) {
  if (tracking_ || !enabled_ || !IsVisible()) return false;
  // A hidden ancestor hides the menu too, though the menu's own flag still says visible.
  for (const Node* n = GetParent(); n != nullptr; n = n->GetParent()) {
    if (!n->IsVisible()) return false;
  }
  selectedItem_ = ItemForTouch(touch);
  if (!selectedItem_) return false;
  selectedItem_->Selected();
  tracking_ = true;
  return true;
}

void Menu::OnTouchMoved(Touch* touch, Event*) {
  if (!tracking_) return;
  MenuItem* current = ItemForTouch(touch);
  // Sliding off every item gives null here: the selection is dropped but tracking goes on, so
  // sliding back selects again.
  if (current == selectedItem_.Get()) return;
  if (selectedItem_) selectedItem_->Unselected();
  selectedItem_ = current;
  if (selectedItem_) selectedItem_->Selected();
}

void Menu::OnTouchEnded(Touch*, Event*) {
  if (!tracking_) return;
  tracking_ = false;
  // The selection is moved out before the callback runs, which keeps the item alive and leaves the
  // menu ready for a new touch. No member of the menu is used after Activate.
  RefPtr<MenuItem> item = std::move(selectedItem_);
  selectedItem_.Reset();
  if (item) {
    item->Unselected();
    item->Activate();
  }
}

void Menu::OnTouchCancelled(Touch*, Event*) {
  if (!tracking_) return;
  tracking_ = false;
  if (selectedItem_) selectedItem_->Unselected();
  selectedItem_.Reset();
}

}  // namespace tev
