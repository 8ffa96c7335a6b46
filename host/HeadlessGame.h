// The game without a window, for hosts that are not the phone (a Java VM through the driver
// class, tools): started on an assets and a writable folder, stepped frame by frame at the
// frame interval, fed touches and keys in design units. Nothing is drawn.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/events/EventDispatcher.h"

namespace tev::host {

// Sets the folders and runs the application's start-up (splash, then the first scene); false
// when the game already runs (the folders are not changed then).
bool StartHeadlessGame(const std::string& assets, const std::string& writable);
// Steps of 1/60 s; nothing before the start or after the end.
void StepHeadlessGame(int frames);
void InjectTouch(TouchPhase phase, int id, Vec2 location);
// Keys by the engine's names ("Back", "Up", "A"); false for a name it does not know.
bool InjectKey(const std::string& name, bool pressed);
// Every scene leaves; a later start begins again.
void EndHeadlessGame();

}  // namespace tev::host
