/*
 * Checks a folder of numbered stage files against the manifest and the rules for each stage's
 * place in the set, and gathers the broken rules as text lines. VerifyStageSet reads the manifest,
 * collects the stage numbers, has ProveAll solve the files on several threads when asked, then
 * passes the stages in ascending order to a single Checker. Checker::Stage parses the file afresh,
 * replays its solution on a Board and compares the counts with the manifest row and the proof. The
 * proofs must be complete before the first Stage call, because the Checker reads them through a
 * pointer.
 */
#include "Verify.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <thread>

#include "BlockSummary.h"
#include "Canonical.h"
#include "Manifest.h"
#include "Maze.h"
#include "Progress.h"
#include "Solver.h"
#include "StagePlan.h"
#include "TextFile.h"
#include "core/Board.h"
#include "core/MapFile.h"
#include "core/MoveNotation.h"

namespace levelgen {

namespace {

// What proving a stage file again gave; status kNoSolution also stands for a file that does not
// parse (its other checks say why).
struct Proof {
  SolveStatus status = SolveStatus::kNoSolution;
  int moves = 0;
  int pushes = 0;
};

// Each step yields nothing when the one before it failed, so the single test of `maze` covers an
// unreadable file, a bad map file and a bad grid. The error text is dropped because Stage parses
// the file again and reports it.
Proof ProveFile(const std::string& path, size_t memoryBytes) {
  Proof proof;
  std::optional<std::string> bytes = ReadTextFile(path);
  std::string error;
  std::unique_ptr<MapFileData> data = bytes ? ParseMapFile(*bytes, &error) : nullptr;
  auto maze = data ? Maze::Parse(data->rows, &error) : std::nullopt;
  if (!maze) return proof;
  SolveLimits limits;
  limits.memoryBytes = memoryBytes;
  SolveResult r = Solve(*maze, limits);
  proof.status = r.status;
  proof.moves = r.moves;
  proof.pushes = r.pushes;
  return proof;
}

// Every stage proven on `jobs` threads, hardest (last) first so no long proof runs alone at the
// end.
std::map<int, Proof> ProveAll(const std::string& dir, const std::set<int>& numbers, int jobs,
                              size_t memoryBytes) {
  std::vector<int> order(numbers.rbegin(), numbers.rend());
  std::vector<Proof> proofs(order.size());
  Progress progress(static_cast<int>(order.size()), "prove");
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic increment gives each index to one thread, so no two threads write the same slot
    // of proofs, and the vector, sized beforehand, needs no lock. With stages 1 to 3, order is 3,
    // 2, 1 and slot 0 belongs to stage 3.
    for (size_t i; (i = next++) < order.size();) {
      proofs[i] = ProveFile(dir + "/mapData" + std::to_string(order[i]) + ".json", memoryBytes);
      progress.Advance();
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < std::max(1, jobs); ++t) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();
  progress.Finish();
  std::map<int, Proof> byNumber;
  for (size_t i = 0; i < order.size(); ++i) byNumber[order[i]] = proofs[i];
  return byNumber;
}

// What the core's replay of a solution showed.
struct Replay {
  bool cleared = false;
  std::string failure;  // the first refused move, when any
  int pushes = 0;
  bool boxTurned = false;  // some box pushed in two directions
};

Replay ReplaySolution(const MapFileData& data) {
  Replay replay;
  Board board;
  if (!board.Load(data)) {
    replay.failure = "the core does not load the map";
    return replay;
  }
  std::map<int, int> firstDirection;  // box index -> tag step of its first push
  for (const std::string& move : SplitMoves(data.solution)) {
    BoardChange change;
    if (!board.ApplyMove(move, &change)) {
      replay.failure = "move " + std::to_string(board.GetMoveHistory().size() + 1) + " (" + move +
                       ") is refused";
      return replay;
    }
    for (const BoardEvent& e : change) {
      if (e.type != BoardEventType::kBoxMoved) continue;
      ++replay.pushes;
      // emplace keeps the box's first step, and later pushes are compared with it. Steps of 1 and
      // then 10 mark a turn, and so do 1 and -1: pushing a box back counts as a second direction.
      auto [it, inserted] = firstDirection.emplace(e.boxIndex, e.tag - e.fromTag);
      if (!inserted && it->second != e.tag - e.fromTag) replay.boxTurned = true;
    }
  }
  if (board.GetMoveHistory() != data.solution) {
    replay.failure = "the solution's letter cases differ from what the moves did";
    return replay;
  }
  replay.cleared = board.CheckGameClear();
  return replay;
}

// One Checker must serve the whole set, since keys_ remembers the stages seen so far and a
// duplicate shows only against them. It owns neither the problem list nor the proofs.
class Checker {
 public:
  // proofs: the stages proven again, when the caller asked for it.
  Checker(std::vector<std::string>* problems, const std::map<int, Proof>* proofs)
      : problems_(problems), proofs_(proofs) {}

  void Fail(const std::string& where, const std::string& what) {
    problems_->push_back(where + ": " + what);
  }

  // Checks one stage file against its manifest row and the rules of its place in the set.
  void Stage(int number, const std::string& path, const ManifestRow* row) {
    std::string name = "mapData" + std::to_string(number) + ".json";
    std::optional<std::string> bytes = ReadTextFile(path);
    // Up to the manifest row test a failure ends the check, as later rules need the parsed data,
    // the maze and the row. From there on failures add up, so one stage can give several lines.
    if (!bytes) return Fail(name, "cannot be read");
    std::string error;
    std::unique_ptr<MapFileData> data = ParseMapFile(*bytes, &error);
    if (!data) return Fail(name, "does not parse: " + error);
    auto maze = Maze::Parse(data->rows, &error);
    if (!maze) return Fail(name, error);
    if (!row) return Fail(name, "has no manifest row");

    // Rows may differ in length and the longest sets the width: rows of 5, 10, 10, 10 and 5
    // characters make a stage 10 wide and 5 high.
    int width = 0, height = static_cast<int>(data->rows.size());
    for (const std::string& r : data->rows) width = std::max(width, static_cast<int>(r.size()));
    int boxes = maze->TotalBoxes();
    if (width > kMaxSide || height > kMaxSide) Fail(name, "is larger than 12 x 12");
    if (boxes != maze->TotalGoals())
      Fail(name, "has " + std::to_string(boxes) + " boxes but " +
                     std::to_string(maze->TotalGoals()) + " goals");
    if (maze->Start().boxes.SubsetOf(maze->Goals())) Fail(name, "starts with every box on a goal");
    bool deadStart = false;
    maze->Start().boxes.ForEach([&](int c) { deadStart = deadStart || maze->IsDead(c); });
    if (deadStart) Fail(name, "has a box on a dead square");
    if (row->width != width || row->height != height || row->boxes != boxes)
      Fail(name, "size or box count differs from the manifest");

    Replay replay = ReplaySolution(*data);
    int moves = GetMoveCount(data->solution);
    if (!replay.failure.empty())
      Fail(name, "solution: " + replay.failure);
    else if (!replay.cleared)
      Fail(name, "solution does not clear the board");
    // moves counts the whole stored solution, while replay.pushes stops at a refused move, so a
    // refusal can bring this line as well.
    if (moves != row->moves || replay.pushes != row->pushes)
      Fail(name, "solution has " + std::to_string(moves) + " moves and " +
                     std::to_string(replay.pushes) + " pushes, the manifest " +
                     std::to_string(row->moves) + " and " + std::to_string(row->pushes));
    if (!row->proven) Fail(name, "is not proven optimal");
    if (proofs_) {
      // Moves are compared first because the solver's push count is the least only among solutions
      // of its own length. If it found 40 moves and 12 pushes, a solution of 40 and 14 fails on
      // pushes, one of 42 on moves alone.
      auto it = proofs_->find(number);
      if (it == proofs_->end() || it->second.status != SolveStatus::kSolved)
        Fail(name, "cannot be proven again");
      else if (it->second.moves != moves)
        Fail(name, "the solver needs " + std::to_string(it->second.moves) +
                       " moves, the solution has " + std::to_string(moves));
      else if (it->second.pushes != replay.pushes)
        Fail(name, "the fewest pushes in " + std::to_string(moves) + " moves are " +
                       std::to_string(it->second.pushes) + ", the solution has " +
                       std::to_string(replay.pushes));
    }

    // emplace leaves an existing key alone, so with stages arriving in ascending order a second
    // and a third copy both name the lowest stage number.
    auto [same, unique] = keys_.emplace(CanonicalKey(data->rows), number);
    if (!unique)
      Fail(name, "is the same stage as mapData" + std::to_string(same->second) +
                     ".json, turned or mirrored");

    if (number <= kTeachingStages && (boxes > 2 || moves > kTeachingMaxMoves))
      Fail(name, "a teaching stage needs 1 or 2 boxes and at most 30 moves");
    if (number >= kMatchFirst && number <= kMatchLast && moves > kMatchMaxMoves)
      Fail(name, "a match map needs at most 150 moves");
    if (number > kBlockSize && boxes < 3) Fail(name, "needs at least 3 boxes");
    if (number > kBlockSize && !replay.boxTurned) Fail(name, "pushes no box in two directions");
  }

 private:
  std::vector<std::string>* problems_;
  const std::map<int, Proof>* proofs_;
  std::map<std::string, int> keys_;
};

}  // namespace

std::vector<std::string> VerifyStageSet(const std::string& dir, const std::string& manifestPath,
                                        bool prove, int jobs, size_t memoryBytes) {
  std::vector<std::string> problems;
  std::map<int, Proof> proofs;
  // A null pointer switches the proof checks off; an empty map would instead report stages as
  // impossible to prove again.
  Checker check(&problems, prove ? &proofs : nullptr);

  std::map<int, ManifestRow> manifest;
  std::optional<std::string> text = ReadTextFile(manifestPath);
  std::string error;
  if (!text)
    check.Fail(manifestPath, "cannot be read");
  else if (!ParseManifest(*text, &manifest, &error))
    check.Fail(manifestPath, error);

  std::set<int> numbers;
  // The whole name must match and a leading zero is refused: mapData7.json counts, mapData07.json
  // is passed over. The set orders the numbers by value, so 2 comes before 10.
  const std::regex pattern("mapData([1-9][0-9]*)\\.json");
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    std::smatch m;
    std::string file = entry.path().filename().string();
    if (std::regex_match(file, m, pattern)) numbers.insert(std::stoi(m[1]));
  }
  if (ec) check.Fail(dir, "cannot be listed: " + ec.message());
  if (numbers.empty()) check.Fail(dir, "holds no stage files");
  // Gaps are sought up to the highest number found: files 1, 2 and 4 report 3. Stages lost beyond
  // that show up only through the manifest rows below.
  int last = numbers.empty() ? 0 : *numbers.rbegin();
  for (int n = 1; n <= last; ++n)
    if (!numbers.count(n)) check.Fail("mapData" + std::to_string(n) + ".json", "is missing");
  for (const auto& [n, row] : manifest)
    if (!numbers.count(n))
      check.Fail(manifestPath, "lists stage " + std::to_string(n) + " without a file");

  if (prove) proofs = ProveAll(dir, numbers, jobs, memoryBytes);
  // Rows go in by ascending stage number, and a stage without a row leaves no entry. A stage that
  // broke a rule still counts towards its block.
  std::vector<ManifestRow> rows;
  for (int n : numbers) {
    auto it = manifest.find(n);
    check.Stage(n, dir + "/mapData" + std::to_string(n) + ".json",
                it == manifest.end() ? nullptr : &it->second);
    if (it != manifest.end()) rows.push_back(it->second);
  }

  // The climb: no block is easier than the one before.
  for (const std::string& p : FallingMedians(SummariseBlocks(rows))) problems.push_back(p);
  return problems;
}

}  // namespace levelgen
