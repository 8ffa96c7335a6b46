// A seeded monkey on a stage: random taps on every control of the scene and its popups,
// drags on the board, keys and the host's pause message, in bursts of a few frames. After
// every burst the sprites match the board, the scene's input is never left paused with no
// popup to answer, and a game that ended as a win shows a cleared board.
#include <random>
#include <set>

#include "bridge/NetworkManager.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/events/EventListener.h"
#include "state/MainManager.h"
#include "tests/support/SceneFixture.h"
#include "ui/PopupLayer.h"

namespace {

constexpr int kBursts = 3000;
// Longer than the result delay and the leaving delay together, in bursts of about 20 frames.
constexpr int kStuckBursts = 30;
constexpr int kMonkeyTouch = 3;

// The scene's buttons in both pad layouts and in drag control, the item panels, the hint bar,
// and the buttons of the pause, confirmation, shop and result popups; then a grid on the board.
std::vector<tev::Vec2> TapTargets() {
  std::vector<tev::Vec2> points = {
      {640, 162}, {562, 240}, {484, 162}, {562, 84},  {233, 177},  {65, 177},   {65, 65},
      {177, 65},  {289, 65},  {543, 65},  {431, 65},  {599, 65},   {279, 76},   {570, 76},
      {74, 74},   {470, 74},  {200, 74},  {629, 74},  {676, 1102}, {183, 579},  {363, 579},
      {543, 579}, {278, 436}, {448, 436}, {363, 314}, {363, 193},  {363, 72},   {96, 292},
      {627, 292}, {132, 451}, {332, 451}, {567, 451}, {360, 317},  {666, 1224}, {349, 1000}};
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 8; ++y) points.push_back({36 + 72.0f * x, 892 - 72.0f * y});
  }
  return points;
}

bool ShowsAPopup(const GameScene* scene) {
  for (const tev::Node* child : scene->GetParent()->GetChildren()) {
    const auto* popup = dynamic_cast<const PopupLayer*>(child);
    if (popup != nullptr && !popup->IsClosed() && popup->GetRootNode()->IsVisible()) return true;
  }
  return false;
}

bool InputPaused(GameScene* scene) {
  for (const tev::EventListener* listener :
       tev::Director::GetInstance()->GetEventDispatcher()->GetListenersForTarget(scene)) {
    if (listener->IsPaused()) return true;
  }
  return false;
}

// Every box and wall sprite stands on a box or wall of the board, one for one.
void ExpectSpritesMatchTheBoard(GameScene* scene, int burst) {
  const Board& board = scene->GetBoard();
  ASSERT_NE(scene->GetBoardView().GetPlayer(), nullptr);
  EXPECT_EQ(scene->GetBoardView().GetPlayer()->GetTag(), board.GetWorkerTag()) << "burst " << burst;
  const std::multiset<int> boxTags(board.GetBoxes().begin(), board.GetBoxes().end());
  const std::multiset<int> wallTags(board.GetWalls().begin(), board.GetWalls().end());
  std::multiset<int> boxSprites, wallSprites;
  for (const tev::Node* child : scene->GetBoardView().GetBlockLayer()->GetChildren()) {
    if (child == scene->GetBoardView().GetPlayer()) continue;
    (boxTags.count(child->GetTag()) != 0 ? boxSprites : wallSprites).insert(child->GetTag());
  }
  EXPECT_EQ(boxSprites, boxTags) << "burst " << burst;
  EXPECT_EQ(wallSprites, wallTags) << "burst " << burst;
}

class MonkeyTest : public SceneTest, public ::testing::WithParamInterface<unsigned> {};

}  // namespace

TEST_P(MonkeyTest, PlaysWithoutLosingTheBoardOrTheInput) {
  std::mt19937 random(GetParam());
  Open(kRoomMap);
  MainManager::GetInstance()->AddGold(5000);
  const std::vector<tev::Vec2> targets = TapTargets();
  const tev::KeyCode keys[] = {tev::KeyCode::Up,    tev::KeyCode::Down, tev::KeyCode::Left,
                               tev::KeyCode::Right, tev::KeyCode::Back, tev::KeyCode::W,
                               tev::KeyCode::T};
  const signed char hostPause[] = {'t', 0};

  GameScene* watched = nullptr;
  int stuck = 0;
  const tev::Node* checkedResult = nullptr;
  for (int burst = 0; burst < kBursts; ++burst) {
    if (RunningGameScene() == nullptr) {
      // Home, or a fade: come back to the stage now and then.
      Step(5);
      if (RunningGameScene() == nullptr && burst % 7 == 0) {
        tev::Director::GetInstance()->ReplaceScene(
            GameScene::createScene(GAME_MODE_NORMAL, kRoomMap, 0, 10, ""));
        Step();
      }
      continue;
    }
    const tev::Vec2 point = targets[random() % targets.size()];
    const unsigned roll = random() % 10;
    if (roll < 4) {
      Tap(point);
    } else if (roll < 6) {
      PressKey(keys[random() % std::size(keys)]);
    } else if (roll == 6) {
      Touch(tev::TouchPhase::Began, point, kMonkeyTouch);
    } else if (roll == 7) {
      const tev::Vec2 drag(static_cast<float>(random() % 300) - 150,
                           static_cast<float>(random() % 300) - 150);
      Touch(tev::TouchPhase::Moved, point + drag, kMonkeyTouch);
    } else if (roll == 8) {
      Touch(tev::TouchPhase::Ended, point, kMonkeyTouch);
    } else {
      NetworkManager::GetInstance()->ReceiveInterMsg(hostPause, 1);
    }
    Step(static_cast<int>(random() % 40));

    GameScene* scene = RunningGameScene();
    if (scene == nullptr) continue;
    if (scene != watched) {
      watched = scene;
      stuck = 0;
    }
    ExpectSpritesMatchTheBoard(scene, burst);
    stuck = InputPaused(scene) && !ShowsAPopup(scene) ? stuck + 1 : 0;
    ASSERT_LT(stuck, kStuckBursts) << "input paused with no popup, phase " << scene->GetGamePhase();
    if (scene->GetResultPopup() != nullptr && scene->GetResultPopup() != checkedResult) {
      checkedResult = scene->GetResultPopup();
      EXPECT_TRUE(scene->CheckGameClear()) << "won " << scene->GetHintPlayer().GetPlaybackMoves();
      EXPECT_EQ(scene->GetBoard().GetMoveHistory(), scene->GetHintPlayer().GetPlaybackMoves());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::Range(1u, 5u));
