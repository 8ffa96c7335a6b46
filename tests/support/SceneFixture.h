// A game scene on a fresh player, driven frame by frame through the headless director with
// injected touches and keys. The assets are the generated ones, with the test's own small
// maps in place of the stage files (stage 1 stays).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/JavaCall.h"
#include "engine/platform/Log.h"
#include "scene/GameScene.h"

// Maps written for the tests, by map number. Rows top first, as in a map file.
struct TestMap {
  int number;
  std::vector<std::string> rows;
  std::string solution;
};

// 5 wide, 4 high: worker at (1,1), a box at (2,1), its goal at (3,1).
constexpr int kLineMap = 2001;
// An open room, walls all round: worker at (3,4), boxes at (3,3) and (6,6), goals at (3,2)
// and (7,6).
constexpr int kRoomMap = 2002;
// A 20-move solution: the worker walks 19 cells and pushes the box onto its goal.
constexpr int kLongMap = 2003;
// A stage file that is there but is not JSON; it follows kLongMap.
constexpr int kBrokenMap = 2004;

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens a game scene of `stage` as the running scene and steps one frame.
  GameScene* Open(int stage, GameMode mode = GAME_MODE_NORMAL, const std::string& info = "");
  void Step(int frames = 1);
  // Steps until the worker stands still (at most `limit` frames).
  void StepUntilIdle(int limit = 600);

  void Touch(tev::TouchPhase phase, tev::Vec2 location, int id = 0);
  void Tap(tev::Vec2 location);
  void PressKey(tev::KeyCode key);

  // World position of a node's centre.
  static tev::Vec2 CentreOf(const tev::Node* node);
  // World position of a board cell's centre.
  tev::Vec2 CellCentre(Cell cell) const;
  Cell WorkerCell() const { return GetTagCell(scene_->GetBoardView().GetPlayer()->GetTag()); }
  // The game scene the director runs now, or null (the main scene, or a fade).
  static GameScene* RunningGameScene();
  // Popups on the engine scene with this name.
  int CountPopups(const std::string& name) const;
  // Whether a label below `node` shows `text`.
  static bool ShowsText(const tev::Node* node, const std::string& text);
  // Skeleton effects playing `name` in the effect layer.
  int CountEffect(const std::string& name) const;
  // Plays of sound effect `name` ("1" button, "2" push, "3" walk, "4" bomb, "5" teleport).
  int CountEffectSound(const std::string& name) const;

  GameScene* scene_ = nullptr;
  tev::RecordingAudioPlayer audio_;
  tev::RecordingJavaBackend host_;
  tev::LogCapture log_;
};
