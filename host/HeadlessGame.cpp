#include "host/HeadlessGame.h"

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "state/MainManager.h"

namespace tev::host {

namespace {

constexpr float kDesignWidth = 720;
constexpr float kDesignHeight = 1280;
constexpr double kFrameInterval = 1.0 / 60.0;

bool g_running = false;

}  // namespace

bool StartHeadlessGame(const std::string& assets, const std::string& writable) {
  if (g_running) {
    Log("HeadlessGame : already running");
    return false;
  }
  FileUtils::SetAssetsRoot(assets);
  FileUtils::SetWritablePath(writable);
  Director* director = Director::GetInstance();
  director->SetDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::ExactFit);
  director->SetAnimationInterval(kFrameInterval);
  MainManager::GetInstance()->Init();
  director->RunWithScene(Scene::Create());
  g_running = true;
  return true;
}

void StepHeadlessGame(int frames) {
  if (g_running && frames > 0) Director::GetInstance()->StepFrames(frames);
}

void InjectTouch(TouchPhase phase, int id, Vec2 location) {
  if (g_running) Director::GetInstance()->GetEventDispatcher()->DispatchTouch(phase, id, location);
}

bool InjectKey(const std::string& name, bool pressed) {
  const KeyCode key = KeyFromName(name.c_str());
  if (key == KeyCode::None) return false;
  if (g_running) Director::GetInstance()->GetEventDispatcher()->DispatchKey(key, pressed);
  return true;
}

void EndHeadlessGame() {
  if (!g_running) return;
  Director::GetInstance()->Reset();
  g_running = false;
}

}  // namespace tev::host
