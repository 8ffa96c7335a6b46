// The in-game screen: one layer inside its own engine scene. A scene serves one game: a new
// game is a new scene. It owns the Board (the puzzle rules), the game's phase, mode and
// stage, and the parts that show and steer the game:
//   BoardView       the board's sprites, the moves applied to them and animated
//   GameHud         the top bar, the match header and the controls, drawn from a HudState
//   DirectionInput  the pad, the drag on the board and the keys
//   ItemPanels      the item panels and the aim of the bomb and the teleport
//   HintPlayer      the hint's playback and its bar
//   MatchPlay       the match's race, reports and end
// Every move goes through the Board; the view then moves the sprites the Board says changed.
//
// The scene's own work is spread over GameSceneSetup (creation, the tree, the stage),
// GameSceneLoop (the update, the redraw, the moves and the scripted actions), GameSceneInput
// (touches and keys), GameSceneItems (the item rules and the hint's controls), GameSceneEnd
// (pause, game end, leaving) and GameSceneMatch. The popups and the main scene it opens are
// reached through ScenePopups.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Board.h"
#include "engine/base/Layer.h"
#include "engine/base/RefPtr.h"
#include "scene/BoardView.h"
#include "scene/DirectionInput.h"
#include "scene/GameHud.h"
#include "scene/GameTypes.h"
#include "scene/HintPlayer.h"
#include "scene/ItemPanels.h"
#include "scene/MatchPlay.h"

namespace HostProtocol {
class HostMessage;
}

namespace tev {
class Action;
class Event;
class FiniteTimeAction;
class Scene;
class Touch;
enum class KeyCode;
}  // namespace tev

class AudioManager;
class MainManager;
class MetaInfo;
class NetworkManager;

class GameScene : public tev::Layer, private PlaybackTarget {
 public:
  // A new engine scene holding a new game scene set to the stage; the caller shows it with a
  // 0.2 s fade. The two middle numbers are passed on and read by no rule.
  static tev::Scene* createScene(GameMode mode, int stage, int unused1, int unused2,
                                 const std::string& info);
  static GameScene* create();
  const char* GetKind() const override { return "GameScene"; }
  // Whether stage `stage` has a file that reads and loads; a stage that cannot be played is
  // never entered (the stage list, the next button and the desktop's --stage ask this).
  static bool CanPlayStage(int stage);

  // ---- set-up (GameSceneSetup)
  void SetStage(GameMode mode, int stage, int unused1, int unused2, const std::string& info);
  void OnClick_Init();

  // ---- board and moves (GameSceneLoop)
  bool CheckAreaOut(Cell cell) const { return board.CheckAreaOut(cell); }
  tev::Vec2 GetBlockPos(Cell cell) const { return boardView.GetBlockPos(cell); }
  void SetFloor();
  void SetBlock() override;
  void SetEff();
  void Refresh_Block(tev::Node* sprite, BlockKind kind, bool undo, bool instant, bool push) {
    boardView.Refresh_Block(sprite, kind, undo, instant, push);
  }
  bool PlayerAction(const std::string& move, bool instant) override;
  bool PlayerAction(char letter, bool instant);
  bool PlayerUndo(bool instant) override;
  bool CheckGameClear() const { return board.CheckGameClear(); }
  int GetStarCount(const std::string& moves) const;

  // ---- input (GameSceneInput)
  int GetDirectionSector(float angle) const { return input.GetDirectionSector(angle); }
  bool onTouchControl_Began(tev::Touch* touch, tev::Event* event);
  void onTouchControl_Moved(tev::Touch* touch, tev::Event* event);
  void onTouchControl_Ended(tev::Touch* touch, tev::Event* event);
  void onTouchControl_Cancelled(tev::Touch* touch, tev::Event* event);
  bool onTouchMap_Began(tev::Touch* touch, tev::Event* event);
  void onTouchMap_Moved(tev::Touch* touch, tev::Event* event);
  void onTouchMap_Ended(tev::Touch* touch, tev::Event* event);
  void OnKeyReleased(tev::KeyCode key);

  // ---- loop, redraw and animation (GameSceneLoop)
  void Update(float dt) override;
  void Refresh();
  tev::FiniteTimeAction* GetPlayerActionInterval(PlayerAnimation animation) const;
  tev::Action* GetPlayerAnimation(PlayerAnimation animation) const;
  bool RunGameAction(GameAction action, const std::vector<int>& args = {});

  // ---- items and the hint (GameSceneItems)
  void OnClick_Item(int item);
  void OnClick_ItemUse();
  void OnClick_ItemCancle();
  void Refresh_ItemCursor(Cell cell) { items.Refresh_ItemCursor(cell, gamePhase); }
  void OnClick_CursorMove(bool back);
  bool onTouchCursor_Began(tev::Touch* touch, tev::Event* event);
  void onTouchCursor_Moved(tev::Touch* touch, tev::Event* event);
  void onTouchCursor_Ended(tev::Touch* touch, tev::Event* event);
  void Refresh_Cursor();
  void OnClick_Clear();

  // ---- pause, end and leaving (GameSceneEnd)
  void OnPause(bool listeners, bool actions);
  void OnResume(bool listeners, bool actions);
  void OnClick_Pause();
  void ReceiveMessage(const HostProtocol::HostMessage& message);

  // ---- state, read by tests and tools; the parts answer for their own
  const Board& GetBoard() const override { return board; }
  GameMode GetMode() const { return mode; }
  int GetStage() const { return stage; }
  int GetGamePhase() const { return gamePhase; }
  bool IsPaused() const { return !pausedActions.empty() || !pausedTargets.empty(); }
  tev::Node* GetResultPopup() const { return resultPopup.Get(); }
  const BoardView& GetBoardView() const { return boardView; }
  const GameHud& GetHud() const { return hud; }
  const DirectionInput& GetDirectionInput() const { return input; }
  const ItemPanels& GetItemPanels() const { return items; }
  const HintPlayer& GetHintPlayer() const { return hint; }
  const MatchPlay& GetMatchPlay() const { return matchPlay; }

 protected:
  GameScene();
  ~GameScene() override;
  bool Init() override;

 private:
  // set-up
  void ListenToTouches(tev::Node* node, bool (GameScene::*began)(tev::Touch*, tev::Event*),
                       void (GameScene::*moved)(tev::Touch*, tev::Event*),
                       void (GameScene::*ended)(tev::Touch*, tev::Event*),
                       void (GameScene::*cancelled)(tev::Touch*, tev::Event*));

  // loop
  void OnAfterMove();
  HudState GetHudState() const;

  // input
  void UpdateHeldInput(float dt);
  bool IsAiming() const;
  bool IsDragging() const;

  // items and the hint
  void SelectItem(int item);
  void UseItem();
  void CancelItem();
  // The slider and the step buttons take over from the autoplay: the solution is played to
  // its end at once, and the player scrubs from there.
  void StopAutoplay();

  // match
  void UpdateMatch(float dt);
  void ReceiveMatchMessage(const HostProtocol::HostMessage& message);
  // A new match scene for the rematch, on the next tick.
  void StartRematch(int map, const std::string& info);

  // end
  void EndGame(int result);
  void LeaveScene(GameAction action, const std::vector<int>& args);
  void ReopenResultPopup();
  // The back key and the host ask for the pause on the next tick, never inside their call.
  void QueuePause();
  tev::Node* GetEngineScene() const { return GetParent(); }

  // managers, fetched once
  AudioManager* audio = nullptr;
  MainManager* main = nullptr;
  NetworkManager* network = nullptr;
  const MetaInfo* meta = nullptr;

  // what OnPause paused, for OnResume
  std::set<tev::Node*> pausedActions;
  std::set<tev::Ref*> pausedTargets;

  // the game
  GameMode mode = GAME_MODE_NORMAL;
  int stage = 0;
  std::unique_ptr<MapFileData> mapData;
  Board board;
  // False when the stage's file could not be read: nothing can be won or spent on the empty
  // board, and nothing is stored for it.
  bool playable = false;
  int gamePhase = GAME_PHASE_PLAY;
  bool resultPending = false;  // a cleared stage waits for its result
  bool needsRefresh = false;
  tev::RefPtr<tev::Node> resultPopup;  // kept while the popup hides for the replay

  // the parts
  BoardView boardView;
  GameHud hud;
  DirectionInput input;
  ItemPanels items;
  HintPlayer hint;
  MatchPlay matchPlay;
};
