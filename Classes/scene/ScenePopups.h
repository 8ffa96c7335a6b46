// The popups and screens the game scene opens, each behind one function, so the scene's
// rules never depend on how a popup is built.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scene/GameTypes.h"

namespace tev {
class Node;
class Scene;
}  // namespace tev

using PopupCallback = std::function<void()>;

// The pause popup: control type and sound switches, then exit, retry or continue.
tev::Node* CreatePausePopup(PopupCallback exit, PopupCallback retry, PopupCallback resume);
// The yes / no question of localized text 8 (leaving or restarting a stage).
tev::Node* CreateLeaveConfirmPopup(PopupCallback yes, PopupCallback no);
// The item shop.
tev::Node* CreateShopPopup(PopupCallback close);
// The result of a game; `view` hides it for the replay until ShowResultPopup.
tev::Node* CreateResultPopup(GameMode mode, const std::vector<int>& results,
                             const std::vector<std::string>& texts, PopupCallback retry,
                             PopupCallback next, PopupCallback exit, PopupCallback view);
void ShowResultPopup(tev::Node* popup);

// The main scene with the stage list.
tev::Scene* CreateHomeScene();
