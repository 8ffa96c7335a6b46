/*
 * Runs the game scene against recorders and small maps with known solutions. An environment set up
 * once per test run builds an assets folder that mixes links to the generated assets with the test
 * maps; each test's SetUp then resets the director, initialises the player state and seeds the
 * random numbers. Open comes first in a test, because helpers such as StepUntilIdle and CellCentre
 * work on the scene_ it keeps. Touches and keys go through the director's dispatcher, and results
 * are read from the node tree and the recorded sounds.
 */
#include "tests/support/SceneFixture.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "state/MainManager.h"
#include "tests/support/HostMethods.h"
#include "tests/support/WritableFolder.h"

namespace fs = std::filesystem;

namespace {

// In a solution a capital is a push and a small letter a plain step. In the room map U pushes the
// upper box onto its goal, ddrrd walks round to the left of the other box, and R pushes that one
// home.
const std::vector<TestMap>& TestMaps() {
  static const std::vector<TestMap> maps = {
      {kLineMap, {"#####", "#@$.#", "#   #", "#####"}, "R"},
      {kRoomMap,
       {"##########", "#        #", "#  .     #", "#  $     #", "#  @     #", "#        #",
        "#     $. #", "##########"},
       "UddrrdR"},
      {kLongMap,
       {"########################", "#@                   $.#", "########################"},
       "rrrrrrrrrrrrrrrrrrrR"},
  };
  return maps;
}

// The rows ### and #.# become "###","#.#". Nothing is escaped, so a row must not hold quotes or
// backslashes.
std::string JsonRows(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += (text.empty() ? "\"" : ",\"") + row + "\"";
  return text;
}

// The generated assets with the test maps, and stage 1, in a folder of this process's own.
class AssetsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const fs::path generated = fs::path(TEVALON_BINARY_DIR) / "assets";
    folder_ = fs::temp_directory_path() / ("tevalon-scene-assets-" + std::to_string(getpid()));
    // Links left by an earlier process with the same number would make the creation of the new
    // ones fail.
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "mapData");
    for (const auto& entry : fs::directory_iterator(generated)) {
      // mapData has to be a real folder here: if it were linked, the test maps would be written
      // into the generated assets.
      if (entry.path().filename() != "mapData") {
        fs::create_symlink(entry.path(), folder_ / entry.path().filename());
      }
    }
    // Stage 1 is the only generated stage in the folder; the other maps in it are written below.
    fs::create_symlink(generated / "mapData" / "mapData1.json",
                       folder_ / "mapData" / "mapData1.json");
    for (const TestMap& map : TestMaps()) {
      std::ofstream(folder_ / "mapData" / ("mapData" + std::to_string(map.number) + ".json"))
          << "{\"map\":[" << JsonRows(map.rows) << "],\"solution\":\"" << map.solution << "\"}";
    }
    // The text ends in the middle of the array, so it is not valid JSON.
    std::ofstream(folder_ / "mapData" / ("mapData" + std::to_string(kBrokenMap) + ".json"))
        << "{\"map\":[\"#####\",";
    tev::FileUtils::SetAssetsRoot(folder_.string() + "/");
  }
  // Removes the links themselves, not the assets they point to.
  void TearDown() override { fs::remove_all(folder_); }

 private:
  fs::path folder_;
};

// This initialiser registers the environment before main runs, as googletest needs it before
// RUN_ALL_TESTS. Googletest takes ownership, so nothing here deletes it.
const auto* const kAssets = ::testing::AddGlobalTestEnvironment(new AssetsEnvironment);

}  // namespace

void SceneTest::SetUp() {
  UseFreshWritableFolder();

  tev::SetAudioPlayer(&audio_);
  DeclareHostMessageMethods(host_);
  tev::JavaCall::SetBackend(&host_);

  tev::Director* director = tev::Director::GetInstance();
  director->Reset();
  // Design and frame size are equal, so one frame pixel is one design unit.
  director->SetDesignResolutionSize(720, 1280, tev::ResolutionPolicy::ExactFit);
  director->SetFrameSize({720, 1280});
  MainManager::GetInstance()->Init();
  // Seeded after Init, so numbers drawn there cannot shift the sequence a test sees.
  tev::SeedRandom(7);
  audio_.Clear();
  host_.ClearCalls();
}

void SceneTest::TearDown() {
  tev::Director::GetInstance()->Reset();
  tev::JavaCall::SetBackend(nullptr);
  tev::SetAudioPlayer(nullptr);
}

GameScene* SceneTest::Open(int stage, GameMode mode, const std::string& info) {
  tev::Scene* scene = GameScene::createScene(mode, stage, 0, 10, info);
  // createScene returns the outer scene; the GameScene is its first child.
  scene_ = static_cast<GameScene*>(scene->GetChildren().front());
  tev::Director::GetInstance()->RunWithScene(scene);
  Step();
  return scene_;
}

void SceneTest::Step(int frames) {
  tev::Director::GetInstance()->StepFrames(frames);
}

void SceneTest::StepUntilIdle(int limit) {
  // Stops after `limit` frames without reporting a failure, so a test checks the outcome itself.
  for (int i = 0; i < limit && scene_->GetBoardView().GetPlayer()->GetNumberOfRunningActions() > 0;
       ++i)
    Step();
}

void SceneTest::Touch(tev::TouchPhase phase, tev::Vec2 location, int id) {
  tev::Director::GetInstance()->GetEventDispatcher()->DispatchTouch(phase, id, location);
}

void SceneTest::Tap(tev::Vec2 location) {
  tev::Director::GetInstance()->GetEventDispatcher()->Tap(location);
}

void SceneTest::PressKey(tev::KeyCode key) {
  tev::Director::GetInstance()->GetEventDispatcher()->PressKey(key);
}

tev::Vec2 SceneTest::CentreOf(const tev::Node* node) {
  const tev::Size size = node->GetContentSize();
  return node->ConvertToWorldSpace({size.width / 2, size.height / 2});
}

tev::Vec2 SceneTest::CellCentre(Cell cell) const {
  // Block positions are in the effect layer's space, so that layer does the change to world space.
  return scene_->GetBoardView().GetEffectLayer()->ConvertToWorldSpace(scene_->GetBlockPos(cell));
}

// Leaves scene_ as it is, so once the game has changed scenes a test works with the returned
// pointer.
GameScene* SceneTest::RunningGameScene() {
  tev::Scene* scene = tev::Director::GetInstance()->GetRunningScene();
  if (scene == nullptr || scene->GetChildrenCount() == 0) return nullptr;
  return dynamic_cast<GameScene*>(scene->GetChildren().front());
}

int SceneTest::CountPopups(const std::string& name) const {
  int count = 0;
  // Popups are siblings of the game scene, hence the search from its parent. A child whose name
  // and kind both match still counts once.
  for (const tev::Node* child : scene_->GetParent()->GetChildren()) {
    if (child->GetName() == name || std::string(child->GetKind()) == name) ++count;
  }
  return count;
}

bool SceneTest::ShowsText(const tev::Node* node, const std::string& text) {
  if (std::string(node->GetKind()) == "Label" &&
      static_cast<const tev::Label*>(node)->GetString() == text) {
    return true;
  }
  for (const tev::Node* child : node->GetChildren()) {
    if (ShowsText(child, text)) return true;
  }
  return false;
}

int SceneTest::CountEffect(const std::string& name) const {
  int count = 0;
  for (const tev::Node* child : scene_->GetBoardView().GetEffectLayer()->GetChildren()) {
    // Looks at the animation on track 0 of effects still in the layer; removed ones are not
    // counted.
    if (std::string(child->GetKind()) == "SkeletonAnimation" &&
        static_cast<const tev::SkeletonAnimation*>(child)->GetAnimationName(0) == name) {
      ++count;
    }
  }
  return count;
}

int SceneTest::CountEffectSound(const std::string& name) const {
  int count = 0;
  for (const auto& sound : audio_.Sounds()) {
    // For "audio/ogg/eff/snd05.ogg" the slash is at 13 and the dot at 19, so the 5 characters from
    // 14 on give "snd05".
    const size_t slash = sound.path.rfind('/');
    const size_t dot = sound.path.rfind('.');
    if (sound.path.find("/eff/") != std::string::npos && slash != std::string::npos &&
        dot != std::string::npos && sound.path.substr(slash + 1, dot - slash - 1) == name) {
      ++count;
    }
  }
  return count;
}
