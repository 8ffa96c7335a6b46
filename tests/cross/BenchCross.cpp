// bench_cross: a cold load of the more-games catalogue on loopback, as the splash sees it.
//   ColdCatalogueLoad: from the host's configuration until the page is ready: the catalogue and
//     its 18 pictures (12 icons, 6 page pictures: the demo catalogue's, built into
//     build/catalogue/pictures) downloaded into an empty writable folder, written, decoded
//     and checked, while the frame loop runs. Aim: under 100 ms. Its counters: "max_frame_ms",
//     the longest frame step of the load in wall time (aim: under 4 ms), and
//     "max_frame_cpu_ms", the most processor time one frame step took on the frame thread (what
//     the load costs a frame when the machine is not busy with other work).
//   WarmCatalogueLoad: the same at a later start: the pictures are on the device, so only the
//     catalogue is fetched, and the page's check has the 18 files decoded on the workers.
//   LargestCatalogueRead: the frame thread's work on the largest catalogue taken (a promotion
//     catalogue of that many bytes, entries far past the most that are read), from its text to
//     the stored entries. Aim: well under a 16 ms frame.
// Run with --benchmark_repetitions=7 for medians.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cross/CrossManager.h"
#include "cross/MoreManager.h"
#include "cross/PictureStore.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kPictures = TEVALON_BINARY_DIR "/catalogue/pictures/";
const std::string kCatalogue = TEVALON_SOURCE_DIR "/tools/catalogue/more.json";

// The frame thread's own processor time: what a frame costs, without the time the system gave
// to other processes meanwhile.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::string WithBase(std::string text, const std::string& base) {
  for (size_t at = text.find("@BASE@"); at != std::string::npos; at = text.find("@BASE@", at)) {
    text.replace(at, 6, base);
  }
  return text;
}

// `cold`: every iteration starts from an empty writable folder; otherwise the pictures of the
// first load stay, as at a player's later starts, and only the catalogue is fetched.
void CatalogueLoad(benchmark::State& state, bool cold) {
  LoopbackServer server;
  std::string catalogue;
  server.Http().Get("/more.json", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content(catalogue, "application/json");
  });
  server.Http().Get(
      R"(/pictures/([^/]+))", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(ReadFile(kPictures + request.matches[1].str()), "image/webp");
      });
  if (!server.Start() || !fs::exists(kPictures + "more_bg_col.webp")) {
    state.SkipWithError("no server, or the demo catalogue's pictures are not built");
    return;
  }
  catalogue = WithBase(ReadFile(kCatalogue), server.Url(""));
  const std::string writable = (fs::temp_directory_path() / "tevalon-bench-cross/").string();
  tev::SettingsStore store;
  tev::SetSettingsStore(&store);
  tev::Director* director = tev::Director::GetInstance();
  director->Reset();
  director->RunWithScene(tev::Scene::Create());
  double longestFrame = 0;
  double longestFrameCpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (cold || !fs::exists(writable)) {
      fs::remove_all(writable);
      fs::create_directories(writable);
    }
    tev::FileUtils::SetWritablePath(writable);
    tev::TextureCache::GetInstance().RemoveAll();
    MoreManager::purgeMoreManager();
    state.ResumeTiming();

    MoreManager::getInstance()->SetFromHost("AOS_PACKAGE", "webp", "KR", "com.quenlar.tevalon",
                                            server.Url("/more.json"), 1, 0);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!MoreManager::getInstance()->isReady() && Clock::now() < deadline) {
      const auto start = Clock::now();
      const double cpuStart = ThreadCpuMs();
      director->StepFrames(1);
      longestFrame = std::max(
          longestFrame, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      longestFrameCpu = std::max(longestFrameCpu, ThreadCpuMs() - cpuStart);
    }
    if (!MoreManager::getInstance()->isReady())
      state.SkipWithError("the catalogue never got ready");
  }
  state.counters["max_frame_ms"] = longestFrame;
  state.counters["max_frame_cpu_ms"] = longestFrameCpu;
  MoreManager::purgeMoreManager();
  director->Reset();
  tev::SetSettingsStore(nullptr);
  fs::remove_all(writable);
}
void ColdCatalogueLoad(benchmark::State& state) {
  CatalogueLoad(state, true);
}
void WarmCatalogueLoad(benchmark::State& state) {
  CatalogueLoad(state, false);
}
BENCHMARK(ColdCatalogueLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WarmCatalogueLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void LargestCatalogueRead(benchmark::State& state) {
  const std::string writable = (fs::temp_directory_path() / "tevalon-bench-cross/").string();
  fs::create_directories(writable);
  tev::FileUtils::SetWritablePath(writable);
  std::string text = "{\"PACKAGE\":[";
  for (int i = 0; text.size() + 200 < PictureStore::kMaxCatalogueBytes; ++i) {
    text +=
        "{\"ALLOW_CONTRY_CODE\":\"all\",\"DENY_CONTRY_CODE\":\"empty\",\"IMG_URL\":"
        "\"http://127.0.0.1:1/pictures/p" +
        std::to_string(i) +
        "\",\"AOS_PACKAGE\":"
        "\"com.example.game" +
        std::to_string(i) + "\"},";
  }
  text.back() = ']';
  text += "}";
  tev::SettingsStore store;
  tev::SetSettingsStore(&store);
  CrossManager* cross = CrossManager::getInstance();
  cross->setCrossKind("AOS_PACKAGE", "webp", "IMG_URL", CrossManager::kCrossPush, "com.own", "", 1);
  for (auto _ : state) cross->setCrossJson(text);
  state.counters["bytes"] = double(text.size());
  state.counters["entries"] = cross->getCrossCnt();
  CrossManager::purgeCrossManager();
  tev::SetSettingsStore(nullptr);
  fs::remove_all(writable);
}
BENCHMARK(LargestCatalogueRead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
