// Creation of the game scene, its node tree with the parts' nodes and their listeners, and
// loading or restarting a stage.
#include "audio/AudioManager.h"
#include "bridge/NetworkManager.h"
#include "engine/base/Director.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "scene/GameScene.h"
#include "state/FileManager.h"
#include "state/MainManager.h"
#include "state/MetaInfo.h"
#include "ui/Palette.h"

// Sets up the game scene and puts a stage on it. createScene makes the layer and then hands the
// stage to SetStage, which needs the nodes built in Init: board view, hud, item panels and hint
// bar. Init also ties touches, keys and network messages to the scene's handlers. SetStage fills
// the one `board` that the view, the items and the match share, so loading comes before drawing.
// OnClick_Init draws the stage again without reading its file.
tev::Scene* GameScene::createScene(GameMode mode, int stage, int unused1, int unused2,
                                   const std::string& info) {
  tev::Scene* scene = tev::Scene::Create();
  // What its popups and effects show beside its own sheet: buttons and frames, the skeleton.
  scene->SetPicturesKeptReady({"pList/02_common.plist", "spine/kalvex.png"});
  GameScene* layer = GameScene::create();
  scene->AddChild(layer);
  layer->SetStage(mode, stage, unused1, unused2, info);
  return scene;
}

GameScene* GameScene::create() {
  return InitAndAutorelease(new GameScene());
}

// `items` keeps references to `board`, `boardView` and `hud`, so it must not outlive them; its
// constructor reads nothing from them yet.
GameScene::GameScene()
    : audio(AudioManager::GetInstance()),
      main(MainManager::GetInstance()),
      network(NetworkManager::GetInstance()),
      meta(MetaInfo::GetInstance()),
      boardView(board, audio, *meta),
      input(*meta),
      items(board, boardView, hud),
      matchPlay(network, main, *meta) {}

// Takes back the callback that Init registered under `this`; its lambda captures the scene and
// must not be called once the scene is gone.
GameScene::~GameScene() {
  network->PopRefreshCallback(this);
}

bool GameScene::Init() {
  if (!tev::Layer::Init()) return false;
  audio->playBgm("7");
  network->PushRefreshCallback(
      this, [this](const HostProtocol::HostMessage& message) { ReceiveMessage(message); });

  auto* keys = tev::EventListenerKeyboard::Create();
  keys->onKeyReleased = [this](tev::KeyCode key, tev::Event*) { OnKeyReleased(key); };
  GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(keys, this);
  ScheduleUpdate();

  const tev::Vec2 safeArea = main->safeAreaScale;
  SetScale(safeArea.x, safeArea.y);
  const tev::Size visible = tev::Director::GetInstance()->GetVisibleSize();
  tev::LayerColor* background =
      tev::LayerColor::Create(kBackgroundOrange, visible.width, visible.height);
  // The scene itself is scaled by `safeArea`, so this child takes the inverse to fill the visible
  // size again: at 0.8 it gets 1.25, and 0.8 * 1.25 = 1.
  background->SetScale(1.0f / safeArea.x, 1.0f / safeArea.y);
  AddChild(background, -1);

  boardView.Build(this, [this] { OnAfterMove(); });
  // A drag that ends while a popup holds the listeners must not keep the worker walking.
  ListenToTouches(boardView.GetEffectLayer(), &GameScene::onTouchMap_Began,
                  &GameScene::onTouchMap_Moved, &GameScene::onTouchMap_Ended,
                  &GameScene::onTouchMap_Ended);

  hud.Build(this, main->languageIndex,
            {[this] { OnClick_Pause(); },
             [this] {
               audio->playEff("1");
               OnClick_Init();
             },
             [this](int item) { OnClick_Item(item); }});
  // The pad, the item panels and the hint bar all hang on nodes of the hud, so hud.Build has to
  // come before them.
  input.BuildPad(hud.GetPadGroup());
  ListenToTouches(hud.GetPadGroup(), &GameScene::onTouchControl_Began,
                  &GameScene::onTouchControl_Moved, &GameScene::onTouchControl_Ended,
                  &GameScene::onTouchControl_Cancelled);
  items.Build(hud.GetLayer(), {[this] { OnClick_ItemUse(); }, [this] { OnClick_ItemCancle(); }});
  hint.Build(hud.GetLayer(), {[this] { OnClick_CursorMove(true); },
                              [this] { OnClick_CursorMove(false); }, [this] { OnClick_Clear(); }});
  ListenToTouches(hint.GetHintSlider(), &GameScene::onTouchCursor_Began,
                  &GameScene::onTouchCursor_Moved, &GameScene::onTouchCursor_Ended, nullptr);
  return true;
}

// A one-by-one touch listener on `node` calling the scene's handlers (`cancelled` may be
// none).
void GameScene::ListenToTouches(tev::Node* node, bool (GameScene::*began)(tev::Touch*, tev::Event*),
                                void (GameScene::*moved)(tev::Touch*, tev::Event*),
                                void (GameScene::*ended)(tev::Touch*, tev::Event*),
                                void (GameScene::*cancelled)(tev::Touch*, tev::Event*)) {
  auto* listener = tev::EventListenerTouchOneByOne::Create();
  // The handler pointers are captured by value, because the parameters are gone when a touch
  // arrives.
  listener->onTouchBegan = [this, began](tev::Touch* t, tev::Event* e) {
    return (this->*began)(t, e);
  };
  listener->onTouchMoved = [this, moved](tev::Touch* t, tev::Event* e) { (this->*moved)(t, e); };
  listener->onTouchEnded = [this, ended](tev::Touch* t, tev::Event* e) { (this->*ended)(t, e); };
  if (cancelled != nullptr) {
    listener->onTouchCancelled = [this, cancelled](tev::Touch* t, tev::Event* e) {
      (this->*cancelled)(t, e);
    };
  }
  GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(listener, node);
}

namespace {

std::unique_ptr<MapFileData> LoadStage(int stage, Board* board) {
  std::unique_ptr<MapFileData> data = FileManager::GetInstance()->ReadMapFile(stage);
  // `&&` stops at a null `data`, so Load is not reached without a file. The result is null when
  // reading or loading fails.
  return data != nullptr && board->Load(*data) ? std::move(data) : nullptr;
}

}  // namespace

// Tries the stage on a board of its own, so a running game's board stays as it is.
bool GameScene::CanPlayStage(int stage) {
  Board board;
  return LoadStage(stage, &board) != nullptr;
}

void GameScene::SetStage(GameMode newMode, int newStage, int, int, const std::string& info) {
  mode = newMode;
  stage = newStage;
  gamePhase = GAME_PHASE_PLAY;
  // ForgetAim resets just the cell: on the first stage the cursor sprite is still null, since Init
  // does not create it, so it cannot be hidden here.
  items.ForgetAim();
  input.EndDrag();

  mapData = LoadStage(stage, &board);
  playable = mapData != nullptr;
  // A stage that cannot be read leaves an empty board, on which no move succeeds.
  if (!playable) tev::Log("GAME_SET_STAGE : stage %d cannot be played", stage);
  if (mode == GAME_MODE_NORMAL) {
    // A stage that failed to load is not counted, while the ad request below goes out either way.
    if (playable) main->AddAccessCount(1);
    network->SendShowBarAd();
  }
  if (mode == GAME_MODE_MULTI) {
    // Start reads the box counts from `board`, so it must follow LoadStage; the hud then shows the
    // texts Start has cut from `info`.
    matchPlay.Start(info, stage, board);
    hud.SetMatchPlayers(matchPlay.GetOpponentInfo());
  }

  hint.SetReplayStep(0);
  resultPopup.Reset();

  boardView.Place();
  SetFloor();
  SetBlock();
  SetEff();
  Refresh();
}

void GameScene::OnClick_Init() {
  SetFloor();
  SetBlock();
  Refresh();
}
