/*
 * Assigns the callbacks that let lower layers open screens they do not include themselves. Nothing
 * is built here: each scene or panel is made when its callback runs, and the extra moves are read
 * at that moment. Calling it again just assigns the same callbacks anew.
 */
#include "app/LayerWiring.h"

#include "bridge/NetworkManager.h"
#include "bridge/screens/GameOptionPopup.h"
#include "scene/GameScene.h"
#include "state/MainManager.h"
#include "state/MetaInfo.h"
#include "state/Navigation.h"
#include "ui/MainScene.h"

void ConnectLayers() {
  MainManager::GetInstance()->SetHostReports(NetworkManager::GetInstance());
  Navigation& to = Navigation::Get();
  to.canPlayStage = [](int stage) { return GameScene::CanPlayStage(stage); };
  to.stageScene = [](int stage) {
    return GameScene::createScene(GAME_MODE_NORMAL, stage, 0, MetaInfo::GetInstance()->extraMoves,
                                  "");
  };
  to.mainScene = [] { return MainScene::createScene(); };
  to.optionPanel = [](std::function<void()> close) -> tev::Node* {
    return GameOptionPopup::CreateLayer(std::move(close));
  };
}
