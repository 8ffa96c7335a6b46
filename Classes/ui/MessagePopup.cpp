/*
 * Shows a sentence with buttons chosen by type and turns a button or the back key into one of two
 * callbacks. OnSetNodes makes all three buttons, and OnRefresh then shows the ones that fit.
 */
#include "ui/MessagePopup.h"

#include "ui/MyButton.h"

MessagePopup* MessagePopup::create() {
  return InitAndAutorelease(new MessagePopup());
}

MessagePopup* MessagePopup::CreateLayer(const std::string& text, MessagePopupBtnType type,
                                        Callback yes, Callback no) {
  MessagePopup* popup = create();
  if (popup == nullptr) return nullptr;
  popup->PrepareForOpening();
  popup->text = text;
  popup->btnType = type;
  popup->yesCallback = std::move(yes);
  popup->noCallback = std::move(no);
  // Comes last because it reads the text and type stored above.
  popup->OnRefresh();
  return popup;
}

void MessagePopup::OnSetNodes() {
  SetPanelNodes();
  auto yes = [this](tev::Ref* sender) { OnClick_Yes(sender); };
  noButton = AddButton(frame, "bt_no.webp", {96, 106}, [this](tev::Ref* s) { OnClick_No(s); });
  yesButton = AddButton(frame, "bt_yes.webp", {627, 106}, yes);
  // Stands midway between the other two, (96 + 627) / 2 = 361.5, and shares the yes handler, so a
  // confirm popup runs yesCallback.
  confirmButton = AddButton(frame, "bt_yes.webp", {362, 106}, yes);
}

void MessagePopup::OnRefresh() {
  // Another type leaves all three shown.
  if (btnType == MESSAGE_POPUP_YES_NO || btnType == MESSAGE_POPUP_CONFIRM) {
    const bool twoButtons = btnType == MESSAGE_POPUP_YES_NO;
    yesButton->SetVisible(twoButtons);
    noButton->SetVisible(twoButtons);
    confirmButton->SetVisible(!twoButtons);
  }
  ShowPanel(text);
}

void MessagePopup::OnBackKey() {
  if (btnType == MESSAGE_POPUP_CONFIRM) {
    // The handlers ignore their sender, so null will do for a key.
    OnClick_Yes(nullptr);
  } else {
    OnClick_No(nullptr);
  }
}

void MessagePopup::OnClick_Yes(tev::Ref*) {
  ClosePopup(yesCallback);
}

void MessagePopup::OnClick_No(tev::Ref*) {
  ClosePopup(noCallback);
}
