// The in-game screen: one layer inside its own engine scene that owns the board sprites, the
// heads-up display, the input handlers, the item panels and the end of a game. The puzzle
// rules live in the Board; the scene applies every move through it, moves the sprites the
// Board says changed and animates them. A scene serves one game: a new game is a new scene.
//
// The work is spread over one file per idea: GameSceneSetup (creation, nodes, stage loading),
// GameSceneBoard (board sprites and moves), GameSceneAnimation (animated moves, effects, the
// after-move check), GameSceneInput (touches, keys, held input), GameSceneLoop (per-frame
// update, redraw, scripted actions), GameSceneItems (bomb, teleport, hint panels),
// GameSceneHint (hint playback and scrubbing), GameSceneEnd (pause, game end, leaving) and
// GameSceneMatch (a match: its rules live in the MatchRace, its display in the MatchHeader).
// The popups and the main scene it opens are reached through ScenePopups.
#pragma once

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/MatchRace.h"
#include "engine/base/Layer.h"
#include "engine/base/RefPtr.h"
#include "scene/GameTypes.h"

namespace tev {
class Action;
class Button;
class Event;
class FiniteTimeAction;
class Label;
class Scene;
class Sprite;
class Touch;
enum class KeyCode;
}  // namespace tev

class AudioManager;
class MainManager;
class MatchHeader;
class MetaInfo;
class NetworkManager;

class GameScene : public tev::Layer {
 public:
  static constexpr int kPadButtonCount = 4;
  // The item cursor's "no cell".
  static constexpr Cell kNoCell{-100, -100};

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

  // ---- board (GameSceneBoard)
  bool CheckAreaOut(Cell cell) const { return board.CheckAreaOut(cell); }
  tev::Vec2 GetBlockPos(Cell cell) const;
  void SetFloor();
  void SetBlock();
  void SetEff();
  void Refresh_Block(tev::Node* sprite, BlockKind kind, bool undo, bool instant, bool push);
  bool PlayerAction(const std::string& move, bool instant);
  bool PlayerAction(char letter, bool instant);
  bool PlayerUndo(bool instant);
  bool CheckGameClear() const { return board.CheckGameClear(); }
  int GetStarCount(const std::string& moves) const;

  // ---- input (GameSceneInput)
  // The direction (index into `directionLetters`) whose sector holds `angle` (radians,
  // counter-clockwise from +x); -1 when none does.
  int GetDirectionSector(float angle) const;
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

  // ---- items (GameSceneItems)
  void OnClick_Item(int item);
  void OnClick_ItemUse();
  void OnClick_ItemCancle();
  void Refresh_ItemCursor(Cell cell);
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
  void ReceiveMessage(signed char* message);

  // ---- state, read by tests and tools
  const Board& GetBoard() const { return board; }
  GameMode GetMode() const { return mode; }
  int GetStage() const { return stage; }
  int GetGamePhase() const { return gamePhase; }
  int GetReplayStep() const { return replayStep; }
  const std::string& GetMoveHistory() const { return board.GetMoveHistory(); }
  const std::string& GetPlaybackMoves() const { return playbackMoves; }
  const std::vector<std::string>& GetOpponentInfo() const { return opponentInfo; }
  // The match rules; null outside a match.
  const MatchRace* GetMatch() const { return match.get(); }
  MatchHeader* GetMatchHeader() const { return matchHeader; }
  Cell GetItemCursor() const { return itemCursor; }
  bool IsPaused() const { return !pausedActions.empty() || !pausedTargets.empty(); }
  tev::Node* GetResultPopup() const { return resultPopup.Get(); }
  tev::Node* GetPlayer() const { return player; }
  tev::Sprite* GetCharacter() const { return character; }
  tev::Node* GetBoardRoot() const { return boardRoot; }
  tev::Node* GetFloorLayer() const { return floorLayer; }
  tev::Node* GetBlockLayer() const { return blockLayer; }
  tev::Node* GetEffectLayer() const { return effectLayer; }
  tev::Node* GetPadGroup() const { return padGroup; }
  tev::Sprite* GetPadButton(int i) const { return padButtons[static_cast<size_t>(i)]; }
  tev::Button* GetUndoButton() const { return undoButton; }
  tev::Button* GetPauseButton() const { return pauseButton; }
  tev::Button* GetItemButton(int item) const { return itemButtons[static_cast<size_t>(item)]; }
  tev::Node* GetItemPanel(int item) const { return itemPanels[static_cast<size_t>(item)]; }
  tev::Sprite* GetItemCursorSprite() const { return itemCursorSprite; }
  tev::Node* GetHintBar() const { return hintBar; }
  tev::Sprite* GetHintSlider() const { return hintSlider; }
  tev::Sprite* GetStar(int i) const { return stars[static_cast<size_t>(i)]; }
  tev::Label* GetMovesLabel() const { return movesLabel; }

 protected:
  GameScene();
  ~GameScene() override;
  bool Init() override;

 private:
  // set-up
  void BuildHud();
  void BuildTopBar();
  void BuildControls();
  void BuildMatchHeader();
  void BuildItemPanels();
  void BuildHintBar();
  void PlaceBoard();

  // board
  tev::Sprite* AddFloorTile(int tag);
  tev::Sprite* AddWall(int tag);
  void AddPlayer(int tag, bool controlled);
  void ApplyChange(const struct BoardChange& change, bool instant);
  void AnimateMove(tev::Node* sprite, BlockKind kind, bool push);
  void AnimateTeleport(tev::Node* sprite);
  void OnAfterMove();
  void PlayEffect(const char* animation, tev::Vec2 position, float rotation);
  void StartCharacterAnimation(PlayerAnimation animation, const char* firstFrame);

  // input
  void UpdateHeldInput(float dt);
  void UpdateDrag(float dt);
  void SetHeldPadButton(int index);
  Cell TouchToCell(tev::Touch* touch) const;

  // loop
  void UpdateLiveStars();
  void RefreshControls();
  void RefreshNormalHud();

  // items
  void SelectItem(int item);
  void UseItem();
  void CancelItem();
  bool IsItemPanelAnimating() const;
  void RefreshItemPanel(int item);
  void AnimateItemPanelOpening(int item);
  void RefreshTeleportMarkers(tev::Node* panel);
  void RefreshHintBar();
  void HintAutoplayStep();
  void FastForward();
  void ResetPlayback();
  void SetReplayStepFromSlider(tev::Touch* touch);
  void BringBoardToReplayStep();

  // match
  void SetMatch(const std::string& info);
  void UpdateMatch(float dt);
  void RefreshMatchHud();
  void ReceiveMatchMessage(const signed char* message);
  // The match's share of the end: the final count, gold, score and ghost; the result list.
  std::vector<int> EndMatch(int result);
  // A new match scene for the rematch, on the next tick.
  void StartRematch(int map, const std::string& info);

  // end
  void EndGame(int result);
  void LeaveScene(GameAction action, const std::vector<int>& args);
  void ReopenResultPopup();
  // The back key and the host ask for the pause on the next tick, never inside their call.
  void QueuePause();
  tev::Node* GetEngineScene() const { return GetParent(); }

  // The phase of the last redraw, for the whole process: the item panels play their opening
  // animation only when coming from free play.
  static int lastRefreshPhase;

  // managers, fetched once
  AudioManager* audio = nullptr;
  MainManager* main = nullptr;
  NetworkManager* network = nullptr;
  const MetaInfo* meta = nullptr;

  // input tables
  const std::array<char, kPadButtonCount> directionLetters{'r', 'u', 'l', 'd'};
  std::array<float, kPadButtonCount> sectorStarts{};

  // what OnPause paused, for OnResume
  std::set<tev::Node*> pausedActions;
  std::set<tev::Ref*> pausedTargets;

  // the game
  GameMode mode = GAME_MODE_NORMAL;
  int stage = 0;
  std::vector<std::string> opponentInfo;
  std::unique_ptr<MapFileData> mapData;
  Board board;
  // False when the stage's file could not be read: nothing can be won or spent on the empty
  // board, and nothing is stored for it.
  bool playable = false;
  std::unique_ptr<MatchRace> match;
  std::string playbackMoves;
  int gamePhase = GAME_PHASE_PLAY;
  int replayStep = 0;
  Cell itemCursor = kNoCell;
  tev::Vec2 dragAnchor;
  tev::Vec2 dragPoint;
  int dragDirection = -1;
  bool resultPending = false;  // a cleared stage waits for its result
  bool needsRefresh = false;
  tev::RefPtr<tev::Node> resultPopup;  // kept while the popup hides for the replay

  // nodes, all held by the tree
  tev::Node* boardRoot = nullptr;
  tev::Node* floorLayer = nullptr;
  tev::Node* blockLayer = nullptr;
  tev::Node* effectLayer = nullptr;
  tev::Node* hudLayer = nullptr;
  tev::Node* player = nullptr;
  tev::Sprite* character = nullptr;
  std::vector<tev::Sprite*> boxes;  // by the Board's box index
  tev::Sprite* itemCursorSprite = nullptr;
  tev::Label* movesLabel = nullptr;
  tev::Label* targetLabel = nullptr;
  std::array<tev::Sprite*, 3> stars{};
  tev::Node* stagePlate = nullptr;
  tev::Label* stageLabel = nullptr;
  tev::Button* pauseButton = nullptr;
  MatchHeader* matchHeader = nullptr;
  tev::Node* padGroup = nullptr;
  std::array<tev::Sprite*, kPadButtonCount> padButtons{};
  tev::Node* restartGroup = nullptr;
  tev::Button* undoButton = nullptr;
  tev::Node* itemGroup = nullptr;
  std::array<tev::Button*, kItemKindCount> itemButtons{};
  std::array<tev::Label*, kItemKindCount> itemCountLabels{};
  std::array<tev::Node*, kItemKindCount> itemPanels{};
  tev::Node* hintBar = nullptr;
  tev::Button* hintBackButton = nullptr;
  tev::Button* hintForwardButton = nullptr;
  tev::Sprite* hintSlider = nullptr;
  tev::Sprite* hintKnob = nullptr;
};
