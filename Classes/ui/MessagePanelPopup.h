// The panel that the message and exit popups share: a 9-slice frame across the lower screen
// with one centred text on it. While such a popup is open the host shows its mid-screen ad:
// asked for when the popup is built, withdrawn when it is destroyed.
#pragma once

#include <string>

#include "ui/PopupLayer.h"

namespace tev {
class Label;
class Scale9Sprite;
}  // namespace tev

class MessagePanelPopup : public PopupLayer {
 protected:
  MessagePanelPopup();
  ~MessagePanelPopup() override;

  // The frame and the text; subclasses call it first in OnSetNodes and put their buttons on
  // the frame.
  void SetPanelNodes();
  // Shows `text` and opens the frame.
  void ShowPanel(const std::string& text);

  tev::Scale9Sprite* frame = nullptr;
  tev::Label* messageLabel = nullptr;
};
