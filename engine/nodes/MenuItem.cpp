/*
 * Runs an item's callback and picks which of up to three child sprites shows its state. Each
 * setter that changes a picture or a state flag ends in ShowState, which works out visibility
 * afresh from the flags, so the order of the calls does not matter. The base class must store the
 * flag before ShowState reads it.
 */
#include "engine/nodes/MenuItem.h"

#include "engine/render/SpriteFrameCache.h"

namespace tev {

MenuItem::MenuItem() {
  SetAnchorPoint({0.5f, 0.5f});
}

void MenuItem::Activate() {
  if (enabled_ && callback_) {
    RefGuard keep(this);  // the callback may remove the item
    callback_(this);
  }
}

// Position and anchor give the corner: at x 200, 100 wide and anchored at 0.5, the box starts at
// 150. Scale and rotation are not counted.
Rect MenuItem::GetRect() const {
  const Size size = GetContentSize();
  const Vec2 anchor = GetAnchorPoint();
  return {GetPosition().x - size.width * anchor.x, GetPosition().y - size.height * anchor.y,
          size.width, size.height};
}

MenuItemImage* MenuItemImage::Create() {
  return InitAndAutorelease(new MenuItemImage());
}

MenuItemImage* MenuItemImage::Create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
  MenuItemImage* item = Create();
  if (item == nullptr) return nullptr;
  const SpriteFrameCache& frames = SpriteFrameCache::GetInstance();
  if (!normal.empty()) item->SetNormalSpriteFrame(frames.GetFrameFromFileOrName(normal).Get());
  if (!selected.empty())
    item->SetSelectedSpriteFrame(frames.GetFrameFromFileOrName(selected).Get());
  if (!disabled.empty())
    item->SetDisabledSpriteFrame(frames.GetFrameFromFileOrName(disabled).Get());
  item->SetCallback(std::move(callback));
  return item;
}

// The slot is passed by reference so the first call can fill it; later calls reuse the same child
// and keep its tint.
Sprite* MenuItemImage::SetPicture(Sprite*& slot, SpriteFrame* frame) {
  if (slot == nullptr) {
    slot = Sprite::Create();
    slot->SetAnchorPoint({0, 0});
    AddChild(slot);
  }
  slot->SetSpriteFrame(frame);
  ShowState();
  return slot;
}

void MenuItemImage::SetNormalSpriteFrame(SpriteFrame* frame) {
  SetPicture(normal_, frame);
  // The item takes the normal picture's size, which is also the area Menu tests touches against. A
  // null frame makes it zero.
  SetContentSize(normal_->GetContentSize());
}

void MenuItemImage::SetSelectedSpriteFrame(SpriteFrame* frame) {
  SetPicture(selected_, frame);
}

void MenuItemImage::SetDisabledSpriteFrame(SpriteFrame* frame) {
  SetPicture(disabled_, frame);
}

void MenuItemImage::Selected() {
  MenuItem::Selected();
  ShowState();
}

void MenuItemImage::Unselected() {
  MenuItem::Unselected();
  ShowState();
}

void MenuItemImage::SetEnabled(bool enabled) {
  MenuItem::SetEnabled(enabled);
  ShowState();
}

void MenuItemImage::ShowState() {
  // A state without its own picture shows the normal one.
  Sprite* shown = normal_;
  if (!IsEnabled() && disabled_ != nullptr) shown = disabled_;
  // A disabled item never shows the selected picture, even if it was selected when it was
  // disabled.
  if (IsEnabled() && IsSelected() && selected_ != nullptr) shown = selected_;
  for (Sprite* picture : {normal_, selected_, disabled_}) {
    if (picture != nullptr) picture->SetVisible(picture == shown);
  }
}

}  // namespace tev
