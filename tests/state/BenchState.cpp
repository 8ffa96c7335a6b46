// The save after every game: WriteUserInfo of the largest real record (1000 stages of stars
// and moves), text building plus the atomic write with its flushes to disk. Runs in a
// temporary folder under the system's temporary directory unless TEVALON_WRITABLE names one;
// point it at the disk to be measured.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "state/FileManager.h"
#include "state/MainManager.h"

namespace {

MainManager* PlayerWithAllStages() {
  namespace fs = std::filesystem;
  const char* folder = std::getenv("TEVALON_WRITABLE");
  const fs::path path = folder != nullptr && *folder != '\0'
                            ? fs::path(folder)
                            : fs::temp_directory_path() / "tevalon-bench-state";
  tev::FileUtils::SetWritablePath(path.string());
  MainManager* manager = MainManager::GetInstance();
  manager->Init();
  UserInfo* user = manager->GetUser();
  user->starList.assign(1000, 3);
  user->moveList.clear();
  for (int stage = 0; stage < 1000; ++stage) user->moveList.push_back(40 + stage * 37 % 900);
  return manager;
}

void BM_WriteUserInfo(benchmark::State& state) {
  MainManager* manager = PlayerWithAllStages();
  for (auto _ : state) manager->WriteUserInfo(false, false);
  state.SetLabel(
      std::to_string(FileManager::GetInstance()->ParseUserFile_ToStr(manager->GetUser()).size()) +
      " bytes");
}
BENCHMARK(BM_WriteUserInfo)->Unit(benchmark::kMicrosecond);

void BM_UserFileText(benchmark::State& state) {
  MainManager* manager = PlayerWithAllStages();
  const FileManager* files = FileManager::GetInstance();
  for (auto _ : state) benchmark::DoNotOptimize(files->ParseUserFile_ToStr(manager->GetUser()));
}
BENCHMARK(BM_UserFileText)->Unit(benchmark::kMicrosecond);

void BM_ReadUserFile(benchmark::State& state) {
  PlayerWithAllStages()->WriteUserInfo(false, false);
  const FileManager* files = FileManager::GetInstance();
  for (auto _ : state) benchmark::DoNotOptimize(files->ReadUserFile());
}
BENCHMARK(BM_ReadUserFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
