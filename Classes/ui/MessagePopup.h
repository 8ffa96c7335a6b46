// A localized sentence with yes and no, or with a single confirm button: the game scene's
// questions and notices and the main scene's failed-reward notice.
#pragma once

#include <string>

#include "ui/MessagePanelPopup.h"

class MyButton;

enum MessagePopupBtnType : int {
  MESSAGE_POPUP_YES_NO = 0,
  MESSAGE_POPUP_CONFIRM = 1,
};

class MessagePopup : public MessagePanelPopup {
 public:
  // Type 0: the back key answers no; type 1: it confirms.
  static MessagePopup* CreateLayer(const std::string& text, MessagePopupBtnType type, Callback yes,
                                   Callback no);

  const char* GetKind() const override { return "MessagePopup"; }

  void OnRefresh() override;
  void OnClick_Yes(tev::Ref* sender);
  void OnClick_No(tev::Ref* sender);

 private:
  MessagePopup() = default;
  static MessagePopup* create();
  void OnSetNodes() override;
  void OnBackKey() override;

  std::string text;
  MessagePopupBtnType btnType = MESSAGE_POPUP_YES_NO;
  Callback yesCallback;
  Callback noCallback;
  MyButton* noButton = nullptr;
  MyButton* yesButton = nullptr;
  MyButton* confirmButton = nullptr;
};
