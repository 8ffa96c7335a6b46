// The tap menu of the scrolling stage list. It shares its touches with the scroll view
// beneath (it never swallows them), takes only touches that begin inside the list's band of
// the screen, and lets a finger that travels more than 30 units in either axis scroll the
// list instead of pressing the item it started on.
#pragma once

#include <vector>

#include "engine/nodes/Menu.h"

class ScrollMenu : public tev::Menu {
 public:
  // The band of the screen, in scene coordinates, in which touches are taken.
  static constexpr float kBandBottom = 150.0f;
  static constexpr float kBandTop = 1020.0f;
  // Travel beyond this in either axis makes a touch a scroll.
  static constexpr float kTapSlop = 30.0f;

  // Null entries are skipped.
  template <typename... Items>
  static ScrollMenu* create(Items*... items) {
    return createWithArray({static_cast<tev::MenuItem*>(items)...});
  }
  static ScrollMenu* createWithItem(tev::MenuItem* item);
  template <typename... Items>
  static ScrollMenu* createWithItems(tev::MenuItem* first, Items*... rest) {
    return createWithArray({first, static_cast<tev::MenuItem*>(rest)...});
  }
  static ScrollMenu* createWithArray(const std::vector<tev::MenuItem*>& items);

  const char* GetKind() const override { return "ScrollMenu"; }

  bool InitWithArray(const std::vector<tev::MenuItem*>& items) override;

  bool OnTouchBegan(tev::Touch* touch, tev::Event* event) override;
  void OnTouchEnded(tev::Touch* touch, tev::Event* event) override;

 protected:
  ScrollMenu() = default;
  bool Init() override { return InitWithArray({}); }

 private:
  tev::Vec2 touchStart;
};
