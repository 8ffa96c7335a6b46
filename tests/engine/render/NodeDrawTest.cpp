// The drawing node kinds rendered offscreen and probed: colour layers, turned and flipped
// sprites, sheet frames, 9-slices, bitmap labels, clipping, the bar display and cascades.
#include <gtest/gtest.h>

#include "engine/base/LayerColor.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "tests/engine/render/RenderFixture.h"

namespace tev::testing {
namespace {

// Builds small scenes from pictures, sheets and fonts written on the spot, draws them in software
// and checks single pixels, sizes, frame names and log lines. A drawing test adds nodes to the
// shared scene, calls Render and then reads colours with At, which sees only the last render, so a
// changed node needs another Render before it is probed. Probe points are design units with y up,
// two to an output pixel. WriteSheet has to run before a test uses its frame names, because it
// registers them in the global SpriteFrameCache, which the fixture empties before each test.
class NodeDrawTest : public RenderTest {
 protected:
  // "quad.png": 16 x 16 quadrants. "sheet.png" + "sheet.plist": the same picture as frame
  // "upright.webp" at (0, 0) and stored turned clockwise as "turned.webp" at (16, 0).
  void WriteSheet() {
    WritePng(Path("quad.png"), 16, 16, [](int x, int y) { return Quadrant(x, y, 16); });
    // Both halves of the sheet must show the same picture once drawn. For the right half, sheet
    // pixel (16, 0) takes picture pixel (0, 15), which is blue, and (31, 0) takes (0, 0), which is
    // red, so the stored top row reads blue, red.
    WritePng(Path("sheet.png"), 32, 16, [](int x, int y) {
      if (x < 16) return Quadrant(x, y, 16);
      // Turned clockwise: sheet pixel (u, v) of the region holds picture pixel (v, 15 - u).
      return Quadrant(y, 15 - (x - 16), 16);
    });
    const auto frame = [](const char* name, const char* rect, bool rotated) {
      return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
             "</string><key>offset</key><string>{0,0}</string><key>rotated</key>" +
             (rotated ? "<true/>" : "<false/>") +
             "<key>sourceSize</key><string>{16,16}</string></dict>";
    };
    FileUtils::WriteText(
        Path("sheet.plist"),
        "<plist version=\"1.0\"><dict><key>frames</key><dict>" +
            frame("upright.webp", "{{0,0},{16,16}}", false) +
            frame("turned.webp", "{{16,0},{16,16}}", true) +
            "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
            "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>");
    // A fatal assertion returns only from this helper; the calling test carries on after it.
    ASSERT_TRUE(SpriteFrameCache::GetInstance().AddSpriteFramesWithFile(Path("sheet.plist")));
  }

  // `name` may be a picture's path or the name of a frame already in the cache. The result is used
  // without a null check, so Create has to return a sprite even for an unknown name.
  Sprite* AddSprite(const std::string& name, Vec2 at, float scale) {
    Sprite* sprite = Sprite::Create(name);
    sprite->SetPosition(at);
    sprite->SetScale(scale);
    scene_->AddChild(sprite);
    return sprite;
  }
};

// The position is the layer's lower-left corner: it covers x 100..300 and y 100..200. The two
// black probes lie 50 units past its right and top edges.
TEST_F(NodeDrawTest, ColourLayerFillsItsSize) {
  LayerColor* layer = LayerColor::Create({255, 182, 7, 255}, 200, 100);
  layer->SetPosition(100, 100);
  scene_->AddChild(layer);
  Render();
  EXPECT_EQ(At(150, 150), Color4B(255, 182, 7, 255));
  EXPECT_EQ(At(350, 150), kBlack);
  EXPECT_EQ(At(150, 250), kBlack);
}

// The sprite covers x 200..520 and y 480..800, so each corner probe, 100 units from the centre
// both ways, falls well inside one quadrant. A clockwise quarter turn carries the blue bottom-left
// to the top left and the white bottom-right to the bottom left. Upright and turned storage must
// give identical results.
TEST_F(NodeDrawTest, SpritesTurnFlipAndComeFromFilesOrSheetFrames) {
  WriteSheet();
  const struct {
    const char* what;
    std::string name;
    float rotation;
    bool flipX;
    Color4B topLeft, topRight, bottomLeft;
  } cases[] = {
      {"file", Path("quad.png"), 0, false, kRed, kGreen, kBlue},
      {"sheet frame", "upright.webp", 0, false, kRed, kGreen, kBlue},
      {"turned frame", "turned.webp", 0, false, kRed, kGreen, kBlue},
      {"rotated 90 clockwise", "upright.webp", 90, false, kBlue, kRed, kWhite},
      {"flipped", "turned.webp", 0, true, kGreen, kRed, kWhite},
  };
  for (const auto& c : cases) {
    // Without this the sprites would pile up in the same place, and one that failed to draw could
    // be hidden by the pixels of the one before.
    scene_->RemoveAllChildren();
    Sprite* sprite = AddSprite(c.name, {360, 640}, 20);  // 320 x 320 around the centre
    sprite->SetRotation(c.rotation);
    sprite->SetFlippedX(c.flipX);
    // Content size stays in unscaled picture units, whatever the scale, rotation or flip.
    EXPECT_EQ(sprite->GetContentSize(), Size(16, 16)) << c.what;
    Render();
    EXPECT_EQ(At(260, 740), c.topLeft) << c.what;
    EXPECT_EQ(At(460, 740), c.topRight) << c.what;
    EXPECT_EQ(At(260, 540), c.bottomLeft) << c.what;
    EXPECT_EQ(At(100, 640), kBlack) << c.what;
  }
}

TEST_F(NodeDrawTest, AnimationFramesKeepTheSizeAndNameTheFrameShown) {
  WriteSheet();
  Sprite* sprite = AddSprite("upright.webp", {360, 640}, 1);
  // The size differs from the 16 x 16 of both frames, so a reset by the animation frame would
  // show. SetSpriteFrame below does reset it.
  sprite->SetContentSize({101, 69});  // a resized flag
  sprite->SetAnimationFrame(
      SpriteFrameCache::GetInstance().GetSpriteFrameByName("turned.webp").Get());
  EXPECT_EQ(sprite->GetSpriteFrameName(), "turned.webp");
  EXPECT_EQ(sprite->GetContentSize(), Size(101, 69));
  sprite->SetSpriteFrame("upright.webp");
  EXPECT_EQ(sprite->GetContentSize(), Size(16, 16));
}

// Each written sheet lists a valid ok.webp ahead of the bad entry, so its absence shows that a
// sheet is taken whole or not at all. The cache starts empty here, so the name could come from
// nowhere else.
TEST_F(NodeDrawTest, BrokenSheetsAddNoFrames) {
  WritePng(Path("small.png"), 8, 8, [](int, int) { return kRed; });
  const auto sheet = [&](const std::string& file, const std::string& image, const char* rect) {
    FileUtils::WriteText(Path(file),
                         std::string("<plist><dict><key>frames</key><dict><key>ok.webp</key><dict>"
                                     "<key>frame</key><string>{{0,0},{4,4}}</string></dict>"
                                     "<key>bad.webp</key><dict><key>frame</key><string>") +
                             rect +
                             "</string></dict></dict><key>metadata</key><dict>"
                             "<key>textureFileName</key><string>" +
                             image + "</string></dict></dict></plist>");
  };
  sheet("outside.plist", "small.png", "{{6,6},{4,4}}");  // runs past the 8 x 8 image
  sheet("noimage.plist", "missing.png", "{{0,0},{4,4}}");
  SpriteFrameCache& cache = SpriteFrameCache::GetInstance();
  for (const char* file : {"outside.plist", "noimage.plist", "absent.plist"}) {
    // A fresh capture for each file, so that a line logged for an earlier sheet can't satisfy the
    // check.
    LogCapture log;
    EXPECT_FALSE(cache.AddSpriteFramesWithFile(Path(file))) << file;
    EXPECT_FALSE(log.Lines().empty()) << file;
    EXPECT_FALSE(cache.GetSpriteFrameByName("ok.webp")) << file;
  }
}

TEST_F(NodeDrawTest, SheetsLoadedInTheBackgroundArriveInOrderAtTheFirstLookup) {
  WriteSheet();
  SpriteFrameCache& cache = SpriteFrameCache::GetInstance();
  // WriteSheet has already loaded the sheet; without emptying the cache the lookups below would
  // succeed with no background load at all.
  cache.RemoveAll();
  // A later sheet with a frame of the same name replaces it, as loading them one by one does.
  FileUtils::WriteText(Path("second.plist"),
                       "<plist><dict><key>frames</key><dict><key>upright.webp</key><dict>"
                       "<key>frame</key><string>{{0,0},{8,8}}</string></dict></dict>"
                       "<key>metadata</key><dict><key>textureFileName</key><string>quad.png"
                       "</string></dict></dict></plist>");
  // Capturing starts before the load, so the message about the absent sheet is caught whenever it
  // is logged.
  LogCapture log;
  cache.AddSpriteFramesInBackground({Path("sheet.plist"), Path("absent.plist"),
                                     Path("second.plist")});
  // This lookup has to wait for the queued sheets. The 8 x 8 size shows that the second sheet was
  // applied after the first, whose frame was 16 x 16, and that the absent one between them stopped
  // nothing.
  const SpriteFramePtr upright = cache.GetSpriteFrameByName("upright.webp");
  ASSERT_TRUE(upright);
  EXPECT_EQ(upright->GetOriginalSize(), Size(8, 8));
  EXPECT_TRUE(cache.GetSpriteFrameByName("turned.webp"));
  // The names recorded for the first sheet still include upright.webp, though the frame itself now
  // comes from the second.
  EXPECT_EQ(cache.GetFrameNames(Path("sheet.plist")),
            (std::vector<std::string>{"upright.webp", "turned.webp"}));
  EXPECT_TRUE(log.Contains("absent.plist"));

  // Given up while still loading: nothing arrives later, nothing is left running.
  cache.RemoveAll();
  cache.AddSpriteFramesInBackground({Path("sheet.plist"), Path("second.plist")});
  cache.RemoveAll();
  EXPECT_FALSE(cache.GetSpriteFrameByName("turned.webp"));
}

// An unknown name still yields a usable sprite, with no frame and zero size, and rendering it
// leaves the background untouched.
TEST_F(NodeDrawTest, MissingPicturesLogOnceAndDrawNothing) {
  LogCapture log;
  Sprite* sprite = AddSprite("no/such/frame.webp", {360, 640}, 1);
  EXPECT_EQ(sprite->GetSpriteFrame(), nullptr);
  EXPECT_EQ(sprite->GetContentSize(), Size());
  EXPECT_TRUE(log.Contains("no/such/frame.webp"));
  Render();
  EXPECT_EQ(At(360, 640), kBlack);
}

TEST_F(NodeDrawTest, OpacityCascadesAndColourTints) {
  WriteSheet();
  Node* parent = Node::Create();
  // The sprite's own opacity is left alone, so the halving can only come from the parent: 255 *
  // 128 / 255 over black gives a red of about 128.
  parent->SetOpacity(128);
  scene_->AddChild(parent);
  Sprite* sprite = Sprite::Create("upright.webp");
  sprite->SetPosition(360, 640);
  sprite->SetScale(20);
  sprite->SetColor({255, 0, 0});
  parent->AddChild(sprite);
  Render();
  const Color4B halfRed = At(460, 540);  // the white quadrant tinted red at half opacity
  EXPECT_NEAR(halfRed.r, 128, 2);
  EXPECT_EQ(halfRed.g, 0);
  EXPECT_EQ(halfRed.b, 0);
}

TEST_F(NodeDrawTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
  // 30 x 30: a 10-pixel red frame around green.
  WritePng(Path("panel.png"), 30, 30,
           [](int x, int y) { return x < 10 || y < 10 || x >= 20 || y >= 20 ? kRed : kGreen; });
  Scale9Sprite* panel = Scale9Sprite::Create(Path("panel.png"));
  // Stretched as a whole, the frame's left side would grow to 10 * 400 / 30, about 133 units, and
  // the probe at x 175 would be red. With the insets it stays 10 wide and ends at x 170.
  panel->SetCapInsets({10, 10, 10, 10});
  panel->SetPreferredSize({400, 200});
  panel->SetPosition(360, 640);  // spans x 160..560, y 540..740
  scene_->AddChild(panel);
  Render();
  EXPECT_EQ(At(165, 640), kRed);    // left edge keeps its 10 units
  EXPECT_EQ(At(175, 640), kGreen);  // just inside it
  EXPECT_EQ(At(360, 735), kRed);
  EXPECT_EQ(At(360, 725), kGreen);
  EXPECT_EQ(At(555, 545), kRed);
  EXPECT_EQ(At(150, 640), kBlack);

  // The middle was pure green, so equal channels show that the colour was removed; the exact shade
  // is left open.
  panel->SetState(Scale9Sprite::State::Gray);
  Render();
  const Color4B grey = At(360, 640);
  EXPECT_EQ(grey.r, grey.g);
  EXPECT_EQ(grey.g, grey.b);
}

TEST_F(NodeDrawTest, BitmapLabelsScaleAlignAndDrawTheirGlyphs) {
  // '1' is a solid 10 x 20 block at y offset 5 in a 30-unit line; ' ' only advances.
  WritePng(Path("num_0.png"), 16, 32,
           [](int x, int y) { return x < 10 && y < 20 ? kWhite : kClear; });
  FileUtils::WriteText(
      Path("num.fnt"),
      "info face=\"num\" size=30\n"
      "common lineHeight=30 base=25 scaleW=16 scaleH=32 pages=1\n"
      "page id=0 file=\"num_0.png\"\n"
      "char id=49 x=0 y=0 width=10 height=20 xoffset=0 yoffset=5 xadvance=12 page=0\n"
      "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=12 page=0\n");
  Label* label = Label::CreateWithBMFont(Path("num.fnt"), "1 1");
  ASSERT_TRUE(label->IsBitmapFont());
  label->SetBMFontSize(60);  // twice the drawn size
  // Three characters advance 12 each, doubled: 72 wide. The 30-unit line doubled is 60 high.
  EXPECT_EQ(label->GetContentSize(), Size(72, 60));
  // Anchoring at the lower left puts the line's top at y 160, from which the glyph offsets are
  // measured downwards.
  label->SetAnchorPoint({0, 0});
  label->SetPosition(100, 100);
  scene_->AddChild(label);
  Render();
  // First glyph: x 100..120, y from 160 - 10 down to 160 - 50.
  EXPECT_EQ(At(110, 130), kWhite);
  EXPECT_EQ(At(110, 155), kBlack);  // above it, inside the line's top offset
  EXPECT_EQ(At(132, 130), kBlack);  // the space
  EXPECT_EQ(At(160, 130), kWhite);  // second '1' at x 148..168
  EXPECT_EQ(label->GetMissingGlyphCount(), 0);

  // The font has no '2', so it counts as missing while the '1' is still found.
  label->SetString("12");
  EXPECT_EQ(label->GetMissingGlyphCount(), 1);

  LogCapture log;
  // A font that can't be read still gives a label object, just not a bitmap one.
  Label* broken = Label::CreateWithBMFont(Path("missing.fnt"), "1");
  EXPECT_FALSE(broken->IsBitmapFont());
  EXPECT_TRUE(log.Contains("missing.fnt"));
}

TEST_F(NodeDrawTest, BitmapLabelOfAFontWithAGlyphOnALostPageStaysEmpty) {
  WritePng(Path("num.png"), 4, 4, [](int, int) { return kWhite; });
  const auto font =
      FileUtils::ReadText(TEVALON_SOURCE_DIR "/tests/engine/render/data/font-pages-lowered.fnt");
  // The text is dereferenced next, so the test must stop here if the data file could not be read.
  ASSERT_TRUE(font);
  FileUtils::WriteText(Path("lost.fnt"), *font);
  LogCapture log;
  Label* label = Label::CreateWithBMFont(Path("lost.fnt"), "A");
  EXPECT_FALSE(label->IsBitmapFont());
  // The wording matters: it tells this refusal apart from other failures, such as a font file that
  // can't be found.
  EXPECT_TRUE(log.Contains("undeclared page"));
}

TEST_F(NodeDrawTest, ClippingShowsChildrenOnlyInsideTheStencil) {
  // The stencil has no picture; its size alone sets the visible area. With the anchor at its lower
  // left it spans x 300..400 and y 600..650 once the clipping node is placed.
  Sprite* stencil = Sprite::Create();
  stencil->SetContentSize({100, 50});
  stencil->SetAnchorPoint({0, 0});
  ClippingNode* clip = ClippingNode::Create(stencil);
  clip->SetPosition(300, 600);
  scene_->AddChild(clip);
  clip->AddChild(LayerColor::Create(kGreen, 400, 400));
  Render();
  EXPECT_EQ(At(350, 625), kGreen);
  // This point and the next lie inside the 400 x 400 layer, so only the clipping can make them
  // black.
  EXPECT_EQ(At(350, 660), kBlack);
  EXPECT_EQ(At(420, 625), kBlack);
  EXPECT_EQ(At(290, 625), kBlack);
}

// A midpoint x of 0 fills from the left and 1 from the right. At 50 percent the bar shows x
// 160..360 or 360..560, so exactly one of the probes at 200 and 520 is green.
TEST_F(NodeDrawTest, BarProgressShowsItsShareFromTheMidpoint) {
  WritePng(Path("gauge.png"), 20, 10, [](int, int) { return kGreen; });
  const struct {
    Vec2 midpoint;
    float percentage;
    bool leftShown, rightShown;
  } cases[] = {
      {{0, 0}, 50, true, false},
      {{1, 0}, 50, false, true},
      {{0, 0}, 100, true, true},
      {{0, 0}, 0, false, false},
  };
  for (const auto& c : cases) {
    scene_->RemoveAllChildren();
    ProgressTimer* bar = ProgressTimer::Create(Sprite::Create(Path("gauge.png")));
    bar->SetMidpoint(c.midpoint);
    // Only the width follows the percentage; the height stays full, so probes at mid-height depend
    // on x alone.
    bar->SetBarChangeRate({1, 0});
    bar->SetPercentage(c.percentage);
    bar->SetScale(20);  // 400 x 200 around the centre: x 160..560
    bar->SetPosition(360, 640);
    scene_->AddChild(bar);
    Render();
    EXPECT_EQ(At(200, 640) == kGreen, c.leftShown) << c.percentage << " from " << c.midpoint.x;
    EXPECT_EQ(At(520, 640) == kGreen, c.rightShown) << c.percentage << " from " << c.midpoint.x;
  }
}

}  // namespace
}  // namespace tev::testing
