// Creation of the game scene, its node tree, and loading or restarting a stage.
#include <algorithm>

#include "audio/AudioManager.h"
#include "bridge/NetworkManager.h"
#include "engine/base/Director.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Scene.h"
#include "engine/base/Types.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "scene/GameScene.h"
#include "scene/MatchHeader.h"
#include "scene/SceneNodes.h"
#include "state/FileManager.h"
#include "state/MainManager.h"
#include "state/MetaInfo.h"
#include "state/TextManager.h"
#include "ui/Palette.h"

namespace {

// These orders apply among siblings only: the HUD's within the scene, floor, block and effect
// within boardRoot, and the match header within hudLayer. The floor and the header can therefore
// share 10 without competing.
constexpr int kHudZ = 30;
constexpr int kFloorZ = 10;
constexpr int kBlockZ = 15;
constexpr int kEffectZ = 20;
constexpr int kMatchHeaderZ = 10;

}  // namespace

// The nodes must exist before the stage is set, because SetStage positions the board layers and
// ends in a Refresh that touches every HUD group. The two unused numbers are handed on to
// SetStage, which ignores them.
tev::Scene* GameScene::createScene(GameMode mode, int stage, int unused1, int unused2,
                                   const std::string& info) {
  tev::Scene* scene = tev::Scene::Create();
  GameScene* layer = GameScene::create();
  scene->AddChild(layer);
  layer->SetStage(mode, stage, unused1, unused2, info);
  return scene;
}

GameScene* GameScene::create() {
  return InitAndAutorelease(new GameScene());
}

GameScene::GameScene()
    : audio(AudioManager::GetInstance()),
      main(MainManager::GetInstance()),
      network(NetworkManager::GetInstance()),
      meta(MetaInfo::GetInstance()) {
  // Quarter turns starting at -45 degrees: index 0 starts at -45, 1 at 45, 2 at 135 and 3 at 225.
  // A quarter from each start is centred on the pad button of the same index: right, up, left,
  // down.
  for (int i = 0; i < kPadButtonCount; ++i)
    sectorStarts[static_cast<size_t>(i)] = -tev::kPi / 4 + i * tev::kPi / 2;
}

// The callback registered in Init captures this scene, so it has to go before the scene does;
// otherwise a later host message would call into a destroyed object.
GameScene::~GameScene() {
  network->PopRefreshCallback(this);
}

bool GameScene::Init() {
  if (!tev::Layer::Init()) return false;
  audio->playBgm("7");
  network->PushRefreshCallback(this, [this](signed char* message) { ReceiveMessage(message); });

  auto* keys = tev::EventListenerKeyboard::Create();
  keys->onKeyReleased = [this](tev::KeyCode key, tev::Event*) { OnKeyReleased(key); };
  GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(keys, this);
  ScheduleUpdate();

  const tev::Vec2 safeArea = main->safeAreaScale;
  SetScale(safeArea.x, safeArea.y);
  tev::Director* director = tev::Director::GetInstance();
  const tev::Size visible = director->GetVisibleSize();
  const tev::Vec2 origin = director->GetVisibleOrigin();
  tev::LayerColor* background =
      tev::LayerColor::Create(kBackgroundOrange, visible.width, visible.height);
  // The background is a child of the scaled scene, so the inverse scale cancels the safe area:
  // with a scale of 0.9 it gets 1 / 0.9 and still covers the full visible size.
  background->SetScale(1.0f / safeArea.x, 1.0f / safeArea.y);
  AddChild(background, -1);

  const tev::Size boardSize(meta->boardSize.width, meta->boardSize.height);
  boardRoot = tev::Node::Create();
  // The root sits at the middle of the visible area, which is why PlaceBoard can centre the layers
  // with offsets around zero.
  boardRoot->SetPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
  boardRoot->SetContentSize(boardSize);
  AddChild(boardRoot);
  floorLayer = tev::Node::Create();
  blockLayer = tev::Node::Create();
  effectLayer = tev::Node::Create();
  for (auto [layer, z] :
       {std::pair{floorLayer, kFloorZ}, {blockLayer, kBlockZ}, {effectLayer, kEffectZ}}) {
    layer->SetContentSize(boardSize);
    boardRoot->AddChild(layer, z);
  }
  auto* mapListener = tev::EventListenerTouchOneByOne::Create();
  mapListener->onTouchBegan = [this](tev::Touch* t, tev::Event* e) {
    return onTouchMap_Began(t, e);
  };
  mapListener->onTouchMoved = [this](tev::Touch* t, tev::Event* e) { onTouchMap_Moved(t, e); };
  mapListener->onTouchEnded = [this](tev::Touch* t, tev::Event* e) { onTouchMap_Ended(t, e); };
  // A drag that ends while a popup holds the listeners must not keep the worker walking.
  mapListener->onTouchCancelled = [this](tev::Touch* t, tev::Event* e) { onTouchMap_Ended(t, e); };
  GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(mapListener, effectLayer);

  hudLayer = tev::Node::Create();
  // The HUD layer must be in place before the Build methods run, since they all add their nodes to
  // it.
  AddChild(hudLayer, kHudZ);
  BuildTopBar();
  BuildMatchHeader();
  BuildControls();
  BuildItemPanels();
  BuildHintBar();
  return true;
}

void GameScene::BuildTopBar() {
  AddSceneSprite(hudLayer, "ingame_top.webp", {360, 1166}, -10);
  const int language = main->languageIndex;
  AddSceneSprite(hudLayer,
                 TextManager::GetLocalizedFrameName(language, "01_ingame", "ingame_moves.webp"),
                 {62, 1124});
  AddSceneSprite(hudLayer,
                 TextManager::GetLocalizedFrameName(language, "01_ingame", "ingame_target.webp"),
                 {179, 1124});
  movesLabel = tev::Label::CreateWithBMFont("fonts/num.fnt", "0");
  movesLabel->SetPosition(62, 1090);
  hudLayer->AddChild(movesLabel);
  targetLabel = tev::Label::CreateWithBMFont("fonts/num.fnt", "0");
  targetLabel->SetPosition(179, 1090);
  hudLayer->AddChild(targetLabel);
  for (size_t i = 0; i < stars.size(); ++i) {
    // The stars stand 75 apart: star 0 at x 344, star 1 at 419.
    stars[i] = AddSceneSprite(hudLayer, "ingame_star.webp", {344 + 75.0f * i, 1102});
  }
  stagePlate = AddSceneSprite(hudLayer, "stage.webp", {360, 1020});
  // Left empty here; RefreshNormalHud writes the stage number. As a child of the plate, the label
  // is hidden and shown along with it.
  stageLabel = tev::Label::CreateWithBMFont("fonts/stage_num_unlock.fnt", "");
  stageLabel->SetPosition(stagePlate->GetAnchorPointInPoints());
  stagePlate->AddChild(stageLabel);
  pauseButton =
      AddSceneButton(hudLayer, "ingame_bt_pause.webp", {676, 1102}, [this] { OnClick_Pause(); });
}

// The match header is filled by the match rules; a stage keeps it hidden.
void GameScene::BuildMatchHeader() {
  matchHeader = MatchHeader::Create();
  matchHeader->SetVisible(false);
  hudLayer->AddChild(matchHeader, kMatchHeaderZ);
}

// The three groups get no position here, because RefreshControls places them on each redraw in the
// play phase according to the control type. The coordinates inside a group are therefore offsets
// from its centre.
void GameScene::BuildControls() {
  padGroup = tev::Node::Create();
  hudLayer->AddChild(padGroup);
  // The order right, up, left, down is shared with kPadOffsets and with the angles in
  // sectorStarts, so all three must change together.
  static const char* const kPadFrames[kPadButtonCount] = {"ingame_bt_right", "ingame_bt_up",
                                                          "ingame_bt_left", "ingame_bt_down"};
  static const tev::Vec2 kPadOffsets[kPadButtonCount] = {{78, 0}, {0, 78}, {-78, 0}, {0, -78}};
  for (size_t i = 0; i < padButtons.size(); ++i) {
    padButtons[i] = AddSceneSprite(padGroup, std::string(kPadFrames[i]) + ".webp", kPadOffsets[i]);
  }
  auto* padListener = tev::EventListenerTouchOneByOne::Create();
  padListener->onTouchBegan = [this](tev::Touch* t, tev::Event* e) {
    return onTouchControl_Began(t, e);
  };
  padListener->onTouchMoved = [this](tev::Touch* t, tev::Event* e) { onTouchControl_Moved(t, e); };
  padListener->onTouchEnded = [this](tev::Touch* t, tev::Event* e) { onTouchControl_Ended(t, e); };
  padListener->onTouchCancelled = [this](tev::Touch* t, tev::Event* e) {
    onTouchControl_Cancelled(t, e);
  };
  GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(padListener, padGroup);

  restartGroup = tev::Node::Create();
  hudLayer->AddChild(restartGroup);
  // The offsets -112 and 56 are relative to the group, so restart and undo move together when the
  // layout changes.
  AddSceneButton(restartGroup, "ingame_bt_restart.webp", {-112, 0}, [this] {
    audio->playEff("1");
    OnClick_Init();
  });
  // The undo button has no click: the update polls whether it is held.
  undoButton = AddSceneButton(restartGroup, "ingame_bt_undo.webp", {56, 0});

  itemGroup = tev::Node::Create();
  hudLayer->AddChild(itemGroup);
  // Ordered by ItemKind, because the loop index serves as the item passed to OnClick_Item and as
  // the index of the button and its count label.
  static const char* const kItemFrames[kItemKindCount] = {
      "ingame_bt_boom.webp", "ingame_bt_teleport.webp", "ingame_bt_hint.webp"};
  for (int item = 0; item < kItemKindCount; ++item) {
    const size_t i = static_cast<size_t>(item);
    // The buttons land at x -112, 0 and 112, with the teleport in the middle of the group.
    itemButtons[i] = AddSceneButton(itemGroup, kItemFrames[i], {-112.0f + 112.0f * item, 0},
                                    [this, item] { OnClick_Item(item); });
    const tev::Size size = itemButtons[i]->GetContentSize();
    // Positions count from the button's lower left corner, so the number box sits 12 inside its
    // upper right corner.
    tev::Sprite* box = AddSceneSprite(itemButtons[i], "ingame_item_numbox.webp",
                                      {size.width - 12, size.height - 12}, 1);
    itemCountLabels[i] = tev::Label::CreateWithBMFont("fonts/num.fnt", "0");
    itemCountLabels[i]->SetScale(0.6f);
    itemCountLabels[i]->SetPosition(box->GetAnchorPointInPoints());
    box->AddChild(itemCountLabels[i]);
  }
}

namespace {

// Returns the data only when the file was read and the board accepted it; either failure gives
// null. The board is filled as a side effect, so the caller gets both from one call.
std::unique_ptr<MapFileData> LoadStage(int stage, Board* board) {
  std::unique_ptr<MapFileData> data = FileManager::GetInstance()->ReadMapFile(stage);
  return data != nullptr && board->Load(*data) ? std::move(data) : nullptr;
}

}  // namespace

// Loads into a temporary board, so a stage can be tested without disturbing a game in progress.
bool GameScene::CanPlayStage(int stage) {
  Board board;
  return LoadStage(stage, &board) != nullptr;
}

// The order counts: the board is loaded before SetMatch, which reads its box counts, and before
// PlaceBoard, which reads its size. Refresh comes last because it draws from the mode, the match
// and the board.
void GameScene::SetStage(GameMode newMode, int newStage, int, int, const std::string& info) {
  mode = newMode;
  stage = newStage;
  gamePhase = GAME_PHASE_PLAY;
  itemCursor = kNoCell;
  dragAnchor = dragPoint = tev::Vec2();

  mapData = LoadStage(stage, &board);
  playable = mapData != nullptr;
  // A stage that cannot be read leaves an empty board, on which no move succeeds.
  if (!playable) tev::Log("GAME_SET_STAGE : stage %d cannot be played", stage);
  if (mode == GAME_MODE_NORMAL) {
    // Only a stage that can be played counts as an access, while the bar ad is requested for any
    // normal stage.
    if (playable) main->AddAccessCount(1);
    network->SendShowBarAd();
  }
  if (mode == GAME_MODE_MULTI) SetMatch(info);

  replayStep = 0;
  dragDirection = -1;
  resultPopup.Reset();

  PlaceBoard();
  SetFloor();
  SetBlock();
  SetEff();
  Refresh();
}

// The board plus a one-cell margin fills the board square, centred on the visible area.
void GameScene::PlaceBoard() {
  const float width = static_cast<float>(board.GetWidth());
  const float height = static_cast<float>(board.GetHeight());
  const float tile = meta->tileSize;
  // The tile size cancels out on screen, where one tile takes boardSize.width / (longer side + 2).
  // A board of 8 by 6 gets a tenth of the width per tile. The added 2 also keeps the divisor above
  // zero when the board has no cells.
  const float scale = meta->boardSize.width / (std::max(width + 2, height + 2) * tile);
  // Half of (count - 1) tiles, which centres the board when cell 0 has its middle on the layer's
  // origin. For 8 by 6 the offset is -3.5 tiles across and -2.5 tiles up.
  const tev::Vec2 offset(-0.5f * scale * tile * (width - 1), -0.5f * scale * tile * (height - 1));
  for (tev::Node* layer : {blockLayer, floorLayer, effectLayer}) {
    layer->SetPosition(offset);
    layer->SetScale(scale);
  }
}

// Sets the floor and blocks again without reading the stage file. PlaceBoard is not repeated,
// since the loaded board keeps its size.
void GameScene::OnClick_Init() {
  SetFloor();
  SetBlock();
  Refresh();
}
