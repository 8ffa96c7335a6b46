#include "scene/ScenePopups.h"

#include <algorithm>

#include "engine/base/Layer.h"
#include "scene/GameScene.h"
#include "state/MainManager.h"
#include "state/MetaInfo.h"

namespace {

// Until the screens of the popups exist, an empty named layer stands where each one opens.
tev::Node* CreateStandIn(const char* name) {
  tev::Layer* layer = tev::Layer::Create();
  layer->SetName(name);
  return layer;
}

}  // namespace

tev::Node* CreatePausePopup(PopupCallback, PopupCallback, PopupCallback) {
  return CreateStandIn("GamePausePopup");
}

tev::Node* CreateLeaveConfirmPopup(PopupCallback, PopupCallback) {
  return CreateStandIn("MessagePopup");
}

tev::Node* CreateShopPopup(PopupCallback) {
  return CreateStandIn("ShopPopup");
}

tev::Node* CreateResultPopup(GameMode, const std::vector<int>&, const std::vector<std::string>&,
                             PopupCallback, PopupCallback, PopupCallback, PopupCallback) {
  return CreateStandIn("GameResultPopup");
}

void ShowResultPopup(tev::Node* popup) {
  popup->SetVisible(true);
}

// Until the main scene exists, home is the first stage not cleared yet.
tev::Scene* CreateHomeScene() {
  MainManager* main = MainManager::GetInstance();
  const int next = std::min(main->GetStageClearIndex() + 2, main->GetStageSize());
  return GameScene::createScene(GAME_MODE_NORMAL, next, 0, MetaInfo::GetInstance()->extraMoves, "");
}
