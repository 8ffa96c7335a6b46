// The pictures a scene's popups draw are got ready while the scene shows, and kept, without a
// fade ever waiting for them.
#include <gtest/gtest.h>

#include <map>

#include "engine/base/TransitionFade.h"
#include "tests/engine/render/RenderFixture.h"

namespace tev::testing {
namespace {

// A window whose uploads never finish, counting what it is asked to get ready and when.
class SlowWindow : public Renderer {
 public:
  void BeginFrame(Color4B) override { ++frame; }
  void EndFrame() override {}
  void DrawTriangles(const Texture*, const Vertex*, int, const uint16_t*, int) override {}
  void PushClipRect(const Rect&) override {}
  void PopClipRect() override {}
  bool Prepare(const Texture&) override { return false; }
  void PrepareLater(const Texture& texture) override {
    const std::string& path = texture.GetSourcePath();
    if (firstAsked.count(path) == 0) firstAsked[path] = frame;
    if (lastAsked[path] != frame) ++framesAsked[path];
    lastAsked[path] = frame;
  }
  int frame = 0;
  std::map<std::string, int> firstAsked, lastAsked, framesAsked;
};

class KeptPicturesTest : public RenderTest {};

TEST_F(KeptPicturesTest, APopupsPicturesAreAskedForFromTheFadeOnAndNeverHoldIt) {
  WritePng(Path("popup.png"), 4, 4, [](int, int) { return kRed; });
  WritePng(Path("effect.png"), 2, 2, [](int, int) { return kBlue; });
  SlowWindow window;
  Director* director = Director::GetInstance();
  director->SetRenderer(&window);
  Scene* next = Scene::Create();
  // Named twice, or by a missing file: asked for every frame, the missing one never.
  next->SetPicturesKeptReady(
      {Path("popup.png"), Path("effect.png"), Path("popup.png"), Path("absent.png")});
  director->ReplaceScene(TransitionFade::Create(0.2f, next));
  director->StepFrames(5);
  EXPECT_FALSE(next->IsRunning());
  director->StepFrames(1);
  EXPECT_TRUE(next->IsRunning());  // swapped at half time: nothing it keeps held the colour
  director->StepFrames(14);
  EXPECT_EQ(window.firstAsked[Path("popup.png")], 1);    // from the fade's first frame
  EXPECT_EQ(window.framesAsked[Path("popup.png")], 20);  // every frame: kept while it shows
  EXPECT_EQ(window.framesAsked[Path("effect.png")], 20);
  EXPECT_EQ(window.framesAsked.size(), 2u);
  director->SetRenderer(nullptr);
}

}  // namespace
}  // namespace tev::testing
