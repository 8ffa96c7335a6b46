// Buying bundles for gold: success and failure sounds, the toast, the labels that follow.
#include <gtest/gtest.h>

#include "bridge/NetworkManager.h"
#include "engine/nodes/Label.h"
#include "state/TextManager.h"
#include "tests/support/PopupFixture.h"
#include "ui/MyButton.h"
#include "ui/ShopPopup.h"

namespace {

class ShopPopupTest : public PopupTest {
 protected:
  // Half a second lets the opening finish, and the records are then cleared so that a test sees
  // only what its own taps cause. No reference is kept, so a popup that closes is really
  // destroyed.
  ShopPopup* Open() {
    ShopPopup* popup = ShopPopup::CreateLayer(false, closed_.Callback());
    scene_->AddChild(popup);
    StepSeconds(0.5f);
    ClearRecords();
    return popup;
  }
  // The bundle buttons, top to bottom.
  static std::vector<MyButton*> Bundles(ShopPopup* popup) {
    // Bundle buttons are recognised by their picture: rfind at position 0 is a prefix test for
    // "shop/", which leaves out others such as the close button. The order is the one in which
    // FindNodes meets them.
    std::vector<MyButton*> buttons;
    for (tev::Node* node : FindNodes(popup, [](tev::Node* n) {
           auto* button = dynamic_cast<MyButton*>(n);
           return button != nullptr &&
                  button->GetRendererNormal()->GetSpriteFrameName().rfind("shop/", 0) == 0;
         })) {
      buttons.push_back(static_cast<MyButton*>(node));
    }
    return buttons;
  }
  // The texts written on a node and below it, in tree order.
  static std::vector<std::string> Texts(tev::Node* node) {
    std::vector<std::string> texts;
    for (tev::Node* n :
         FindNodes(node, [](tev::Node* n) { return dynamic_cast<tev::Label*>(n) != nullptr; })) {
      texts.push_back(static_cast<tev::Label*>(n)->GetString());
    }
    return texts;
  }
  // Takes the first label in the gold font. Without one the empty string makes the comparison fail
  // instead of crashing the test.
  static std::string GoldShown(ShopPopup* popup) {
    for (tev::Node* n : FindNodes(popup, [](tev::Node* n) {
           auto* label = dynamic_cast<tev::Label*>(n);
           return label != nullptr && label->GetBMFontFilePath() == "fonts/num_stageon.fnt";
         })) {
      return static_cast<tev::Label*>(n)->GetString();
    }
    return "";
  }
  // Writes straight into the user data, so call it before Open(), which then draws this amount.
  // Emptying the three item kinds makes the count after a purchase equal to what the bundle gave.
  void SetPurse(int gold) {
    main_->GetUser()->gold = gold;
    for (int kind = 0; kind < 3; ++kind) main_->GetUser()->itemList[kind] = 0;
  }
  CallbackCounter closed_;
};

TEST_F(ShopPopupTest, PurchasesTakeGoldOnlyWhenThereIsEnough) {
  struct Case {
    int gold, bundle;
    bool bought;
    int goldAfter, kind, itemsAfter;
  };
  // Bundle 0 costs 200 for two of kind 0, bundle 5 costs 600 for three of kind 2, and bundle 3
  // costs 400 for five of kind 1, so 450 gold leaves 50.
  const Case cases[] = {
      {199, 0, false, 199, 0, 0},  // one short
      {200, 0, true, 0, 0, 2},     // exactly enough, with no item left before
      {600, 5, true, 0, 2, 3},
      {450, 3, true, 50, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("bundle " + std::to_string(c.bundle) + " with gold " + std::to_string(c.gold));
    SetPurse(c.gold);
    ShopPopup* popup = Open();
    TapNode(Bundles(popup)[static_cast<size_t>(c.bundle)]);

    EXPECT_EQ(main_->GetGold(), c.goldAfter);
    EXPECT_EQ(main_->GetItem(c.kind), c.itemsAfter);
    EXPECT_EQ(GoldShown(popup), std::to_string(c.goldAfter));
    if (c.bought) {
      // The tap itself sounds "1" in both outcomes; the second sound tells success from failure.
      EXPECT_EQ(Effects(), (std::vector<std::string>{"1", "snd07"}));
      EXPECT_TRUE(Toasts().empty());
      // Reading the file back replaces the values in memory, so a purchase that was not written
      // would show its old gold here.
      main_->InitUserInfoFromFile();  // saved at once
      EXPECT_EQ(main_->GetGold(), c.goldAfter);
    } else {
      EXPECT_EQ(Effects(), (std::vector<std::string>{"1", "snd05"}));
      EXPECT_EQ(Toasts(), std::vector<std::string>{
                              TextManager::GetInstance()->GetText(TEXT_NOT_ENOUGH_GOLD)});
    }
    // Buying, or failing to, leaves the shop open.
    EXPECT_EQ(closed_.calls, 0);
    popup->RemoveFromParent();
  }
}

TEST_F(ShopPopupTest, EachBundleShowsItsHighestKind) {
  ShopPopup* popup = Open();
  const std::vector<MyButton*> bundles = Bundles(popup);
  ASSERT_EQ(bundles.size(), 6u);
  const char* pictures[] = {"shop/shop_bt_item1.webp", "shop/shop_bt_item1.webp",
                            "shop/shop_bt_item2.webp", "shop/shop_bt_item2.webp",
                            "shop/shop_bt_item3.webp", "shop/shop_bt_item3.webp"};
  for (size_t j = 0; j < bundles.size(); ++j) {
    EXPECT_EQ(bundles[j]->GetRendererNormal()->GetSpriteFrameName(), pictures[j]);
    // Rows step down by 155 from 1000, so the sixth button sits at 225.
    EXPECT_FLOAT_EQ(bundles[j]->GetPositionY(), 1000.0f - 155.0f * static_cast<float>(j));
  }
  const TextManager* texts = TextManager::GetInstance();
  // A button's labels come as count, name and price: one hint for 300 here, five bombs for 400
  // below.
  EXPECT_EQ(Texts(bundles[4]),
            (std::vector<std::string>{"1", texts->GetText(TEXT_ITEM_HINT), "300"}));
  EXPECT_EQ(Texts(bundles[1]),
            (std::vector<std::string>{"5", texts->GetText(TEXT_ITEM_BOMB), "400"}));
}

// Gold that arrives from the host while the shop is open: the bridge adds it first.
TEST_F(ShopPopupTest, GoldFromTheHostRedrawsTheGold) {
  // The amount after 'w' is four bytes, highest first: 1 * 256 + 44 = 300.
  struct Case {
    const char* what;
    std::vector<signed char> message;
  } cases[] = {
      {"store pack 0", {'z', 0}},
      {"300 gold", {'w', 0, 0, 1, 44}},
  };
  for (const Case& c : cases) {
    SetPurse(100);
    ShopPopup* popup = Open();
    // A message of another kind must leave the shown gold alone.
    signed char other[] = {'y', 0};
    NetworkManager::GetInstance()->ReceiveInterMsg(other, 2);
    EXPECT_EQ(GoldShown(popup), "100") << c.what;
    // c is const, so the message is copied to get a writable buffer.
    std::vector<signed char> message = c.message;
    NetworkManager::GetInstance()->ReceiveInterMsg(message.data(), int(message.size()));
    // Checked first because the next comparison would also hold if neither the purse nor the label
    // had changed.
    ASSERT_GT(main_->GetGold(), 100) << c.what;
    EXPECT_EQ(GoldShown(popup), std::to_string(main_->GetGold())) << c.what;
    popup->RemoveFromParent();
  }
}

TEST_F(ShopPopupTest, AClosedShopNoLongerListens) {
  // The test passes by surviving the last call: nothing here keeps the popup alive, so a listener
  // left registered would be called on freed memory.
  ShopPopup* popup = Open();
  TapNode(ButtonShowing(popup, "bt_close.webp"));
  EXPECT_EQ(closed_.calls, 1);
  Step();  // destroyed with the frame's releases
  signed char granted[] = {'z', 0};
  NetworkManager::GetInstance()->ReceiveInterMsg(granted, 2);  // under ASan: no dangling call
}

}  // namespace
