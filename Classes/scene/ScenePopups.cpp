/*
 * Hands each popup request of the scene to the class that builds it, moving the callbacks on so
 * that the popup receives them directly. The result popup is the one used again after creation,
 * through ShowResultPopup.
 */
#include "scene/ScenePopups.h"

#include "state/TextManager.h"
#include "ui/GamePausePopup.h"
#include "ui/GameResultPopup.h"
#include "ui/MainScene.h"
#include "ui/MessagePopup.h"
#include "ui/ShopPopup.h"

tev::Node* CreatePausePopup(PopupCallback exit, PopupCallback retry, PopupCallback resume) {
  return GamePausePopup::CreateLayer(false, std::move(exit), std::move(retry), std::move(resume));
}

tev::Node* CreateLeaveConfirmPopup(PopupCallback yes, PopupCallback no) {
  return MessagePopup::CreateLayer(TextManager::GetInstance()->GetText(TEXT_LEAVE_CONFIRM),
                                   MESSAGE_POPUP_YES_NO, std::move(yes), std::move(no));
}

tev::Node* CreateShopPopup(PopupCallback close) {
  return ShopPopup::CreateLayer(true, std::move(close));
}

tev::Node* CreateResultPopup(GameMode mode, const std::vector<int>& results,
                             const std::vector<std::string>& texts, PopupCallback retry,
                             PopupCallback next, PopupCallback exit, PopupCallback view) {
  return GameResultPopup::CreateLayer(mode, results, texts, std::move(retry), std::move(next),
                                      std::move(exit), std::move(view));
}

// The cast is unchecked, so `popup` must be a live node that CreateResultPopup returned; another
// kind of node, or null, gives undefined behaviour.
void ShowResultPopup(tev::Node* popup) {
  static_cast<GameResultPopup*>(popup)->ShowPopup();
}

tev::Scene* CreateHomeScene() {
  return MainScene::createScene();
}
