// Figures of the stage tools: the solver on the hardest committed stages and the generator on
// a sample of stages. Run build/bin/bench_levelgen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

#include "Generator.h"
#include "Manifest.h"
#include "Maze.h"
#include "Solver.h"
#include "TextFile.h"
#include "core/MapFile.h"

namespace levelgen {
namespace {

// The path is fixed when the program is built, so the benchmark finds its files from any working
// directory.
const std::string kRoot = TEVALON_SOURCE_DIR;

// Stage numbers of the committed set, hardest proof first.
std::vector<int> HardestStages() {
  std::map<int, ManifestRow> rows;
  std::string error;
  auto text = ReadTextFile(kRoot + "/tools/levelgen/manifest.tsv");
  // An unreadable or malformed manifest gives an empty list, which BM_SolveHardest turns into a
  // skipped run.
  if (!text || !ParseManifest(*text, &rows, &error)) return {};
  std::vector<ManifestRow> list;
  for (const auto& [n, row] : rows) list.push_back(row);
  // More expanded positions in the manifest means harder. Stages with equal counts come in no
  // fixed order.
  std::sort(list.begin(), list.end(),
            [](const ManifestRow& a, const ManifestRow& b) { return a.expanded > b.expanded; });
  std::vector<int> numbers;
  for (const ManifestRow& r : list) numbers.push_back(r.stage);
  return numbers;
}

// The argument is a rank in HardestStages, not a stage number: 0 is the hardest.
void BM_SolveHardest(benchmark::State& state) {
  std::vector<int> hardest = HardestStages();
  if (hardest.size() <= static_cast<size_t>(state.range(0)))
    return state.SkipWithError("no manifest");
  int stage = hardest[state.range(0)];
  auto bytes = ReadTextFile(kRoot + "/assets/mapData/mapData" + std::to_string(stage) + ".json");
  std::string error;
  // Each step runs only if the one before gave a result, so the single check on maze covers a
  // missing file, bad JSON and a bad map.
  auto data = bytes ? ParseMapFile(*bytes, &error) : nullptr;
  auto maze = data ? Maze::Parse(data->rows, &error) : std::nullopt;
  if (!maze) return state.SkipWithError("stage file unreadable");
  SolveResult r;
  // Only the solving is timed; reading and parsing are done before the loop. The last result feeds
  // the counters.
  for (auto _ : state) r = Solve(*maze);
  state.SetLabel("stage " + std::to_string(stage));
  state.counters["moves"] = r.moves;
  state.counters["expanded"] = static_cast<double>(r.expanded);
  // The count is for one solve, and this flag multiplies it by the iterations before dividing by
  // time: 1,000,000 expanded in 10 solves over 5 seconds shows as 2,000,000 per second.
  state.counters["expanded/s"] = benchmark::Counter(static_cast<double>(r.expanded),
                                                    benchmark::Counter::kIsIterationInvariantRate);
  state.counters["search MiB"] = r.peakBytes / 1048576.0;
}
BENCHMARK(BM_SolveHardest)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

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
