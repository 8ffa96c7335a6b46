/*
 * Shows the shop's bundles and sells them for gold. OnSetNodes builds the panel and one button per
 * bundle, with labels that hold placeholders until OnRefresh fills them from the tables and the
 * player state. A tap goes through OnClick_Item to MainManager's BuyItem, after which OnRefresh
 * shows the outcome. Purchase and gold messages from the host lead to the same OnRefresh.
 */
#include "ui/ShopPopup.h"

#include <string>

#include "audio/AudioManager.h"
#include "bridge/HostProtocol.h"
#include "bridge/NetworkManager.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "state/MainManager.h"
#include "state/MetaInfo.h"
#include "state/TextManager.h"
#include "ui/MyButton.h"

namespace {
constexpr float kBundleX = 349.0f;
constexpr float kFirstBundleY = 1000.0f;
// Row j sits at 1000 - 155 * j, so the six rows run from y 1000 down to 225.
constexpr float kBundleStep = 155.0f;
// The gold slot from the coin's right edge to the label's anchor.
constexpr float kGoldLabelWidth = 160.0f;

// A bundle shows one kind: the highest kind it holds, with that kind's count.
struct ShownItem {
  int kind = 0;
  int count = 0;
};

// Scans the kinds upwards and lets a later hit replace an earlier one: counts {2, 0, 1} give kind
// 2 with count 1. A bundle without a count of 1 or more stays at kind 0, count 0.
ShownItem ShownItemOf(const ShopItemInfo& bundle) {
  ShownItem shown;
  for (size_t kind = 0; kind < bundle.countList.size(); ++kind) {
    if (bundle.countList[kind] >= 1) shown = {static_cast<int>(kind), bundle.countList[kind]};
  }
  return shown;
}

// The index is not checked here: the table must hold at least kBundleCount bundles, and callers
// stay within 0 to kBundleCount - 1.
const ShopItemInfo& Bundle(int index) {
  return MetaInfo::GetInstance()->shopItemList[static_cast<size_t>(index)];
}

tev::Label* NumberLabel(const char* font, float size, tev::Vec2 position) {
  tev::Label* label = tev::Label::CreateWithBMFont(font, "0");
  label->SetBMFontSize(size);
  label->SetPosition(position);
  return label;
}
}  // namespace

ShopPopup::ShopPopup() {
  ListenToBridge();
}

ShopPopup* ShopPopup::create() {
  return InitAndAutorelease(new ShopPopup());
}

ShopPopup* ShopPopup::CreateLayer(bool flag, Callback close) {
  ShopPopup* popup = create();
  if (popup == nullptr) return nullptr;
  popup->PrepareForOpening();
  popup->flag = flag;
  popup->closeCallback = std::move(close);
  // The labels exist by now, since create() has run OnSetNodes, so they are filled before the
  // opener attaches the popup.
  popup->OnRefresh();
  return popup;
}

void ShopPopup::OnSetNodes() {
  panel = tev::Sprite::CreateWithSpriteFrameName("shop/shop_bg.webp");
  panel->SetPosition(354.5f, 600.0f);
  root->AddChild(panel, -1);
  // The bundles and labels hang on the panel and pop with it; the close button is on the root and
  // stays still.
  RunImagePop(panel);

  tev::Sprite* heading =
      tev::Sprite::CreateWithSpriteFrameName(Localized(kMainArea, "shop/shop_bg_text.webp"));
  heading->SetAnchorPoint({0.0f, 0.0f});
  heading->SetPosition(92.0f, 1116.0f);
  panel->AddChild(heading, 1);

  goldLabel = NumberLabel("fonts/num_stageon.fnt", 25, {660.0f, 1117.0f});
  // Anchored at its right edge, so a longer number grows leftwards from x 660.
  goldLabel->SetAnchorPoint({1.0f, 0.0f});
  panel->AddChild(goldLabel, 1);

  bundlePage = tev::Node::Create();
  panel->AddChild(bundlePage);
  for (int j = 0; j < kBundleCount; ++j) SetBundleNodes(j);

  AddButton(
      root, "bt_close.webp", {666.0f, 1224.0f}, [this](tev::Ref* sender) { OnClick_Close(sender); },
      1);
}

void ShopPopup::SetBundleNodes(int j) {
  // The button's picture is chosen here once, with kind 0 taking item1; OnRefresh rewrites only
  // the labels on it.
  const ShownItem shown = ShownItemOf(Bundle(j));
  MyButton* button =
      AddButton(bundlePage, "shop/shop_bt_item" + std::to_string(shown.kind + 1) + ".webp",
                {kBundleX, kFirstBundleY - kBundleStep * static_cast<float>(j)},
                [this, j](tev::Ref* sender) { OnClick_Item(sender, j); });
  // The labels become children of the normal picture rather than of the button, so they shrink
  // with it during a press.
  tev::Node* picture = button->GetRendererNormal();

  tev::Sprite* times = tev::Sprite::CreateWithSpriteFrameName("shop/shop_x.webp");
  times->SetPosition(64.0f, 35.0f);
  picture->AddChild(times);

  BundleNodes& nodes = bundles[static_cast<size_t>(j)];
  nodes.count = NumberLabel("fonts/num.fnt", 22, {90.0f, 30.0f});
  picture->AddChild(nodes.count);
  nodes.description =
      tev::Label::CreateWithSystemFont("", "", 22, tev::Size(220.0f, 120.0f),
                                       tev::TextHAlignment::Left, tev::TextVAlignment::Center);
  nodes.description->SetTextColor(kPanelTextColor);
  nodes.description->SetPosition(260.0f, 70.0f);
  picture->AddChild(nodes.description);
  nodes.price = NumberLabel("fonts/num.fnt", 36, {550.0f, 70.0f});
  picture->AddChild(nodes.price);
}

void ShopPopup::OnRefresh() {
  bundlePage->SetVisible(true);
  goldLabel->SetString(std::to_string(MainManager::GetInstance()->GetGold()));
  // Fitted after the text is set, because the width depends on the digits.
  goldLabel->FitToWidth(kGoldLabelWidth);
  const TextManager* texts = TextManager::GetInstance();
  for (int j = 0; j < kBundleCount; ++j) {
    const ShownItem shown = ShownItemOf(Bundle(j));
    const BundleNodes& nodes = bundles[static_cast<size_t>(j)];
    nodes.count->SetString(std::to_string(shown.count));
    // The kind number serves directly as a text id, so GlobalTextList has to begin with the item
    // descriptions in kind order.
    nodes.description->SetString(texts->GetText(static_cast<GlobalTextList>(shown.kind)));
    nodes.price->SetString(std::to_string(Bundle(j).price));
  }
}

// BuyItem's answer picks the sound and, on false, the toast. The popup stays open either way, so
// several bundles can be bought in a row.
void ShopPopup::OnClick_Item(tev::Ref*, int bundle) {
  PlayClick();
  if (MainManager::GetInstance()->BuyItem(bundle)) {
    AudioManager::GetInstance()->playEff("snd07", false);
  } else {
    AudioManager::GetInstance()->playEff("snd05", false);
    NetworkManager::GetInstance()->SendToastMessage(
        TextManager::GetInstance()->GetText(TEXT_NOT_ENOUGH_GOLD));
  }
  OnRefresh();
}

void ShopPopup::OnClick_Close(tev::Ref*) {
  ClosePopup(closeCallback);
}

void ShopPopup::OnReceiveMessage(const HostProtocol::HostMessage& message) {
  // A store purchase or gold granted by the bridge.
  if (message.Letter() == HostProtocol::kPurchase ||
      message.Letter() == HostProtocol::kGoldGranted) {
    // The message is only a signal: the gold shown is read from MainManager, not from the message.
    OnRefresh();
  }
}
