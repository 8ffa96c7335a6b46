// The scene's side of a match: each frame it feeds the race the frame time and the player's
// count, draws the clock and ends the game as the race asks; the host's match messages take
// effect on the next tick.
#include "bridge/HostProtocol.h"
#include "bridge/MatchText.h"
#include "bridge/NetworkManager.h"
#include "core/MoveNotation.h"
#include "engine/actions/InstantActions.h"
#include "engine/platform/Log.h"
#include "scene/GameScene.h"
#include "state/TextManager.h"

void GameScene::UpdateMatch(float dt) {
  const int own = board.GetBoxesOnGoal();
  const MatchRace::Step step = matchPlay.Advance(dt, own);
  hud.ShowTimeLeft(matchPlay.GetTimeLeftPercent());
  if (step.opponentMoved) needsRefresh = true;
  if (!step.end) return;
  // Out of time the board keeps the final position; an opponent who finished first sends
  // it back to the start.
  if (step.timeUp) hint.SetReplayStep(GetMoveCount(board.GetMoveHistory()));
  RunGameAction(GAME_ACTION_END, {*step.end});
  if (step.reportAgain) matchPlay.Report(own);
}

// Every effect but the opponent's count waits for the next tick, outside the bridge's walk
// over its listeners.
void GameScene::ReceiveMatchMessage(const HostProtocol::HostMessage& message) {
  if (const HostProtocol::ByteAndText* payload = message.Get<HostProtocol::kMatchStart>()) {
    if (const std::optional<MatchStart> start = ReadMatchStart(*payload)) {
      StartRematch(start->map, start->text);
    } else {
      tev::Log("GameScene : rematch on map %d refused", payload->byte);
    }
    return;
  }
  if (const int32_t* boxes = message.Get<HostProtocol::kOpponentBoxes>()) {
    matchPlay.SetOpponentBoxesOnGoal(*boxes);
    needsRefresh = true;
    return;
  }
  const bool over = gamePhase == GAME_PHASE_OVER;
  NetworkManager* bridge = network;
  const auto toastOpponentLeft = [bridge] {
    bridge->SendToastMessage(TextManager::GetInstance()->GetText(TEXT_OPPONENT_LEFT));
  };
  switch (message.Letter()) {
    case HostProtocol::kOpponentBack:
      // Once the game is over the result popup tells the player itself.
      if (!over) RunAction(tev::CallFunc::Create(toastOpponentLeft));
      return;
    case HostProtocol::kGameInterrupted:
      RunAction(tev::CallFunc::Create([this] {
        matchPlay.EndByMessage();
        RunGameAction(GAME_ACTION_END, {MATCH_LOST});
      }));
      return;
    case HostProtocol::kOpponentLeft:
      RunAction(tev::CallFunc::Create([this, over, toastOpponentLeft] {
        matchPlay.EndByMessage();
        RunGameAction(GAME_ACTION_END, {MATCH_WON});
        if (!over) toastOpponentLeft();
      }));
      return;
    default:
      return;
  }
}
