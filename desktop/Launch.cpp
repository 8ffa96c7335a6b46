/*
 * Connects the window's side of the program to the game and its host through replaceable
 * callbacks, and picks the first scene. Each callback lives in a function-local static, built on
 * first use, so a setter works even when called during static initialisation.
 */
#include "desktop/Launch.h"

#include "desktop/Gallery.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/Log.h"

namespace tev::desktop {

namespace {

GameLauncher& Launcher() {
  static GameLauncher launcher;
  return launcher;
}

LifeEventHandler& LifeEvents() {
  static LifeEventHandler handler;
  return handler;
}

MatchRequestHandler& MatchRequests() {
  static MatchRequestHandler handler;
  return handler;
}

}  // namespace

void SetMatchRequestHandler(MatchRequestHandler handler) {
  MatchRequests() = std::move(handler);
}

void RequestMatch() {
  // Calling an empty std::function would throw, hence the test first.
  if (MatchRequests()) MatchRequests()();
}

void SetLifeEventHandler(LifeEventHandler handler) {
  LifeEvents() = std::move(handler);
}

void NotifyLifeEvent(bool foreground) {
  if (LifeEvents()) LifeEvents()(foreground);
}

void SetGameLauncher(GameLauncher launcher) {
  Launcher() = std::move(launcher);
}

void LaunchFirstScene(const Options& options) {
  Director* director = Director::GetInstance();
  // The gallery wins even when a launcher is set, so the game's start-up is not run then.
  if (options.gallery) {
    director->RunWithScene(CreateGalleryScene());
  } else if (Launcher()) {
    Launcher()(options);
  } else {
    Log("tevalon: the game's start-up is not linked in; an empty scene runs");
    director->RunWithScene(Scene::Create());
  }
}

}  // namespace tev::desktop
