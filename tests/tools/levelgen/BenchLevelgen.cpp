// Figures of the stage tools: the solver on the hardest proofs of the old stage set and the
// generator on a sample of stages. Run build/bin/bench_levelgen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <sstream>

#include "Generator.h"
#include "Maze.h"
#include "Solver.h"
#include "TextFile.h"
#include "core/MapFile.h"

namespace levelgen {
namespace {

// The path is fixed when the program is built, so the benchmark finds its files from any working
// directory.
const std::string kRoot = TEVALON_SOURCE_DIR;

// The 20 hardest proofs of the stage set as it was before the group table, with the figures the
// solver of that time gave (hard-proofs/figures.tsv): stage, boxes, moves, pushes, states
// expanded, seconds, search MiB.
struct HardProof {
  int stage = 0;
  int moves = 0;
  int pushes = 0;
  double expanded = 0;
  double seconds = 0;
};

std::vector<HardProof> HardProofs() {
  std::vector<HardProof> proofs;
  auto text = ReadTextFile(kRoot + "/tests/tools/levelgen/hard-proofs/figures.tsv");
  if (!text) return proofs;
  std::istringstream lines(*text);
  std::string line;
  std::getline(lines, line);  // header
  while (std::getline(lines, line)) {
    std::istringstream f(line);
    HardProof p;
    int boxes = 0;
    if (f >> p.stage >> boxes >> p.moves >> p.pushes >> p.expanded >> p.seconds)
      proofs.push_back(p);
  }
  return proofs;
}

void BM_SolveHardProof(benchmark::State& state) {
  std::vector<HardProof> proofs = HardProofs();
  if (proofs.size() <= static_cast<size_t>(state.range(0)))
    return state.SkipWithError("hard-proofs/figures.tsv unreadable");
  const HardProof& proof = proofs[state.range(0)];
  auto bytes = ReadTextFile(kRoot + "/tests/tools/levelgen/hard-proofs/" +
                            std::to_string(proof.stage) + ".json");
  std::string error;
  auto data = bytes ? ParseMapFile(*bytes, &error) : nullptr;
  auto maze = data ? Maze::Parse(data->rows, &error) : std::nullopt;
  if (!maze) return state.SkipWithError("stage file unreadable");
  SolveResult r;
  for (auto _ : state) r = Solve(*maze);
  if (r.moves != proof.moves || r.pushes != proof.pushes)
    return state.SkipWithError("the solution differs from the proven one");
  state.SetLabel("stage " + std::to_string(proof.stage));
  state.counters["moves"] = r.moves;
  state.counters["expanded"] = static_cast<double>(r.expanded);
  state.counters["fewer x"] =
      proof.expanded / static_cast<double>(std::max<uint64_t>(1, r.expanded));
  state.counters["search MiB"] = r.peakBytes / 1048576.0;
}
BENCHMARK(BM_SolveHardProof)->DenseRange(0, 19)->Unit(benchmark::kMillisecond);

// Stages of the middle of the set on one thread, candidates and proofs included.
void BM_GenerateSample(benchmark::State& state) {
  GenerateOptions options;
  // Both ends are included, so the sample is 510 - 491 + 1 = 20 stages, the figure the rate below
  // uses.
  options.first = 491;
  options.last = 510;
  options.jobs = 1;
  for (auto _ : state) {
    GenerateStats stats;
    benchmark::DoNotOptimize(GenerateStages(options, &stats));
  }
  state.counters["stages/s"] = benchmark::Counter(options.last - options.first + 1,
                                                  benchmark::Counter::kIsIterationInvariantRate);
}
// One iteration is fixed because a run generates the whole sample. Real time makes the rate count
// wall clock rather than CPU time.
BENCHMARK(BM_GenerateSample)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace levelgen

BENCHMARK_MAIN();
