// Pausing the scene under a popup, the end of a game with its records and result popup, and
// leaving the scene for a new game, the next stage or home.
#include "audio/AudioManager.h"
#include "bridge/HostProtocol.h"
#include "bridge/NetworkManager.h"
#include "core/MoveNotation.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/base/Scheduler.h"
#include "engine/base/TransitionFade.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Log.h"
#include "scene/GameScene.h"
#include "scene/ScenePopups.h"
#include "state/MainManager.h"
#include "state/MetaInfo.h"

namespace {

// Popups over the game scene sit here; a new one of these replaces an open one.
constexpr int kPopupZ = 1;
constexpr int kPopupTag = 1;
// What the engine-wide pause holds: every schedule of the game, not the engine's own.
constexpr int kPausePriority = -1;
constexpr float kFadeTime = 0.2f;
// The pause asked for by the back key or the host, waiting for the next tick.
constexpr int kQueuedPauseTag = 1;

void ReplaceSceneWithFade(tev::Scene* scene) {
  tev::Director::GetInstance()->ReplaceScene(tev::TransitionFade::Create(kFadeTime, scene));
}

}  // namespace

void GameScene::OnPause(bool listeners, bool actions) {
  if (listeners) GetEventDispatcher()->PauseEventListenersForTarget(this, true);
  if (actions) {
    // A pause request of the same frame would wait under this pause and open the pause popup
    // once the popup that holds the scene now closes.
    StopAllActionsByTag(kQueuedPauseTag);
    for (tev::Node* node : GetActionManager()->PauseAllRunningActions()) pausedActions.insert(node);
    for (tev::Ref* target : GetScheduler()->PauseAllTargetsWithMinPriority(kPausePriority)) {
      pausedTargets.insert(target);
    }
  }
}

void GameScene::OnResume(bool listeners, bool actions) {
  if (listeners) GetEventDispatcher()->ResumeEventListenersForTarget(this, true);
  if (actions) {
    GetActionManager()->ResumeTargets(pausedActions);
    GetScheduler()->ResumeTargets(pausedTargets);
    pausedActions.clear();
    pausedTargets.clear();
  }
}

void GameScene::OnClick_Pause() {
  if (IsPaused()) {
    tev::Log("PAUSE : Already Paused");
    return;
  }
  // A cleared stage is as good as over: the pause's continue would hand the board back to the
  // player before the result is stored.
  if (gamePhase == GAME_PHASE_OVER || resultPending) {
    tev::Log("PAUSE : Already GameOver");
    return;
  }
  if (mode == GAME_MODE_MULTI) {
    tev::Log("PAUSE : MultiMode");
    return;
  }
  audio->playEff("1");
  OnPause(true, true);
  network->SendHideBarAd();
  network->SendShowMidAd();

  // Leaving and restarting are asked again; "no" goes back to the game.
  auto confirm = [this](GameAction action, std::vector<int> args) {
    GetEngineScene()->AddChild(CreateLeaveConfirmPopup(
                                   [this, action, args] {
                                     OnResume(true, true);
                                     RunGameAction(action, args);
                                   },
                                   [this] {
                                     OnResume(true, true);
                                     network->SendShowBarAd();
                                   }),
                               kPopupZ, kPopupTag);
  };
  PopupCallback exit = [this, confirm] {
    network->SendHideMidAd();
    confirm(GAME_ACTION_HOME, {});
  };
  PopupCallback retry = [confirm] { confirm(GAME_ACTION_RETRY, {0}); };
  PopupCallback resume = [this] {
    network->SendHideMidAd();
    network->SendShowBarAd();
    OnResume(true, true);
    Refresh();
  };
  GetEngineScene()->AddChild(CreatePausePopup(exit, retry, resume), kPopupZ, kPopupTag);
}

void GameScene::QueuePause() {
  tev::Action* pause = tev::CallFunc::Create([this] { OnClick_Pause(); });
  pause->SetTag(kQueuedPauseTag);
  RunAction(pause);
}

void GameScene::ReceiveMessage(const HostProtocol::HostMessage& message) {
  // The host went away from the game: pause it.
  if (mode == GAME_MODE_NORMAL && message.Letter() == HostProtocol::kGameInterrupted) {
    QueuePause();
  }
  if (matchPlay.IsOn()) ReceiveMatchMessage(message);
}

// A game ends once. The board then shows `replayStep` of the final moves, which the hint bar
// lets the player scrub through behind the result popup.
void GameScene::EndGame(int result) {
  if (gamePhase == GAME_PHASE_OVER) return;
  // A match still ends on its clock; a stage that cannot be played can only be left.
  if (!playable && mode == GAME_MODE_NORMAL) {
    tev::Log("GAME_END : stage %d cannot be played", stage);
    return;
  }
  gamePhase = GAME_PHASE_OVER;
  hint.SetPlaybackMoves(board.GetMoveHistory());
  Refresh();
  std::vector<int> results;
  // the final count goes out first
  if (matchPlay.IsOn()) results = matchPlay.End(result, board.GetBoxesOnGoal(), stage);
  network->SendHideBarAd();

  if (mode == GAME_MODE_NORMAL) {
    int stars = 0, moves = 0, best = 0;
    bool newBest = false;
    if (result == 1) {
      const std::string& playbackMoves = hint.GetPlaybackMoves();
      moves = GetMoveCount(playbackMoves);
      stars = GetStarCount(playbackMoves);
      main->SetStar(stage - 1, stars);
      newBest = main->SetMove(stage - 1, moves);
      best = main->GetMove(stage - 1);
    }
    // The next button is offered only for a stage that can be played.
    const int last = stage == main->GetStageSize() || !CanPlayStage(stage + 1) ? 1 : 0;
    results = {last, stage, stars, newBest ? 1 : 0, moves, best};
  }
  main->WriteUserInfo(true, true);
  OnPause(true, true);

  tev::Node* scene = GetEngineScene();
  scene->RemoveChildByTag(kPopupTag);
  resultPopup = CreateResultPopup(
      mode, results, matchPlay.GetOpponentInfo(), [this] { RunGameAction(GAME_ACTION_RETRY, {1}); },
      [this] { RunGameAction(GAME_ACTION_NEXT); }, [this] { RunGameAction(GAME_ACTION_HOME); },
      [this] { OnResume(true, true); });
  scene->AddChild(resultPopup.Get());
}

void GameScene::ReopenResultPopup() {
  if (!resultPopup) return;
  OnPause(true, false);
  ShowResultPopup(resultPopup.Get());
}

// Leaving waits a moment on this layer alone while the rest stays paused; a restart confirmed
// in the pause popup goes at once.
void GameScene::LeaveScene(GameAction action, const std::vector<int>& args) {
  gamePhase = GAME_PHASE_OVER;
  // A match is played again only through the rematch handshake of its result popup.
  if (matchPlay.IsOn() && action == GAME_ACTION_RETRY) return;
  if (matchPlay.IsOn() && action == GAME_ACTION_HOME) {
    network->myRematch = false;
    network->SendGameExit();
  }
  const GameMode nextMode = mode;
  const int extraMoves = meta->extraMoves;
  const int nextStage = action == GAME_ACTION_NEXT ? stage + 1 : stage;
  auto nextScene = [action, nextMode, nextStage, extraMoves]() {
    if (action == GAME_ACTION_HOME) return CreateHomeScene();
    return GameScene::createScene(nextMode, nextStage, 0, extraMoves, "");
  };
  if (action == GAME_ACTION_RETRY && !args.empty() && args.front() == 0) {
    ReplaceSceneWithFade(nextScene());
    return;
  }
  OnPause(true, action != GAME_ACTION_NEXT);
  Resume();
  RunAction(tev::Sequence::Create({
      tev::DelayTime::Create(meta->sceneChangeDelay),
      tev::CallFunc::Create([nextScene] { ReplaceSceneWithFade(nextScene()); }),
  }));
}

void GameScene::StartRematch(int map, const std::string& info) {
  // The scene may be paused under its result popup; this layer alone runs the change.
  Resume();
  RunAction(tev::CallFunc::Create([map, info] {
    ReplaceSceneWithFade(GameScene::createScene(GAME_MODE_MULTI, map, 0, 0, info));
  }));
}
