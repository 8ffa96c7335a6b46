// The scene's side of a match: the rules run in the MatchRace, fed the frame time and the
// player's count; the scene reports, redraws the match header and ends the game as the race
// asks, and turns the host's match messages into their effects on the next tick.
#include "bridge/HostProtocol.h"
#include "bridge/MatchText.h"
#include "bridge/NetworkManager.h"
#include "bridge/TextPieces.h"
#include "core/MoveNotation.h"
#include "engine/actions/InstantActions.h"
#include "engine/nodes/Button.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "scene/GameScene.h"
#include "scene/MatchHeader.h"
#include "state/FileManager.h"
#include "state/MainManager.h"
#include "state/MetaInfo.h"
#include "state/TextManager.h"

namespace {

// The score that counts matches won.
constexpr int kWinScore = 1;

}  // namespace

void GameScene::SetMatch(const std::string& info) {
  opponentInfo = CutAtBars(info);
  const MatchTimes times{meta->multiPlayTime, meta->multiFakeSwitchTime};
  match =
      std::make_unique<MatchRace>(times, board.GetBoxCount(), board.GetStartBoxesOnGoal(),
                                  FileManager::GetInstance()->ReadGhostFile(stage), tev::RandomInt);
  matchHeader->SetPlayers(opponentInfo);
}

void GameScene::UpdateMatch(float dt) {
  const int own = board.GetBoxesOnGoal();
  const MatchRace::Step step = match->Advance(dt, own, !network->enemyDisconnected);
  matchHeader->SetTimeLeft(match->GetTimeLeftPercent());
  if (step.report) network->SendGameRemainBlock(own);
  if (step.opponentMoved) needsRefresh = true;
  if (!step.end) return;
  // Out of time the board keeps the final position; an opponent who finished first sends
  // it back to the start.
  if (step.timeUp) replayStep = GetMoveCount(board.GetMoveHistory());
  RunGameAction(GAME_ACTION_END, {*step.end});
  if (step.reportAgain) network->SendGameRemainBlock(own);
}

void GameScene::RefreshMatchHud() {
  matchHeader->SetVisible(true);
  itemButtons[ITEM_HINT]->SetVisible(false);
  for (int item : {ITEM_BOMB, ITEM_TELEPORT}) {
    itemButtons[static_cast<size_t>(item)]->SetEnabled(main->GetItem(item) > 0);
  }
  matchHeader->SetCounts(board.GetBoxesOnGoal(), match->GetOpponentBoxesOnGoal(),
                         match->GetBoxCount());
}

// Every effect but the opponent's count waits for the next tick, outside the bridge's walk
// over its listeners.
void GameScene::ReceiveMatchMessage(const signed char* message) {
  const bool over = gamePhase == GAME_PHASE_OVER;
  NetworkManager* bridge = network;
  const auto toastOpponentLeft = [bridge] {
    bridge->SendToastMessage(TextManager::GetInstance()->GetText(TEXT_OPPONENT_LEFT));
  };
  switch (message[0]) {
    case HostProtocol::kMatchStart:
      if (const std::optional<MatchStart> start = ReadMatchStart(message)) {
        StartRematch(start->map, start->text);
      } else {
        tev::Log("GameScene : rematch on map %d refused", message[1]);
      }
      return;
    case HostProtocol::kOpponentBoxes:
      match->SetOpponentBoxesOnGoal(HostProtocol::ReadMessageInt(message));
      needsRefresh = true;
      return;
    case HostProtocol::kOpponentBack:
      // Once the game is over the result popup tells the player itself.
      if (!over) RunAction(tev::CallFunc::Create(toastOpponentLeft));
      return;
    case HostProtocol::kGameInterrupted:
      RunAction(tev::CallFunc::Create([this] {
        match->EndByMessage();
        RunGameAction(GAME_ACTION_END, {MATCH_LOST});
      }));
      return;
    case HostProtocol::kOpponentLeft:
      RunAction(tev::CallFunc::Create([this, over, toastOpponentLeft] {
        match->EndByMessage();
        RunGameAction(GAME_ACTION_END, {MATCH_WON});
        if (!over) toastOpponentLeft();
      }));
      return;
    default:
      return;
  }
}

std::vector<int> GameScene::EndMatch(int result) {
  const MatchRace::Finish finish = match->End(static_cast<MatchResult>(result), meta->multiWinGold);
  if (finish.sendFinalCount) network->SendGameRemainBlock(board.GetBoxesOnGoal());
  if (finish.gold > 0) {
    main->AddGold(finish.gold);
    main->AddScore(kWinScore, 1);
  }
  if (finish.ghost) FileManager::GetInstance()->WriteGhostFile(stage, *finish.ghost);
  return {result, finish.gold};
}
