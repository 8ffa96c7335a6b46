/*
 * Runs one generation from flags to report: the options are checked, the stages are generated in
 * memory, and then each stage file and, if asked for, the manifest are written. Printing comes
 * last, so a failed write ends the run without a summary. The exit code is 2 for bad usage, 1 when
 * a file could not be written or a stage could not be generated, and 0 otherwise.
 */
#include "GenerateCommand.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BlockSummary.h"
#include "Generator.h"
#include "Manifest.h"
#include "StageFile.h"

namespace levelgen {

namespace {

const char* const kUsage =
    "usage: tevalon-levelgen generate --out DIR [--manifest FILE] [--seed N] [--jobs N]\n"
    "                                 [--first N] [--last N]\n";

// Sorts pointers, so the stages are neither copied nor moved out of number order. At most 20 are
// listed, ranked by the states the solver expanded rather than by time, which depends on the
// machine.
void PrintHardest(const std::vector<Stage>& stages) {
  std::vector<const Stage*> order;
  for (const Stage& s : stages) order.push_back(&s);
  std::sort(order.begin(), order.end(), [](const Stage* a, const Stage* b) {
    return a->figures.expanded > b->figures.expanded;
  });
  order.resize(std::min<size_t>(order.size(), 20));
  std::printf(
      "\nhardest proofs:\n| stage | boxes | moves | pushes | states expanded | time (s) | search "
      "memory (MiB) |\n"
      "|---|---|---|---|---|---|---|\n");
  for (const Stage* s : order)
    std::printf("| %d | %d | %d | %d | %llu | %.2f | %.1f |\n", s->figures.stage, s->figures.boxes,
                s->figures.moves, s->figures.pushes,
                static_cast<unsigned long long>(s->figures.expanded), s->proofSeconds,
                s->proofBytes / 1048576.0);
}

}  // namespace

// Expects argv to begin at the first flag, without the program name or the command word.
int RunGenerateCommand(int argc, char** argv) {
  GenerateOptions options;
  std::string out, manifest;
  for (int i = 0; i < argc; ++i) {
    std::string flag = argv[i];
    // Each flag takes a value, so a flag standing last without one is a usage error.
    if (i + 1 >= argc) {
      std::fprintf(stderr, "%s", kUsage);
      return 2;
    }
    const char* value = argv[++i];
    if (flag == "--out")
      out = value;
    else if (flag == "--manifest")
      manifest = value;
    else if (flag == "--seed")
      options.seed = std::strtoull(value, nullptr, 10);
    else if (flag == "--jobs")
      options.jobs = std::atoi(value);
    else if (flag == "--first")
      options.first = std::atoi(value);
    else if (flag == "--last")
      options.last = std::atoi(value);
    else {
      std::fprintf(stderr, "unknown flag %s\n%s", flag.c_str(), kUsage);
      return 2;
    }
  }
  // atoi turns text that is not a number into 0, and this check catches that for --first, --last
  // and --jobs alike.
  if (out.empty() || options.first < 1 || options.last > kStageCount ||
      options.first > options.last || options.jobs < 1) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(out, ec);

  auto t0 = std::chrono::steady_clock::now();
  GenerateStats stats;
  std::vector<Stage> stages = GenerateStages(options, &stats);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  std::vector<ManifestRow> rows;
  for (const Stage& s : stages) {
    // Uses the number given after the blocks were put in order, so file names and manifest rows
    // agree.
    std::string path = out + "/mapData" + std::to_string(s.figures.stage) + ".json";
    if (!WriteStageFile(path, s.rows, s.solution)) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    rows.push_back(s.figures);
  }
  if (!manifest.empty()) {
    std::ofstream file(manifest, std::ios::trunc);
    file << ManifestText(rows);
    // Flushing pushes the buffered text out now, so a full disk is noticed before success is
    // reported.
    if (!file.flush()) {
      std::fprintf(stderr, "cannot write %s\n", manifest.c_str());
      return 1;
    }
  }

  // RUSAGE_SELF covers the threads of the process together, so with several jobs the CPU time can
  // exceed the wall time: four busy threads over 10 s come to about 40 s.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%zu stages written to %s, %d failed\n", stages.size(), out.c_str(), stats.failed);
  std::printf("seed %llu, %d jobs, %llu candidates tried\n",
              static_cast<unsigned long long>(options.seed), options.jobs,
              static_cast<unsigned long long>(stats.candidates));
  double cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  // Linux gives ru_maxrss in KiB, so dividing by 1024 yields MiB.
  std::printf(
      "wall time %.1f s, CPU time %.1f s, solver time of the kept proofs %.1f s, peak "
      "resident memory %.1f MiB\n",
      wall, cpu, stats.proofSeconds, usage.ru_maxrss / 1024.0);
  // The seconds are summed over the worker threads, so these lines too can add up to more than the
  // wall time. The loop relies on the verdicts being numbered from 0 without gaps.
  for (int v = 0; v < kVerdictCount; ++v)
    std::printf("  %-34s %6llu candidates %8.1f s\n", VerdictName(static_cast<Verdict>(v)),
                static_cast<unsigned long long>(stats.verdicts[v]), stats.verdictSeconds[v]);
  std::printf("\n");
  // With no stage at all the table would be a bare header, so it is left out.
  if (!rows.empty()) std::printf("%s", BlockTable(SummariseBlocks(rows)).c_str());
  PrintHardest(stages);
  // The stages that did succeed are already on disk at this point; the code only tells a calling
  // script that the set has gaps.
  return stats.failed == 0 ? 0 : 1;
}

}  // namespace levelgen
