/*
 * Filters a menu's touches by where they begin and how far they have moved when they end. The
 * start point saved in OnTouchBegan is what OnTouchEnded measures against.
 */
#include "ui/ScrollMenu.h"

#include <cmath>

#include "engine/events/Touch.h"

ScrollMenu* ScrollMenu::createWithItem(tev::MenuItem* item) {
  return createWithArray({item});
}

ScrollMenu* ScrollMenu::createWithArray(const std::vector<tev::MenuItem*>& items) {
  auto* menu = new ScrollMenu();
  if (menu->InitWithArray(items)) {
    menu->Autorelease();
    return menu;
  }
  menu->Release();
  return nullptr;
}

bool ScrollMenu::InitWithArray(const std::vector<tev::MenuItem*>& items) {
  // Called on Layer by name, because this class's own Init calls this method and would recurse.
  if (!Layer::Init()) return false;
  PlaceFullScreen();
  AddItems(items);
  SetCascadeColorEnabled(true);
  SetCascadeOpacityEnabled(true);
  // The scroll view beneath must see the same touch.
  AddTouchListener(false);
  return true;
}

bool ScrollMenu::OnTouchBegan(tev::Touch* touch, tev::Event* event) {
  touchStart = touch->GetLocation();
  // Touches exactly on either edge are still taken.
  if (touchStart.y > kBandTop || touchStart.y < kBandBottom) return false;
  return Menu::OnTouchBegan(touch, event);
}

void ScrollMenu::OnTouchEnded(tev::Touch* touch, tev::Event* event) {
  // Only start and end count: a finger that wanders off and returns within 30 units still taps.
  const tev::Vec2 travel = touch->GetLocation() - touchStart;
  if (std::fabs(travel.x) > kTapSlop || std::fabs(travel.y) > kTapSlop) {
    Menu::OnTouchCancelled(touch, event);
  } else {
    Menu::OnTouchEnded(touch, event);
  }
}
