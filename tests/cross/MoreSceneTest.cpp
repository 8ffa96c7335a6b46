// The more-games page over a ready catalogue: where the icons and buttons sit in each layout,
// the installed games, and what each tap does.
#include <gtest/gtest.h>

#include "cross/MoreScene.h"
#include "engine/base/Director.h"
#include "engine/nodes/MenuItem.h"
#include "tests/support/MoreFixture.h"

namespace {

class MoreSceneTest : public MoreTest {
 protected:
  // The texts sent to the host under one code, in the order of the calls; texts with other codes
  // are left out.
  std::vector<std::string> TextsSent(int code) const {
    std::vector<std::string> texts;
    for (const auto& call : HostCalls(HostProtocol::kSendText)) {
      if (std::get<int32_t>(call.args[0]) == code)
        texts.push_back(std::get<std::string>(call.args[1]));
    }
    return texts;
  }
};

// Works back from each icon's place to its cell, then computes the corner of that cell again. The
// corner must agree within 0.01, so an icon between two cells fails even though rounding gives it
// a cell.
TEST_F(MoreSceneTest, TwelveIconsSitOnTheGridOfEachLayout) {
  for (int screen : {1, 0}) {
    SCOPED_TRACE(screen);
    MoreManager::purgeMoreManager();
    MoreScene* page = Open(screen);
    ASSERT_NE(page, nullptr);
    const MoreLayout& layout = screen == 1 ? MoreScene::kColLayout : MoreScene::kRowLayout;
    const auto icons = Buttons(page, "i");
    ASSERT_EQ(icons.size(), 12u);
    std::set<std::pair<int, int>> cells;
    for (tev::MenuItemImage* icon : icons) {
      // The icon hangs from the top centre of its back, whose lower-left corner is its cell's.
      tev::Node* back = icon->GetParent()->GetParent();
      const tev::Vec2 corner = back->GetPosition();
      // Rounded rather than cut off, since a quotient such as 1.9999 from float arithmetic belongs
      // to column 2, not 1.
      const int column =
          static_cast<int>(std::lround((corner.x / 720 - layout.left) / layout.columnPitch));
      const int row =
          static_cast<int>(std::lround((corner.y / 1280 - layout.bottom) / layout.rowPitch));
      EXPECT_NEAR(corner.x, 720 * (layout.left + layout.columnPitch * column), 0.01);
      EXPECT_NEAR(corner.y, 1280 * (layout.bottom + layout.rowPitch * row), 0.01);
      cells.emplace(row, column);
      EXPECT_EQ(icon->GetAnchorPoint(), tev::Vec2(0.5f, 1.0f));
      EXPECT_EQ(icon->GetPosition(),
                tev::Vec2(back->GetContentSize().width / 2, back->GetContentSize().height));
      EXPECT_EQ(icon->GetSelectedImage()->GetColor(), MoreScene::kPressedTint);
    }
    // Twelve different pairs mean that no two icons share a cell. The set sorts by row first, so
    // its last pair holds the highest row, which must be the layout's last, counted from 0 at the
    // bottom.
    EXPECT_EQ(cells.size(), 12u);
    EXPECT_EQ(cells.rbegin()->first, layout.rows - 1);
  }
}

TEST_F(MoreSceneTest, ButtonsSitInTheirCornersScaledToTheBackground) {
  MoreScene* page = Open();
  // A background of 360 x 640 on 720 x 1280: k = 2; buttons of 60 x 40.
  const auto close = Buttons(page, "X_IMG_URL");
  const auto start = Buttons(page, "START_IMG_URL");
  const auto more = Buttons(page, "MORE_IMG_URL");
  ASSERT_EQ(close.size() + start.size() + more.size(), 3u);
  // Anchored at its own top right corner, the button touches the screen's corner whatever its
  // scale is.
  EXPECT_EQ(close[0]->GetAnchorPoint(), tev::Vec2(1, 1));
  EXPECT_EQ(close[0]->GetPosition(), tev::Vec2(720, 1280));
  EXPECT_FLOAT_EQ(close[0]->GetScaleX(), 2.0f);
  EXPECT_EQ(more[0]->GetAnchorPoint(), tev::Vec2(0, 0));
  EXPECT_EQ(more[0]->GetPosition(), tev::Vec2(720 * 0.047f, 1280 * 0.02f));
  // The start button is placed by its centre, so half its scaled size is added to the margin: x is
  // 720 - 33.84 - 60 = 626.16 and y is 25.6 + 40 = 65.6.
  EXPECT_NEAR(start[0]->GetPosition().x, 720 - 720 * 0.047f - 60 * 2 / 2.0f, 0.01);
  EXPECT_NEAR(start[0]->GetPosition().y, 1280 * 0.02f + 40 * 2 / 2.0f, 0.01);
  // The start button pulses between k and 1.03 k.
  float largest = 0.0f;
  // The scale rises and falls, so the largest value over 30 frames is kept instead of reading one
  // chosen frame. It should come to 2 x 1.03 = 2.06.
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    largest = std::max(largest, start[0]->GetScaleX());
  }
  EXPECT_NEAR(largest, 2.0f * MoreScene::kPulseScale, 0.01);
}

TEST_F(MoreSceneTest, InstalledGamesAreDimmedWithTheirBadgeAndStillOpenTheirPage) {
  // Has to come before the page opens, as the installed games are marked when the catalogue
  // becomes ready.
  More()->setPackagename("com.game5");
  MoreScene* page = Open();
  tev::MenuItemImage* installed = nullptr;
  for (tev::MenuItemImage* icon : Buttons(page, "i")) {
    const bool badge = !FindNodes(icon, [&](tev::Node* n) {
                          auto* sprite = dynamic_cast<tev::Sprite*>(n);
                          return sprite != nullptr &&
                                 sprite->GetSpriteFrameName() == writable_ + "GOTIT_IMG_URL.png";
                        }).empty();
    // Checked for every icon and in both directions: a badge without dimming fails, and so does
    // dimming without a badge.
    EXPECT_EQ(badge, icon->GetOpacity() == MoreScene::kInstalledOpacity);
    if (badge) installed = icon;
  }
  ASSERT_NE(installed, nullptr);
  TapNode(installed);
  Step();
  // The whole list is compared, so the tap must send exactly one text under this code, and its
  // package also proves that the badge sat on the right game.
  EXPECT_EQ(TextsSent(HostProtocol::kReview), std::vector<std::string>{"com.game5"});
}

}  // namespace
