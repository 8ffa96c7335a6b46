/*
 * Puts a yes-or-no question in a message panel and passes the matching callback of the opener to
 * ClosePopup, the back key counting as no.
 */
#include "ui/ExitGamePopup.h"

#include "state/TextManager.h"
#include "ui/MyButton.h"

ExitGamePopup* ExitGamePopup::create() {
  return InitAndAutorelease(new ExitGamePopup());
}

ExitGamePopup* ExitGamePopup::CreateLayer(Callback yes, Callback no, Callback moreGames) {
  ExitGamePopup* popup = create();
  // Null is passed on to the opener, which has to check the result before using it.
  if (popup == nullptr) return nullptr;
  popup->PrepareForOpening();
  popup->yesCallback = std::move(yes);
  popup->noCallback = std::move(no);
  popup->moreGamesCallback = std::move(moreGames);
  popup->OnRefresh();
  return popup;
}

void ExitGamePopup::OnSetNodes() {
  SetPanelNodes();
  AddButton(frame, "bt_no.webp", {96, 90}, [this](tev::Ref* sender) { OnClick_No(sender); });
  AddButton(frame, "bt_yes.webp", {627, 90}, [this](tev::Ref* sender) { OnClick_Yes(sender); });
}

void ExitGamePopup::OnRefresh() {
  // Fetched on each refresh and not stored, so calling OnRefresh again renews the text.
  ShowPanel(TextManager::GetInstance()->GetText(TEXT_EXIT_GAME));
}

void ExitGamePopup::OnClick_Yes(tev::Ref*) {
  ClosePopup(yesCallback);
}

void ExitGamePopup::OnClick_No(tev::Ref*) {
  ClosePopup(noCallback);
}
