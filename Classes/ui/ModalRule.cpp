/*
 * Carries out the handover of input between a screen and its popup. Pausing and resuming both pass
 * true to take in the nodes below the screen as well.
 */
#include "ui/ModalRule.h"

#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Log.h"

void PauseScreenInput(tev::Node* screen) {
  tev::Director::GetInstance()->GetEventDispatcher()->PauseEventListenersForTarget(screen, true);
}

void ResumeScreenInput(tev::Node* screen) {
  tev::Director::GetInstance()->GetEventDispatcher()->ResumeEventListenersForTarget(screen, true);
}

PopupLayer::Callback ResumeInputThen(tev::Node* screen, PopupLayer::Callback then) {
  return [held = tev::RefPtr<tev::Node>(screen), then = std::move(then)] {
    // Input returns before `then` runs, because `then` may open another popup and pause the screen
    // again; the other order would undo that pause.
    ResumeScreenInput(held.Get());
    if (then) then();
  };
}

void ShowPopupOver(tev::Node* screen, tev::Node* popup) {
  if (popup == nullptr) return;
  if (screen->GetParent() == nullptr) {
    tev::Log("POPUP : screen has no parent to open over");
    return;
  }
  screen->GetParent()->AddChild(popup);
}
