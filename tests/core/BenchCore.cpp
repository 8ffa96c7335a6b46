// Figures for the puzzle core: moves applied and taken back per second on a mid-sized board,
// and the cost of reading and laying out a stage.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/Board.h"
#include "core/MapFile.h"

namespace {

// A single worker stands here, so no uncontrolled worker can block an undo. The rows hold no quote
// or backslash either, which lets the parse benchmark paste them into JSON without escaping.
const std::vector<std::string> kBoard = {
    "  ##########  ",  //
    "  #   .    #  ",  //
    "###$##$ #  ###",  //
    "#   .  $   . #",  //
    "# $ @ .  #   #",  //
    "### ### $ #  #",  //
    "  #  *    $ .#",  //
    "  #  .  #  $ #",  //
    "  #    $  .  #",  //
    "  ############",
};

// A legal sequence from the start position: walks, pushes, teleports and bombs.
std::vector<std::string> MakeMoves(int count) {
  Board board;
  board.Load(MapFileData{kBoard, ""});
  // Moves are tried on the position left by those kept before them and refused ones are dropped,
  // so replaying the list from the same start succeeds at each step. The fixed seed gives one
  // build the same list in every run.
  std::mt19937 random(7);
  std::vector<std::string> moves;
  while (static_cast<int>(moves.size()) < count) {
    const int kind = std::uniform_int_distribution<int>(0, 19)(random);
    std::string move;
    if (kind < 18) {
      move = std::string(1, "udlrUDLR"[kind % 8]);
    } else {
      std::uniform_int_distribution<int> offset(-3, 3);
      char text[32];
      // Both offsets lie in -3 .. 3, so adding 50 gives 47 .. 53, two digits and no sign: row -1,
      // column 2 becomes "t4952".
      std::snprintf(text, sizeof text, "%c%02d%02d", kind == 18 ? 't' : 'b', offset(random) + 50,
                    offset(random) + 50);
      move = text;
    }
    if (board.ApplyMove(move)) moves.push_back(move);
  }
  return moves;
}

void ApplyAndUndo(benchmark::State& state, bool recordChanges) {
  const std::vector<std::string> moves = MakeMoves(256);
  Board board;
  board.Load(MapFileData{kBoard, ""});
  BoardChange change;
  BoardChange* changes = recordChanges ? &change : nullptr;
  for (auto _ : state) {
    for (const std::string& move : moves) benchmark::DoNotOptimize(board.ApplyMove(move, changes));
    // As many undos as moves bring the board back to its start, so the next iteration measures the
    // same work and the history does not grow.
    for (size_t i = 0; i < moves.size(); ++i) benchmark::DoNotOptimize(board.UndoMove(changes));
  }
  // A move counts twice, once applied and once taken back: 256 moves make 512 items an iteration.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(2 * moves.size()));
}

void BM_ApplyAndUndo(benchmark::State& state) {
  ApplyAndUndo(state, false);
}
void BM_ApplyAndUndoWithChanges(benchmark::State& state) {
  ApplyAndUndo(state, true);
}

void BM_ParseAndLoadStage(benchmark::State& state) {
  std::string json = "{\"map\":[";
  for (size_t i = 0; i < kBoard.size(); ++i) json += (i ? ",\"" : "\"") + kBoard[i] + "\"";
  json += "],\"solution\":\"" + std::string(120, 'r') + "\"}";
  Board board;
  for (auto _ : state) {
    const auto data = ParseMapFile(json, nullptr);
    benchmark::DoNotOptimize(board.Load(*data));
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_ApplyAndUndo);
BENCHMARK(BM_ApplyAndUndoWithChanges);
BENCHMARK(BM_ParseAndLoadStage);
BENCHMARK_MAIN();
