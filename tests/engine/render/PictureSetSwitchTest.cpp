// A running game moved to the finer picture set and back: the frames it holds keep their names
// and design sizes and show the new pictures once the renderer has them ready, and nothing holds
// the old pictures afterwards. A set that is broken somewhere keeps what it showed there.
#include "engine/render/PictureSetSwitch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/base/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonCache.h"
#include "tests/engine/render/RenderFixture.h"

namespace tev {
namespace {

const std::string kAssets = std::string(TEVALON_BINARY_DIR) + "/assets/";

// A window's renderer as the switch sees it: it drew the pictures it is told of, and has a
// prepared picture ready once `ready` is set.
class WindowLikeRenderer : public Renderer {
 public:
  void BeginFrame(Color4B) override {}
  void EndFrame() override {}
  void DrawTriangles(const Texture* texture, const Vertex*, int, const uint16_t*, int) override {
    if (texture == nullptr) return;
    drawn.insert(texture->GetId());
    lastScale = texture->GetScale();
  }
  void PushClipRect(const Rect&) override {}
  void PopClipRect() override {}
  bool WasDrawnLately(const Texture& texture) const override {
    return drawn.count(texture.GetId()) != 0;
  }
  bool Prepare(const Texture& texture) override {
    prepared.insert(texture.GetId());
    return ready;
  }
  std::set<uint64_t> drawn, prepared;
  float lastScale = 0;
  bool ready = false;
};

class PictureSetSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kAssets + "2x/pList/02_common.plist")) {
      GTEST_SKIP() << "no finer set under " << kAssets;
    }
    root_ = FileUtils::GetAssetsRoot();
    FileUtils::SetAssetsRoot(kAssets);
    Reset();
  }
  void TearDown() override {
    if (root_.empty()) return;
    Reset();
    FileUtils::SetAssetsRoot(root_);
  }
  static void Reset() {
    FileUtils::SetScaledAssets("", 1.0f);
    Director::GetInstance()->Reset();
    SpriteFrameCache::GetInstance().RemoveAll();
    TextureCache::GetInstance().RemoveAll();
  }
  // Steps a switch until it is done, as a window would once a frame.
  static int StepsToSwitch(PictureSetSwitch& change, Renderer& renderer) {
    int steps = 1;
    while (!change.Step(renderer) && steps < 1000) ++steps;
    return steps;
  }

  std::string root_;
};

TEST_F(PictureSetSwitchTest, FramesShowTheFinerPicturesInPlaceOnceTheyAreReadyAndTheOldOnesGo) {
  SpriteFrameCache& frames = SpriteFrameCache::GetInstance();
  ASSERT_TRUE(frames.AddSpriteFramesWithFile("pList/02_common.plist"));
  const std::string name = frames.GetFrameNames("pList/02_common.plist").front();
  Sprite* sprite = Sprite::CreateWithSpriteFrameName(name);
  Sprite* logo = Sprite::Create("etc/logo.png");
  Label* label = Label::CreateWithBMFont("fonts/num.fnt", "1234");
  Label* text = Label::CreateWithSystemFont("Play", "", 30);
  const auto skeleton = SkeletonCache::GetInstance().Get("spine/kalvex.json", "spine/kalvex.atlas");
  ASSERT_NE(skeleton, nullptr);

  SpriteFrame* frame = sprite->GetSpriteFrame();
  const Size design = frame->GetOriginalSize();
  const Size labelSize = label->GetContentSize();
  std::weak_ptr<Texture> oldSheet = frame->GetTexture();
  std::weak_ptr<Texture> oldLogo = logo->GetSpriteFrame()->GetTexture();
  std::weak_ptr<Texture> oldFontPage = BitmapFont::Load("fonts/num.fnt")->GetPage(0)->GetTexture();
  std::weak_ptr<Texture> oldSkeletonPage = skeleton->page;
  EXPECT_EQ(frame->GetTexture()->GetScale(), 1.0f);

  // The window drew the sheet and the logo; the font and the skeleton not lately.
  WindowLikeRenderer window;
  window.drawn = {oldSheet.lock()->GetId(), oldLogo.lock()->GetId()};
  PictureSetSwitch change("2x/", 2.0f);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(change.Step(window));
  EXPECT_EQ(frame->GetTexture(), oldSheet.lock());  // the old pictures show meanwhile
  EXPECT_EQ(window.prepared.size(), 2u);            // the new copies of those drawn
  window.ready = true;
  EXPECT_TRUE(change.Step(window));

  // The same frame objects, their names and sizes, with the prepared finer pictures.
  EXPECT_EQ(frames.GetSpriteFrameByName(name).Get(), frame);
  EXPECT_EQ(sprite->GetSpriteFrame(), frame);
  EXPECT_EQ(frame->GetName(), name);
  EXPECT_EQ(frame->GetOriginalSize(), design);
  EXPECT_EQ(sprite->GetContentSize(), design);
  EXPECT_EQ(frame->GetTexture()->GetScale(), 2.0f);
  EXPECT_NE(frame->GetTexture()->GetSourcePath().find("/2x/pList/"), std::string::npos);
  EXPECT_EQ(window.prepared.count(frame->GetTexture()->GetId()), 1u);
  EXPECT_EQ(logo->GetSpriteFrame()->GetTexture()->GetScale(), 2.0f);
  EXPECT_EQ(logo->GetContentSize(), Size(520, 320));
  EXPECT_EQ(skeleton->page->GetScale(), 2.0f);

  // Labels lay out anew at their next draw: with their font's finer pages, or their text drawn
  // at the finer scale.
  label->Draw(window, AffineTransform::Identity());
  EXPECT_EQ(window.lastScale, 2.0f);
  EXPECT_NEAR(label->GetContentSize().width, labelSize.width, 3.0f);
  EXPECT_EQ(label->GetContentSize().height, labelSize.height);
  text->Draw(window, AffineTransform::Identity());
  EXPECT_EQ(window.lastScale, 2.0f);

  // Nothing holds the plain pictures any more: a window's copies of them go.
  EXPECT_TRUE(oldSheet.expired());
  EXPECT_TRUE(oldLogo.expired());
  EXPECT_TRUE(oldFontPage.expired());
  EXPECT_TRUE(oldSkeletonPage.expired());

  // And back: with nothing drawn lately, at once.
  WindowLikeRenderer memory;
  PictureSetSwitch back("", 1.0f);
  EXPECT_TRUE(back.Step(memory));
  EXPECT_EQ(frame->GetTexture()->GetScale(), 1.0f);
  EXPECT_EQ(frame->GetOriginalSize(), design);
  EXPECT_EQ(logo->GetSpriteFrame()->GetTexture()->GetScale(), 1.0f);
  EXPECT_EQ(skeleton->page->GetScale(), 1.0f);
}

TEST_F(PictureSetSwitchTest, ARendererThatNeverGetsReadyStillSwitchesWithinASecond) {
  ASSERT_TRUE(SpriteFrameCache::GetInstance().AddSpriteFramesWithFile("pList/02_common.plist"));
  WindowLikeRenderer window;
  window.drawn.insert(TextureCache::GetInstance().Find("pList/02_common.png")->GetId());
  PictureSetSwitch change("2x/", 2.0f);
  EXPECT_EQ(StepsToSwitch(change, window), 60);
  EXPECT_EQ(TextureCache::GetInstance().Find("pList/02_common.png")->GetScale(), 2.0f);
}

// A disabled button shows a grey look made of its sheet, not the sheet: the sheet's new picture is
// readied all the same, for the look to be made again from it.
TEST_F(PictureSetSwitchTest, ASheetShownOnlyInGreyLooksIsReadiedToo) {
  SpriteFrameCache& frames = SpriteFrameCache::GetInstance();
  ASSERT_TRUE(frames.AddSpriteFramesWithFile("pList/02_common.plist"));
  const SpriteFramePtr frame =
      frames.GetSpriteFrameByName(frames.GetFrameNames("pList/02_common.plist").front());
  WindowLikeRenderer window;
  const SpriteFramePtr grey = TextureCache::GetInstance().GetGreyFrame(frame, window);
  ASSERT_NE(grey->GetTexture(), frame->GetTexture());
  window.drawn = {grey->GetTexture()->GetId()};
  window.ready = true;

  PictureSetSwitch change("2x/", 2.0f);
  EXPECT_TRUE(change.Step(window));
  EXPECT_EQ(window.prepared, std::set<uint64_t>{frame->GetTexture()->GetId()});
}

// A sheet whose finer plist lists frames outside its image, and a loose picture whose finer file
// is no image: both keep what they showed, and say so.
TEST_F(PictureSetSwitchTest, WhatTheNewSetHasBrokenKeepsTheOldPictures) {
  const std::string folder = FileUtils::GetWritablePath() + "broken_finer_set/";
  const auto plist = [](int side) {
    const std::string rect = "{{0,0},{" + std::to_string(side) + "," + std::to_string(side) + "}}";
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
           "<key>a.webp</key><dict><key>frame</key><string>" +
           rect +
           "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
           "<key>sourceSize</key><string>{4,4}</string></dict></dict><key>metadata</key><dict>"
           "<key>format</key><integer>2</integer><key>textureFileName</key><string>s.png"
           "</string></dict></dict></plist>";
  };
  FileUtils::WriteText(folder + "pList/s.plist", plist(4));
  FileUtils::WriteText(folder + "2x/pList/s.plist", plist(32));  // outside its 16-pixel page
  FileUtils::WriteText(folder + "2x/etc/pic.png", "not a picture");
  std::filesystem::create_directories(folder + "etc");
  const auto grey = [](int, int) { return testing::kWhite; };
  testing::WritePng(folder + "pList/s.png", 8, 8, grey);
  testing::WritePng(folder + "2x/pList/s.png", 16, 16, grey);
  testing::WritePng(folder + "etc/pic.png", 4, 4, grey);
  FileUtils::SetAssetsRoot(folder);

  ASSERT_TRUE(SpriteFrameCache::GetInstance().AddSpriteFramesWithFile("pList/s.plist"));
  Sprite* sprite = Sprite::CreateWithSpriteFrameName("a.webp");
  Sprite* picture = Sprite::Create("etc/pic.png");
  LogCapture log;
  WindowLikeRenderer window;
  PictureSetSwitch change("2x/", 2.0f);
  EXPECT_TRUE(change.Step(window));
  EXPECT_EQ(sprite->GetSpriteFrame()->GetTexture()->GetScale(), 1.0f);
  EXPECT_EQ(sprite->GetSpriteFrame()->GetRect(), Rect(0, 0, 4, 4));
  EXPECT_EQ(picture->GetSpriteFrame()->GetTexture()->GetScale(), 1.0f);
  EXPECT_TRUE(log.Contains("pList/s.plist keeps the pictures it showed"));
  EXPECT_TRUE(log.Contains("2x/etc/pic.png; the one shown stays"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tev
