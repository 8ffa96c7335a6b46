/*
 * Runs the main scene over the popup fixture and looks into it for stage buttons, popups and
 * whether input gets through. Player data is changed first; OpenMainScene then builds the scene
 * and keeps its layer in mainLayer_, which the lookup of stage buttons reads.
 */
#include "tests/support/MainSceneFixture.h"

#include "bridge/NetworkManager.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/TableView.h"
#include "engine/platform/Clock.h"
#include "tests/support/HostMethods.h"
#include "ui/ListItemDelegate.h"

void MainSceneTest::SetUp() {
  // The base goes first: it fixes the clock that NowSeconds reads below and fills main_.
  PopupTest::SetUp();
  DeclareHostMethod(host_, HostProtocol::kShowRewardedVideo);
  // Today's reward is already granted unless a test says otherwise.
  main_->GetUser()->lastAccessEventTime = tev::NowSeconds();
}

MainScene* MainSceneTest::OpenMainScene() {
  tev::Scene* scene = MainScene::createScene();
  tev::Director::GetInstance()->ReplaceScene(scene);
  mainLayer_ = MainScene::GetMainLayer(scene);
  Step(3);  // entered, the daily check's delay, the check itself
  return mainLayer_;
}

void MainSceneTest::SetStars(const std::vector<int>& stars) {
  main_->GetUser()->starList = stars;
}

tev::MenuItemImage* MainSceneTest::StageItem(int stage) const {
  // Slots count down within a cell: stage 1 is in cell 0 at slot kSlotsPerCell - 1, stage
  // kSlotsPerCell in cell 0 at slot 0, and the stage after it starts cell 1 at the highest slot
  // again.
  const int cellIndex = (stage - 1) / ListItemDelegate::kSlotsPerCell;
  const int slot = ListItemDelegate::kSlotsPerCell * (cellIndex + 1) - stage;
  tev::TableViewCell* cell = mainLayer_->GetStageTable()->CellAtIndex(cellIndex);
  if (cell == nullptr) return nullptr;
  tev::Node* menu = cell->GetChildByTag(slot)->GetChildByTag(ListItemDelegate::kMenuTag);
  return dynamic_cast<tev::MenuItemImage*>(menu->GetChildren().front());
}

tev::Node* MainSceneTest::PopupOfKind(const std::string& kind) const {
  const auto& children = tev::Director::GetInstance()->GetRunningScene()->GetChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (kind == (*it)->GetKind()) return *it;
  }
  return nullptr;
}

void MainSceneTest::ReceiveHostMessage(const std::vector<signed char>& bytes) {
  NetworkManager::GetInstance()->ReceiveInterMsg(bytes.data(), bytes.size());
}

bool MainSceneTest::HearsInput(const tev::Node* node) {
  // A node without listeners also counts as hearing input, since nothing of it is paused.
  for (tev::EventListener* listener :
       tev::Director::GetInstance()->GetEventDispatcher()->GetListenersForTarget(node)) {
    if (listener->IsPaused()) return false;
  }
  return true;
}
