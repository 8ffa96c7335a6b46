// Builders of the game scene's nodes: sprites placed on a parent, and the buttons, made in
// one place so they all press the same way.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Node.h"

namespace tev {
class Button;
class Sprite;
}  // namespace tev

// A sprite of sprite frame `frame` at `position` on `parent`.
tev::Sprite* AddSceneSprite(tev::Node* parent, const std::string& frame, tev::Vec2 position,
                            int localZOrder = 0, int tag = tev::Node::kInvalidTag);

// A button showing `frame` at `position` on `parent`, calling `onClick` when tapped (nothing
// when empty).
tev::Button* AddSceneButton(tev::Node* parent, const std::string& frame, tev::Vec2 position,
                            std::function<void()> onClick = {}, int localZOrder = 0,
                            int tag = tev::Node::kInvalidTag);

// Whether a finger holds the button down now (its picture shows the press).
bool IsSceneButtonHeld(const tev::Button* button);
