/*
 * Runs the game through the director and the application delegate without a window. g_running
 * guards the order of calls: frames, touches and keys have no effect until StartHeadlessGame has
 * succeeded, and EndHeadlessGame resets the director so that another start is possible.
 */
#include "host/HeadlessGame.h"

#include "app/AppDelegate.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace tev::host {

namespace {

bool g_running = false;

}  // namespace

bool StartHeadlessGame(const std::string& assets, const std::string& writable) {
  if (g_running) {
    Log("HeadlessGame : already running");
    return false;
  }
  // The host runs the frames on the thread that starts the game; calls from others wait.
  Director::GetInstance()->GetFrameThread().Bind();
  FileUtils::SetAssetsRoot(assets);
  FileUtils::SetWritablePath(writable);
  // Headless: the surface is the design area itself.
  Director::GetInstance()->SetFrameSize(
      Size(AppDelegate::kDesignWidth, AppDelegate::kDesignHeight));
  AppDelegate().ApplicationDidFinishLaunching();
  g_running = true;
  return true;
}

void StepHeadlessGame(int frames) {
  // A count of zero or less does nothing.
  if (g_running && frames > 0) Director::GetInstance()->StepFrames(frames);
}

void InjectTouch(TouchPhase phase, int id, Vec2 location) {
  if (g_running) Director::GetInstance()->GetEventDispatcher()->DispatchTouch(phase, id, location);
}

bool InjectKey(const std::string& name, bool pressed) {
  // The name is looked up first, so the result tells only whether the key is known. A known key
  // returns true even when no game runs and nothing is dispatched.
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
