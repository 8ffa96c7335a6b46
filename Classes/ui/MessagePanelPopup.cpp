/*
 * Builds the shared frame and text, and ties the host's ad to the popup's lifetime, with one show
 * request and one hide request per object. SetPanelNodes must run before ShowPanel, which uses the
 * frame and label it creates.
 */
#include "ui/MessagePanelPopup.h"

#include "bridge/NetworkManager.h"
#include "engine/base/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"

namespace {
constexpr float kFrameY = 379.0f;
const tev::Size kFrameSize(720.0f, 386.0f);
constexpr float kTextSize = 28.0f;
const tev::Vec2 kTextPosition(340.0f, 265.0f);
const tev::Size kTextArea(600.0f, 200.0f);
}  // namespace

MessagePanelPopup::MessagePanelPopup() {
  NetworkManager::GetInstance()->SendShowMidAd();
}

MessagePanelPopup::~MessagePanelPopup() {
  NetworkManager::GetInstance()->SendHideMidAd();
}

void MessagePanelPopup::SetPanelNodes() {
  frame = tev::Scale9Sprite::CreateWithSpriteFrameName("popup.webp");
  frame->SetPreferredSize(kFrameSize);
  frame->SetPosition(tev::Director::GetInstance()->GetVisibleSize().width * 0.5f, kFrameY);
  root->AddChild(frame, -1);

  // The text is centred both ways in a fixed box of 600 by 200, so sentences of different length
  // keep the same middle.
  messageLabel = tev::Label::CreateWithSystemFont(
      "", "", kTextSize, kTextArea, tev::TextHAlignment::Center, tev::TextVAlignment::Center);
  messageLabel->SetTextColor(kPanelTextColor);
  messageLabel->SetPosition(kTextPosition);
  // As a child of the frame, the text follows the frame's opening animation.
  frame->AddChild(messageLabel);
}

void MessagePanelPopup::ShowPanel(const std::string& text) {
  messageLabel->SetString(text);
  RunFramePop(frame);
}
