// The promotion popup over a stored catalogue whose pictures are in the writable folder: which
// entry shows, where its close button sits, what a tap and a close do, and what the host hears.
#include <gtest/gtest.h>
#include <json/reader.h>

#include "cross/CrossManager.h"
#include "cross/CrossPopup.h"
#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/render/TextureCache.h"
#include "tests/support/CrossFixture.h"

namespace {

class CrossPopupTest : public CrossTest {
 protected:
  // A catalogue of `count` entries "e<i>.png" / "com.e<i>", cursor at `index`, pictures of
  // `width` x `height` for the entries listed in `present`, decoded on the workers as at a
  // start (unless `decode` is false).
  void StoreCatalogue(int count, int index, const std::vector<int>& present, int width = 600,
                      int height = 800, bool decode = true) {
    CrossManager* cross = CrossManager::getInstance();
    cross->setCrossImgExt("png");
    for (int i = 0; i < count; ++i) {
      cross->setCrossUrl(i, "http://127.0.0.1:1/pictures/e" + std::to_string(i) + ".png");
      cross->setCrossPackage(i, "com.e" + std::to_string(i));
    }
    for (int i : present) WriteFile("e" + std::to_string(i) + ".png", PngBytes(width, height));
    cross->setCrossCnt(count);
    cross->setCrossIndex(index);
    cross->setCrossOn(true);
    if (!decode) return;
    cross->DecodePictures();
    ASSERT_TRUE(StepUntilRepliesArrived());
  }

  // The popup stays alive after it removes itself, so the cases can check that it did.
  CrossPopup* Open() {
    // CreateLayer gives null when there is nothing to show, and Open passes that on, so callers
    // assert on the result before they use it.
    CrossPopup* popup = CrossPopup::CreateLayer(closes_.Callback());
    if (popup != nullptr) scene_->AddChild(popup, 100);
    opened_ = popup;
    Step();
    return popup;
  }

  void TearDown() override {
    // The reference is dropped before the base class takes the fixture down, so this class does
    // not keep the popup alive beyond it.
    opened_.Reset();
    CrossTest::TearDown();
  }

  // The shown picture and the close button, in that order.
  static std::vector<tev::MenuItemImage*> Buttons(CrossPopup* popup) {
    std::vector<tev::MenuItemImage*> items;
    // The predicate lets through menu image items only, so the static_cast below needs no second
    // check.
    for (tev::Node* node : FindNodes(
             popup, [](tev::Node* n) { return dynamic_cast<tev::MenuItemImage*>(n) != nullptr; })) {
      items.push_back(static_cast<tev::MenuItemImage*>(node));
    }
    return items;
  }

  // A picture from the writable folder carries its full path as its sprite frame name, so the name
  // tells which entry is on screen. Without buttons the result is an empty string.
  std::string Shown(CrossPopup* popup) {
    const auto items = Buttons(popup);
    return items.empty() ? "" : items[0]->GetNormalImage()->GetSpriteFrameName();
  }

  std::vector<std::string> Analytics() const {
    std::vector<std::string> events;
    // The first argument of the call is the event name; the second is the JSON text that the
    // last-entry case parses.
    for (const auto& call : HostCalls(HostProtocol::kCrossSendAnalytics)) {
      events.push_back(std::get<std::string>(call.args[0]));
    }
    return events;
  }

  // Goes up for each entry dismissed, by the close button, the back key or a tap on the picture,
  // even when the popup stays to show the next entry.
  CallbackCounter closes_;
  tev::RefPtr<CrossPopup> opened_;
};

TEST_F(CrossPopupTest, NothingToShowMakesNoPopup) {
  EXPECT_EQ(CrossPopup::CreateLayer(nullptr), nullptr) << "catalogue off";
  // The catalogue is on with two entries but no files. The search runs through both, finds nothing
  // and clears the catalogue, so the count falls from 2 to 0.
  StoreCatalogue(2, 0, {});
  EXPECT_EQ(CrossPopup::CreateLayer(nullptr), nullptr) << "no picture on the device";
  EXPECT_FALSE(CrossManager::getInstance()->getCrossOn());
  EXPECT_EQ(CrossManager::getInstance()->getCrossCnt(), 0) << "the switch went off";
}

TEST_F(CrossPopupTest, LastEntryShowsThenTheCatalogueIsOffAndClosingRemovesThePopup) {
  // The cursor starts on the last of three entries. Showing it moves the cursor to 3, equal to the
  // count, so the catalogue is already off while the popup is still on screen.
  StoreCatalogue(3, 2, {2});
  CrossPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Shown(popup), writable_ + "e2.png");
  EXPECT_EQ(CrossManager::getInstance()->getCrossIndex(), 3);
  EXPECT_FALSE(CrossManager::getInstance()->getCrossOn());
  const auto shows = HostCalls(HostProtocol::kCrossSendAnalytics);
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(std::get<std::string>(shows[0].args[0]), "show_noti_cross");
  Json::Value params;
  ASSERT_TRUE(Json::Reader().parse(std::get<std::string>(shows[0].args[1]), params));
  EXPECT_EQ(params["params"][0]["key"].asString(), "cross_show");
  EXPECT_EQ(params["params"][0]["value"].asInt(), 1);
  EXPECT_EQ(params["params"][0]["package"].asString(), "com.e2");

  // Index 1 is the close button. With no entry left, closing calls back once and takes the popup
  // out of the scene; opened_ is what keeps `popup` valid for the parent check.
  TapNode(Buttons(popup)[1]);
  Step();
  EXPECT_EQ(closes_.calls, 1);
  EXPECT_EQ(popup->GetParent(), nullptr);
  EXPECT_EQ(Effects(), std::vector<std::string>{"1"});
}

TEST_F(CrossPopupTest, EntriesWithoutAPictureAreSkippedInTheSameCall) {
  StoreCatalogue(4, 0, {2, 3});
  // Entry 1 has a file, but its bytes are no PNG, so a file being there is not enough. The search
  // passes 0 (no file) and 1 (undecodable), shows 2 and leaves the cursor at 3.
  WriteFile("e1.png", "not a picture");
  CrossPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Shown(popup), writable_ + "e2.png");
  EXPECT_EQ(CrossManager::getInstance()->getCrossIndex(), 3);
  // Closing steps on to the next entry.
  TapNode(Buttons(popup)[1]);
  Step();
  EXPECT_EQ(Shown(popup), writable_ + "e3.png");
  // The same popup object stays in the scene and swaps its picture, yet the callback has already
  // run once.
  EXPECT_NE(popup->GetParent(), nullptr);
  EXPECT_EQ(closes_.calls, 1);
}

// The frame thread never decodes a picture: one the workers have not decoded yet is passed
// over as one that cannot be shown, and a picture that lies about its size never decodes.
TEST_F(CrossPopupTest, PicturesNotDecodedOnTheWorkersAreNotShown) {
  StoreCatalogue(3, 0, {0, 1}, 600, 800, false);
  // A PNG header that declares 30000 x 30000 pixels.
  std::string huge = PngBytes(1, 1);
  huge.replace(16, 8, std::string("\0\0\x75\x30\0\0\x75\x30", 8));
  WriteFile("e2.png", huge);
  EXPECT_EQ(CrossPopup::CreateLayer(nullptr), nullptr) << "nothing decoded yet";
  EXPECT_EQ(tev::TextureCache::GetInstance().Find(writable_ + "e0.png"), nullptr);

  // That walk switched the catalogue off; the next start has it again.
  CrossManager* cross = CrossManager::getInstance();
  cross->setCrossCnt(3);
  cross->setCrossIndex(0);
  cross->setCrossOn(true);
  cross->DecodePictures();
  ASSERT_TRUE(StepUntilRepliesArrived());
  CrossPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Shown(popup), writable_ + "e0.png");
  TapNode(Buttons(popup)[1]);
  Step();
  EXPECT_EQ(Shown(popup), writable_ + "e1.png");
  TapNode(Buttons(popup)[1]);
  Step();
  EXPECT_EQ(popup->GetParent(), nullptr) << "the lying picture is passed over";
}

// Each turn moves the pictures held decoded on with the cursor; the shown one stays on screen.
TEST_F(CrossPopupTest, EachTurnMovesThePicturesDecodedAheadOn) {
  StoreCatalogue(6, 0, {0, 1, 2, 3, 4, 5});
  EXPECT_EQ(DecodedEntries(), (std::vector<int>{0, 1, 2}));
  CrossPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  const std::vector<std::vector<int>> ahead = {{1, 2, 3}, {2, 3, 4}, {3, 4, 5}, {4, 5}, {5}, {}};
  for (size_t shown = 0; shown < ahead.size(); ++shown) {
    ASSERT_TRUE(StepUntilRepliesArrived());
    EXPECT_EQ(Shown(popup), writable_ + "e" + std::to_string(shown) + ".png");
    EXPECT_EQ(DecodedEntries(), ahead[shown]) << "showing e" << shown;
    TapNode(Buttons(popup)[1]);
    Step();
  }
  EXPECT_EQ(popup->GetParent(), nullptr);
}

TEST_F(CrossPopupTest, PushPictureShowsAtItsSizeWithTheCloseButtonInItsCorner) {
  // The push kind changes the event name: "show_push_cross" here, where the other cases get
  // "show_noti_cross".
  CrossManager::getInstance()->setCrossKind("k", "png", "s", CrossManager::kCrossPush, "own", "",
                                            1);
  StoreCatalogue(1, 0, {0}, 600, 800);
  CrossPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  const auto items = Buttons(popup);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->GetScale(), 1.0f);
  EXPECT_EQ(items[0]->GetPosition(), tev::Vec2(360, 640));
  EXPECT_EQ(items[0]->GetLocalZOrder(), CrossPopup::kImageZOrder);
  EXPECT_EQ(items[1]->GetLocalZOrder(), CrossPopup::kCloseZOrder);
  const tev::Size close = items[1]->GetContentSize();
  // The corners meet. A 600 x 800 picture centred at (360, 640) has its top right corner at (660,
  // 1040), and the button's centre lies half its own width and height inside that.
  EXPECT_EQ(items[1]->GetPosition(),
            tev::Vec2((720 + 600 - close.width) / 2, (1280 + 800 - close.height) / 2));
  EXPECT_EQ(Analytics(), std::vector<std::string>{"show_push_cross"});
}

TEST_F(CrossPopupTest, WideNoticePictureIsScaledToFitTheScreen) {
  StoreCatalogue(1, 0, {0}, 1440, 1280);
  CrossPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  const auto items = Buttons(popup);
  // 720 / 1440 gives 0.5, so the picture covers 720 x 640. The button shrinks by the same factor,
  // and the shared corner is at (720, 960).
  EXPECT_FLOAT_EQ(items[0]->GetScale(), 0.5f);
  EXPECT_FLOAT_EQ(items[1]->GetScale(), 0.5f);
  const tev::Size close = items[1]->GetContentSize();
  EXPECT_EQ(items[1]->GetPosition(), tev::Vec2((720 + 720 - close.width * 0.5f) / 2,
                                               (1280 + 640 - close.height * 0.5f) / 2));
}

TEST_F(CrossPopupTest, TappingThePictureOpensItsStorePageAndStepsOn) {
  StoreCatalogue(2, 0, {0, 1});
  CrossPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  TapNode(Buttons(popup)[0]);
  Step();
  const auto market = HostCalls(HostProtocol::kCrossGoMarketApp);
  ASSERT_EQ(market.size(), 1u);
  EXPECT_EQ(std::get<int32_t>(market[0].args[0]), CrossPopup::kMarketCode);
  EXPECT_EQ(std::get<std::string>(market[0].args[1]), "com.e0");
  // The tap adds two events to the first show: the click on e0, then the show of e1 in the same
  // popup.
  EXPECT_EQ(Analytics(),
            (std::vector<std::string>{"show_noti_cross", "click_noti_cross", "show_noti_cross"}));
  EXPECT_EQ(Shown(popup), writable_ + "e1.png");
  // The last one tapped: the popup goes.
  TapNode(Buttons(popup)[0]);
  Step();
  EXPECT_EQ(popup->GetParent(), nullptr);
  EXPECT_EQ(closes_.calls, 2);
  EXPECT_EQ(HostCalls(HostProtocol::kCrossGoMarketApp).size(), 2u);
}

TEST_F(CrossPopupTest, BackKeyActsAsTheCloseButtonInTheNextStep) {
  StoreCatalogue(1, 0, {0});
  CrossPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  // The key only asks for the close; the callback and the removal follow in the next step, with
  // the same recorded effect as a tap on the button.
  PressBack();
  EXPECT_EQ(closes_.calls, 0) << "not inside the key event";
  Step();
  EXPECT_EQ(closes_.calls, 1);
  EXPECT_EQ(popup->GetParent(), nullptr);
  EXPECT_EQ(Effects(), std::vector<std::string>{"1"});
}

}  // namespace
