// The scene's engine room: the per-frame update in its fixed order, the redraw, the moves
// applied to the Board and then to its sprites, the check after each worker move and the
// dispatch of the scripted actions.
#include "core/MoveNotation.h"
#include "core/StarRating.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "scene/GameScene.h"
#include "scene/WorkerAnimation.h"
#include "state/MainManager.h"
#include "state/MetaInfo.h"

void GameScene::Update(float dt) {
  boardView.KeepCharacterAnimated();
  if (gamePhase == GAME_PHASE_PLAY && !CheckGameClear()) UpdateHeldInput(dt);
  if (gamePhase != GAME_PHASE_OVER && matchPlay.IsOn()) UpdateMatch(dt);
  if (mode == GAME_MODE_NORMAL) hud.ShowLiveStars(GetStarCount(board.GetMoveHistory()));
  if (gamePhase == GAME_PHASE_AUTOPLAY && hint.AutoplayStep(*this)) needsRefresh = true;
  if (needsRefresh) {
    Refresh();
    needsRefresh = false;
  }
}

// The playback goes first: while scrubbing and after the end it brings the board to its
// step, whose counts the HUD then shows.
void GameScene::Refresh() {
  items.Refresh(gamePhase);
  const bool playback = gamePhase >= GAME_PHASE_AUTOPLAY;
  hint.Refresh(playback);
  if (playback) Refresh_Cursor();
  hud.Refresh(GetHudState());
}

HudState GameScene::GetHudState() const {
  HudState state;
  state.gamePhase = gamePhase;
  state.mode = mode;
  state.control = main->GetControl();
  for (int item = 0; item < kItemKindCount; ++item) {
    state.items[static_cast<size_t>(item)] = main->GetItem(item);
  }
  state.moves = GetMoveCount(board.GetMoveHistory());
  state.target = GetMoveCount(board.GetSolution());
  state.stage = stage;
  if (const MatchRace* match = matchPlay.GetMatch()) {
    state.ownBoxes = board.GetBoxesOnGoal();
    state.opponentBoxes = match->GetOpponentBoxesOnGoal();
    state.boxCount = match->GetBoxCount();
  }
  return state;
}

void GameScene::SetFloor() {
  board.SetFloor();
  boardView.SetFloor();
}

void GameScene::SetBlock() {
  board.SetBlock();
  boardView.SetBlock();
}

void GameScene::SetEff() {
  items.SetEff(meta->tileSize);
}

int GameScene::GetStarCount(const std::string& moves) const {
  return ::GetStarCount(moves, board.GetSolution(), *meta);
}

tev::FiniteTimeAction* GameScene::GetPlayerActionInterval(PlayerAnimation animation) const {
  return CreatePlayerActionInterval(animation, meta->moveTime);
}

tev::Action* GameScene::GetPlayerAnimation(PlayerAnimation animation) const {
  return CreatePlayerAnimation(animation, meta->moveTime);
}

bool GameScene::PlayerAction(char letter, bool instant) {
  return PlayerAction(std::string(1, letter), instant);
}

// A move waits for the worker's last one to finish playing.
bool GameScene::PlayerAction(const std::string& move, bool instant) {
  if (!instant && boardView.IsBusy()) return false;
  BoardChange change;
  if (!board.ApplyMove(move, &change)) return false;
  boardView.ApplyChange(change, instant);
  return true;
}

bool GameScene::PlayerUndo(bool instant) {
  if (!instant && boardView.IsBusy()) return false;
  BoardChange change;
  if (!board.UndoMove(&change)) return false;
  boardView.ApplyChange(change, instant);
  return true;
}

// A cleared stage ends after a pause in which no input reaches the scene; a match ends at once.
// A move that finishes after the game has ended (skip during the last hint move) decides
// nothing, and must not take the replay view's input away.
void GameScene::OnAfterMove() {
  if (gamePhase == GAME_PHASE_OVER || !CheckGameClear()) return;
  hint.SetReplayStep(GetMoveCount(board.GetMoveHistory()));
  if (mode == GAME_MODE_MULTI) {
    RunGameAction(GAME_ACTION_END, {1});
    return;
  }
  resultPending = true;
  OnPause(true, false);
  RunAction(tev::Sequence::Create({
      tev::DelayTime::Create(meta->resultDelay),
      tev::CallFunc::Create([this] { RunGameAction(GAME_ACTION_END, {1}); }),
  }));
}

bool GameScene::RunGameAction(GameAction action, const std::vector<int>& args) {
  // A missing argument reads as 0, which means the bomb for ITEM_SELECT and a lost game for END.
  const int first = args.empty() ? 0 : args.front();
  switch (action) {
    case GAME_ACTION_STEP:
      return PlayerAction(static_cast<char>(first), false);
    case GAME_ACTION_UNDO:
      return PlayerUndo(false);
    case GAME_ACTION_ITEM_SELECT:
      SelectItem(first);
      return true;
    case GAME_ACTION_ITEM_USE:
      UseItem();
      return true;
    case GAME_ACTION_ITEM_CANCEL:
      CancelItem();
      return true;
    case GAME_ACTION_END:
      EndGame(first);
      return true;
    case GAME_ACTION_RETRY:
    case GAME_ACTION_NEXT:
    case GAME_ACTION_HOME:
      LeaveScene(action, args);
      return true;
  }
  // Reached only by values without a case. Step and undo pass on the result of their own call,
  // while the other actions report true whatever came of them.
  return false;
}
