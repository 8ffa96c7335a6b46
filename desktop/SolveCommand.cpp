/*
 * Plays a stored solution by feeding it to the event dispatcher as key presses. The running scene
 * gives the stage number, the stage's map file gives the move letters, and each letter becomes an
 * arrow key followed by a run of frames. A request to stop during those frames ends the script
 * without an error.
 */
#include "desktop/SolveCommand.h"

#include <cctype>

#include "desktop/Flags.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "scene/GameScene.h"
#include "state/FileManager.h"

namespace tev::desktop {

namespace {

GameScene* RunningGameScene() {
  Scene* scene = Director::GetInstance()->GetRunningScene();
  if (scene == nullptr) return nullptr;
  // Only the direct children of the running scene are searched, and the first match wins; a game
  // scene nested deeper is not found.
  for (Node* child : scene->GetChildren()) {
    if (auto* game = dynamic_cast<GameScene*>(child)) return game;
  }
  return nullptr;
}

// Upper and lower case give the same key. Any letter other than the four directions gives None,
// which the caller reports as an error.
KeyCode KeyOfMove(char move) {
  switch (std::tolower(static_cast<unsigned char>(move))) {
    case 'u':
      return KeyCode::Up;
    case 'd':
      return KeyCode::Down;
    case 'l':
      return KeyCode::Left;
    case 'r':
      return KeyCode::Right;
    default:
      return KeyCode::None;
  }
}

}  // namespace

bool RunSolveCommand(ScriptRunner& runner, const std::vector<std::string>& args,
                     std::string* error) {
  const auto frames = ParseInteger(args[0]);
  if (!frames || *frames < 1) {
    *error = "FRAMES must be a whole number of at least 1";
    return false;
  }
  const GameScene* game = RunningGameScene();
  if (game == nullptr) {
    *error = "no game scene is running";
    return false;
  }
  const auto map = FileManager::GetInstance()->ReadMapFile(game->GetStage());
  if (map == nullptr) {
    *error = "stage " + std::to_string(game->GetStage()) + " has no map file";
    return false;
  }
  // Letters are checked as they are reached, so the moves before an unplayable one have already
  // been pressed when the command fails.
  for (char move : map->solution) {
    const KeyCode key = KeyOfMove(move);
    if (key == KeyCode::None) {
      *error = "the solution of stage " + std::to_string(game->GetStage()) +
               " uses an item, which keys cannot play";
      return false;
    }
    Director::GetInstance()->GetEventDispatcher()->PressKey(key);
    if (!runner.RunFrames(*frames)) {
      runner.Stop();
      return true;
    }
  }
  return true;
}

}  // namespace tev::desktop
