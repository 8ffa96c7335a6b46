/*
 * Links the race of a match to the network, the player's data and the ghost files. Start creates
 * the MatchRace that the other methods call, so it must run first. The race decides when to
 * report, what gold is due and whether a ghost is kept; this class carries that out.
 */
#include "scene/MatchPlay.h"

#include "bridge/NetworkManager.h"
#include "bridge/TextPieces.h"
#include "core/Board.h"
#include "engine/platform/Random.h"
#include "state/FileManager.h"
#include "state/MainManager.h"
#include "state/MetaInfo.h"

namespace {

// The score that counts matches won.
constexpr int kWinScore = 1;

}  // namespace

MatchPlay::MatchPlay(NetworkManager* network, MainManager* main, const MetaInfo& meta)
    : network(network), main(main), meta(meta) {}

void MatchPlay::Start(const std::string& info, int map, const Board& board) {
  opponentInfo = CutAtBars(info);
  const MatchTimes times{meta.multiPlayTime, meta.multiFakeSwitchTime};
  // Replaces any earlier race; the board must already be loaded, as its box counts are read here.
  match =
      std::make_unique<MatchRace>(times, board.GetBoxCount(), board.GetStartBoxesOnGoal(),
                                  FileManager::GetInstance()->ReadGhostFile(map), tev::RandomInt);
}

MatchRace::Step MatchPlay::Advance(float dt, int own) {
  const MatchRace::Step step = match->Advance(dt, own, !network->enemyDisconnected);
  if (step.report) Report(own);
  return step;
}

void MatchPlay::Report(int own) {
  network->SendGameRemainBlock(own);
}

void MatchPlay::SetOpponentBoxesOnGoal(int count) {
  match->SetOpponentBoxesOnGoal(count);
}

void MatchPlay::EndByMessage() {
  match->EndByMessage();
}

std::vector<int> MatchPlay::End(int result, int own, int map) {
  const MatchRace::Finish finish = match->End(static_cast<MatchResult>(result), meta.multiWinGold);
  if (finish.sendFinalCount) Report(own);
  // A result without gold also adds no win to the score.
  if (finish.gold > 0) {
    main->AddGold(finish.gold);
    main->AddScore(kWinScore, 1);
  }
  if (finish.ghost) FileManager::GetInstance()->WriteGhostFile(map, *finish.ghost);
  return {result, finish.gold};
}
