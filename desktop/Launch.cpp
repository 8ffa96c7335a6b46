/*
 * Holds the hooks through which the game and its host plug into the desktop program, and picks the
 * first scene; setting a hook replaces the one before it.
 */
#include "desktop/Launch.h"

#include "desktop/Gallery.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/Log.h"

namespace tev::desktop {

namespace {

// Like the other hooks, a static inside a function: it is built on first use, so a static
// initialiser elsewhere can set it whatever the order.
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

struct Steering {
  SteeringTest test;
  double repeatSeconds = 0.3;
};

Steering& CurrentSteering() {
  static Steering steering;
  return steering;
}

}  // namespace

void SetSteering(SteeringTest test, double repeatSeconds) {
  CurrentSteering() = {std::move(test), repeatSeconds};
}

bool ArrowsSteer() {
  // The test runs anew on each call, so the answer can change within a frame. Calling an empty
  // std::function would throw, hence the first check.
  return CurrentSteering().test && CurrentSteering().test();
}

double GetArrowRepeatSeconds() {
  return CurrentSteering().repeatSeconds;
}

void SetMatchRequestHandler(MatchRequestHandler handler) {
  MatchRequests() = std::move(handler);
}

void RequestMatch() {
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
  // The gallery wins even when a launcher is set. A launcher must run its scene itself, as nothing
  // is run after it.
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
