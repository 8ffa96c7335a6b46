// Entries of a tap menu. An item is selected while a finger is on it and activated (its
// callback runs) when the finger lifts on it; a disabled item does neither. The image item
// shows a normal, a selected and a disabled picture by its state.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Node.h"
#include "engine/nodes/Sprite.h"

namespace tev {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref* sender)>;

  const char* GetKind() const override { return "MenuItem"; }

  void SetCallback(Callback callback) { callback_ = std::move(callback); }
  virtual void Activate();
  virtual void Selected() { selected_ = true; }
  virtual void Unselected() { selected_ = false; }
  virtual void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }
  bool IsSelected() const { return selected_; }
  // The item's box in its parent's space.
  Rect GetRect() const;

 protected:
  MenuItem();

 private:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

class MenuItemImage : public MenuItem {
 public:
  // An item with no pictures yet.
  static MenuItemImage* Create();
  // Pictures are sprite frames, else image files; an empty name leaves that state without one.
  static MenuItemImage* Create(const std::string& normal, const std::string& selected,
                               const std::string& disabled, Callback callback);

  const char* GetKind() const override { return "MenuItemImage"; }

  void SetNormalSpriteFrame(SpriteFrame* frame);
  void SetSelectedSpriteFrame(SpriteFrame* frame);
  void SetDisabledSpriteFrame(SpriteFrame* frame);
  // The pictures, as sprites (null until set); tint them to taste.
  Sprite* GetNormalImage() const { return normal_; }
  Sprite* GetSelectedImage() const { return selected_; }
  Sprite* GetDisabledImage() const { return disabled_; }

  void Selected() override;
  void Unselected() override;
  void SetEnabled(bool enabled) override;

 protected:
  MenuItemImage() = default;

 private:
  Sprite* SetPicture(Sprite*& slot, SpriteFrame* frame);
  void ShowState();

  Sprite* normal_ = nullptr;  // children, held by the tree
  Sprite* selected_ = nullptr;
  Sprite* disabled_ = nullptr;
};

}  // namespace tev
