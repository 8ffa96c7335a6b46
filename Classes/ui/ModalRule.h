// How a screen opens a popup over itself: it pauses every listener of its own layer and of
// everything below it, gives the popup callbacks that resume them, and adds the popup to its
// own parent, above itself. The popup does not swallow touches; the screen beneath is deaf
// only because its listeners are paused. A popup opening another popup does the same.
//
//   PauseScreenInput(this);
//   ShowPopupOver(this, ShopPopup::CreateLayer(false, ResumeInputThen(this, [this] {
//     Refresh();
//   })));
#pragma once

#include "ui/PopupLayer.h"

void PauseScreenInput(tev::Node* screen);
void ResumeScreenInput(tev::Node* screen);

// A popup callback that gives `screen` its input back, then runs `then` (if any). It keeps the
// screen alive for as long as the popup holds the callback.
PopupLayer::Callback ResumeInputThen(tev::Node* screen, PopupLayer::Callback then = {});

// Adds `popup` to the parent of `screen`, above the screen. Does nothing for a null popup or
// a screen without a parent (a popup inside its own opener would hold it for ever).
void ShowPopupOver(tev::Node* screen, tev::Node* popup);
