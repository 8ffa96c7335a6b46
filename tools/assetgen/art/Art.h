// Registration of every painter of the game's pictures, one group per file.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/ArtBook.h"

namespace assetgen {

void AddBoardArt(ArtBook& book);   // floor tiles, walls, goal, boxes
void AddWorkerArt(ArtBook& book);  // the worker's idle, walk, push and after frames
void AddHudArt(ArtBook& book);     // game scene bars, pad, item buttons, panels, hint bar
void AddMenuArt(ArtBook& book);    // main scene, stage buttons, side panel, shop
void AddPopupArt(ArtBook& book);   // popup frame, yes/no/close, result and pause pictures
void AddWordArt(ArtBook& book);    // pictures with words, in three languages
void AddAdArt(ArtBook& book);      // video offer and reward popups, maker label
// All of the groups above, in that order: every picture painted here, flags aside.
void AddPaintedArt(ArtBook& book);

// The demo promotion catalogue's pictures (tools/catalogue), by file name; not the game's.
void AddDemoCatalogueArt(ArtBook& book);

// One flag per name ("kr.webp"), from the SVG folder when it has the flag, else drawn;
// also "none.webp". Says once on stderr which flags had to be drawn.
void AddFlagArt(ArtBook& book, const std::string& svgFolder,
                const std::vector<std::string>& flagNames);

}  // namespace assetgen
