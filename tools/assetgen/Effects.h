// The sound effects: button click, push, footstep, bomb, teleport, result chime, and the
// shop's purchase and refusal sounds.
#pragma once

#include "tools/assetgen/Synth.h"

namespace assetgen {

Audio ClickEffect();     // "1": every button
Audio PushEffect();      // "2": a box scraping one cell
Audio StepEffect();      // "3": one footstep
Audio BombEffect();      // "4": a wall blown up
Audio TeleportEffect();  // "5": the worker vanishing and reappearing
Audio ResultEffect();    // "6": stars on the result popup
Audio RefuseEffect();    // "snd05": not enough gold
Audio PurchaseEffect();  // "snd07": a bundle bought

}  // namespace assetgen
