// Cost of one frame of the game scene on the largest committed stage while the worker walks:
// the update alone (headless), and the update with the offscreen render of the whole screen.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SoftwareRenderer.h"
#include "scene/GameScene.h"
#include "state/MainManager.h"

namespace {

// The largest board of the stage set (12 x 12).
constexpr int kLargestStage = 908;

tev::RecordingAudioPlayer& SilentAudio() {
  static tev::RecordingAudioPlayer audio;
  return audio;
}

GameScene* OpenLargestStage() {
  const std::filesystem::path writable =
      std::filesystem::temp_directory_path() / "tevalon-bench-scene";
  std::filesystem::create_directories(writable);
  tev::FileUtils::SetWritablePath(writable.string() + "/");
  tev::SetAudioPlayer(&SilentAudio());
  tev::Director* director = tev::Director::GetInstance();
  director->Reset();
  director->SetDesignResolutionSize(720, 1280, tev::ResolutionPolicy::ExactFit);
  director->SetFrameSize({720, 1280});
  MainManager::GetInstance()->Init();
  tev::Scene* scene = GameScene::createScene(GAME_MODE_NORMAL, kLargestStage, 0, 10, "");
  director->RunWithScene(scene);
  return static_cast<GameScene*>(scene->GetChildren().front());
}

// Whenever the worker stands still it walks on, turning until a step is taken; a worker
// boxed in starts the stage again. Walking keeps one move animating in every frame.
void KeepWalking(GameScene* game, int* turn) {
  if (game->GetBoardView().GetPlayer()->GetNumberOfRunningActions() > 0) return;
  static constexpr char kLetters[] = {'r', 'd', 'l', 'u'};
  for (int tries = 0; tries < 4; ++tries, ++*turn) {
    if (game->PlayerAction(kLetters[*turn % 4], false)) return;
  }
  game->OnClick_Init();
}

void BM_SceneFrameHeadless(benchmark::State& state) {
  GameScene* game = OpenLargestStage();
  tev::Director* director = tev::Director::GetInstance();
  int turn = 0;
  for (auto _ : state) {
    KeepWalking(game, &turn);
    director->Step(1.0f / 60);
  }
  director->Reset();
}
BENCHMARK(BM_SceneFrameHeadless)->Unit(benchmark::kMillisecond);

void BM_SceneFrameOffscreen(benchmark::State& state) {
  GameScene* game = OpenLargestStage();
  tev::Director* director = tev::Director::GetInstance();
  std::unique_ptr<tev::SoftwareRenderer> renderer = tev::SoftwareRenderer::Create(720, 1280);
  director->SetRenderer(renderer.get());
  int turn = 0;
  for (auto _ : state) {
    KeepWalking(game, &turn);
    director->Step(1.0f / 60);
  }
  state.counters["draw_calls"] = renderer->GetDrawCallCount();
  director->SetRenderer(nullptr);
  director->Reset();
}
BENCHMARK(BM_SceneFrameOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
