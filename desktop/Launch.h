// What the program shows first. The game's start-up (its application delegate, which loads
// the player state and runs the first scene) plugs in through SetGameLauncher; a program
// without it runs an empty scene. --gallery opens the sprite-sheet gallery instead of either.
#pragma once

#include <functional>

#include "desktop/Flags.h"

namespace tev::desktop {

// Called once, after the director, the file folders and the drawing surface are set up; it
// runs the first scene itself.
using GameLauncher = std::function<void(const Options& options)>;
void SetGameLauncher(GameLauncher launcher);

void LaunchFirstScene(const Options& options);

// The application's life events as the window reports them: minimised (to the background)
// and restored (back to the foreground). The game's start-up listens; nothing else does.
using LifeEventHandler = std::function<void(bool foreground)>;
void SetLifeEventHandler(LifeEventHandler handler);
void NotifyLifeEvent(bool foreground);

// The player's request for a head-to-head match (the M key), which the host's game service
// answers; nothing happens without a handler.
using MatchRequestHandler = std::function<void()>;
void SetMatchRequestHandler(MatchRequestHandler handler);
void RequestMatch();

// Whether the arrow keys steer the game now (its game scene takes them, no popup over it):
// then an arrow held down repeats every `repeatSeconds`, as the on-screen pad steps. Otherwise,
// and without a test, arrows move the focus over the buttons.
using SteeringTest = std::function<bool()>;
void SetSteering(SteeringTest test, double repeatSeconds);
bool ArrowsSteer();
double GetArrowRepeatSeconds();

}  // namespace tev::desktop
