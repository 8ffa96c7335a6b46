/*
 * Builds a small running scene on the director and the player state, with sounds and host calls
 * caught by recorders. SetUp installs the recorders and the fixed clock before the scene runs;
 * tests then step frames, send taps or the back key, and read the recorders. Records pile up until
 * ClearRecords, so a test that checks a single action clears them first. The director is shared by
 * the whole process, which is why it is reset both before and after a test.
 */
#include "tests/support/PopupFixture.h"

#include <cmath>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/HostMethods.h"
#include "tests/support/WritableFolder.h"

namespace {
// 2020-01-01 12:00:00 UTC.
constexpr int64_t kNoon = 1577880000;

tev::EventDispatcher* Events() {
  return tev::Director::GetInstance()->GetEventDispatcher();
}

// The name of an effect from its packaged path ("audio/ogg/eff/1.ogg" -> "1"), or empty.
std::string SoundName(const std::string& path, const std::string& folder) {
  // With the folder "/eff/" a path below "/bgm/" gives an empty name, by which SoundsPlayed leaves
  // music out of the effects.
  const size_t at = path.find(folder);
  if (at == std::string::npos) return "";
  const std::string file = path.substr(at + folder.size());
  return file.substr(0, file.rfind('.'));
}
}  // namespace

void PopupTest::SetUp() {
  // The folder comes before Init further down, so that the player starts fresh and not from an
  // earlier test's files.
  UseFreshWritableFolder();
  tev::FileUtils::SetAssetsRoot(TEVALON_BINARY_DIR "/assets");
  tev::SetFixedClockMicroseconds(kNoon * 1000000);

  DeclareHostMessageMethods(host_);
  DeclareHostMethod(host_, HostProtocol::kShowInterstitial);
  tev::JavaCall::SetBackend(&host_);
  tev::SetAudioPlayer(&audio_);

  tev::Director::GetInstance()->Reset();
  ConnectHostReports();
  main_ = MainManager::GetInstance();
  main_->languageIndex = 1;  // plain pictures
  main_->Init();
  scene_ = tev::Scene::Create();
  screen_ = tev::Layer::Create();
  scene_->AddChild(screen_);
  tev::Director::GetInstance()->RunWithScene(scene_);
  // Drops what starting up recorded, so a test counts from zero.
  ClearRecords();
}

void PopupTest::TearDown() {
  // The scene goes while the recorders are still installed, since nodes may use them as they
  // leave. The pointers to this fixture's members are then withdrawn before the members die.
  tev::Director::GetInstance()->Reset();
  main_->languageIndex = 0;
  tev::SetAudioPlayer(nullptr);
  tev::JavaCall::SetBackend(nullptr);
  tev::UseRealClock();
}

void PopupTest::Step(int frames) {
  tev::Director::GetInstance()->StepFrames(frames);
}

void PopupTest::StepSeconds(float seconds) {
  // Rounds to the nearest frame: 0.51 s is 30.6 frames, so 31 are stepped.
  Step(static_cast<int>(std::lround(seconds * 60.0f)));
}

void PopupTest::Tap(tev::Vec2 world) {
  Events()->Tap(world);
}

void PopupTest::TapNode(const tev::Node* node) {
  const tev::Size size = node->GetContentSize();
  Tap(node->ConvertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
}

void PopupTest::PressBack() {
  Events()->PressKey(tev::KeyCode::Back);
}

std::vector<std::string> PopupTest::SoundsPlayed(const std::string& folder) const {
  std::vector<std::string> names;
  for (const auto& sound : audio_.Sounds()) {
    const std::string name = SoundName(sound.path, folder);
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

std::vector<std::string> PopupTest::Toasts() const {
  std::vector<std::string> texts;
  for (const auto& call : host_.CallsTo(HostProtocol::kSendText.name)) {
    // The three message forms share one name. The argument count drops the form with four numbers,
    // and the text check below drops the one with bytes.
    if (call.args.size() != 2) continue;
    const auto* code = std::get_if<int32_t>(&call.args[0]);
    const auto* text = std::get_if<std::string>(&call.args[1]);
    if (code != nullptr && *code == HostProtocol::kToastMessage && text != nullptr)
      texts.push_back(*text);
  }
  return texts;
}

size_t PopupTest::HostCallCount(const std::string& method) const {
  return host_.CallsTo(method).size();
}

void PopupTest::ClearRecords() {
  audio_.Clear();
  host_.ClearCalls();
}

std::vector<tev::Node*> PopupTest::FindNodes(tev::Node* root,
                                             const std::function<bool(tev::Node*)>& test) {
  std::vector<tev::Node*> found;
  if (test(root)) found.push_back(root);
  for (tev::Node* child : root->GetChildren()) {
    for (tev::Node* node : FindNodes(child, test)) found.push_back(node);
  }
  return found;
}

bool PopupTest::OpaqueUnder(const tev::Sprite* sprite, tev::Vec2 world) {
  const tev::SpriteFrame* frame = sprite->GetSpriteFrame();
  // A frame turned in its atlas would need its axes swapped, which the lookup below does not do,
  // so it counts as not opaque.
  if (frame == nullptr || frame->IsRotated()) return false;
  const tev::Vec2 at = sprite->ConvertToNodeSpace(world);
  const tev::Size size = sprite->GetContentSize();
  if (at.x < 0 || at.y < 0 || at.x >= size.width || at.y >= size.height) return false;
  const tev::Rect& rect = frame->GetRect();
  const int x = static_cast<int>(rect.origin.x + at.x);
  // Node space counts y upwards and the picture counts it downwards, hence the flip: for a frame
  // at (200, 300) that is 40 high, the node point (10, 5) reads pixel (210, 335).
  const int y = static_cast<int>(rect.origin.y + size.height - at.y);
  return frame->GetTexture()->GetPixel(x, y).a > 200;
}

std::vector<tev::Vec2> PopupTest::InnerPoints(const tev::Node* node, float inset) {
  const tev::Size size = node->GetContentSize();
  const float middle = size.height * 0.5f;
  // A box of 200 by 80 with inset 10 gives (10, 40), (190, 40) and (100, 40) before the change to
  // world space.
  return {node->ConvertToWorldSpace({inset, middle}),
          node->ConvertToWorldSpace({size.width - inset, middle}),
          node->ConvertToWorldSpace({size.width * 0.5f, middle})};
}

bool PopupTest::IsShown(const tev::Node* node) {
  for (; node != nullptr; node = node->GetParent()) {
    if (!node->IsVisible()) return false;
  }
  return true;
}
