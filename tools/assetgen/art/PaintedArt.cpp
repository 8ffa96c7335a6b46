/*
 * Fills one ArtBook with the painted pictures, one subject group after another.
 */
#include "tools/assetgen/art/Art.h"

namespace assetgen {

void AddPaintedArt(ArtBook& book) {
  AddBoardArt(book);
  AddWorkerArt(book);
  AddHudArt(book);
  AddMenuArt(book);
  AddPopupArt(book);
  AddWordArt(book);
  AddAdArt(book);
}

}  // namespace assetgen
