// The buttons of the game scene, made in one place so they all press the same way.
#pragma once

#include <functional>
#include <string>

namespace tev {
class Button;
}

// A button showing sprite frame `frame` that calls `onClick` when tapped (nothing when empty).
tev::Button* CreateSceneButton(const std::string& frame, std::function<void()> onClick = {});

// Whether a finger holds the button down now (its picture shows the press).
bool IsSceneButtonHeld(const tev::Button* button);
