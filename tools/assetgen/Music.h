// The two music loops: "7" for the stage list and the game, "8" for the result popup.
// Both are written as exact loops (notes that ring past the end continue at the start).
#pragma once

#include "tools/assetgen/Synth.h"

namespace assetgen {

Audio GameMusic();    // 16 s, 120 beats a minute, bouncy
Audio ResultMusic();  // 9.6 s, 100 beats a minute, bright and calm

}  // namespace assetgen
