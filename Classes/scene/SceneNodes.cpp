/*
 * Creates sprites and buttons, places them and adds them to a parent in one call, returning the
 * node so that the caller can keep or adjust it.
 */
#include "scene/SceneNodes.h"

#include "engine/nodes/Sprite.h"
#include "ui/MyButton.h"
#include "ui/Palette.h"

tev::Sprite* AddSceneSprite(tev::Node* parent, const std::string& frame, tev::Vec2 position,
                            int localZOrder, int tag) {
  tev::Sprite* sprite = tev::Sprite::Create(frame);
  sprite->SetPosition(position);
  parent->AddChild(sprite, localZOrder, tag);
  return sprite;
}

tev::Button* AddSceneButton(tev::Node* parent, const std::string& frame, tev::Vec2 position,
                            std::function<void()> onClick, int localZOrder, int tag) {
  MyButton* button = MyButton::create(MyButton::kSpringBack, MyButton::kZoom);
  button->LoadTextureNormal(frame);
  // Calling an empty std::function throws, so a button without a handler, such as undo, gets no
  // listener.
  if (onClick) button->AddClickEventListener([onClick](tev::Ref*) { onClick(); });
  button->SetPosition(position);
  parent->AddChild(button, localZOrder, tag);
  return button;
}

// A MyButton shows its press by greying its picture.
bool IsSceneButtonHeld(const tev::Button* button) {
  // Depends on kPressedGrey being exactly the tint a pressed MyButton takes.
  return button->GetRendererNormal()->GetColor() == kPressedGrey;
}
