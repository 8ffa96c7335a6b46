// The skeleton file "spine/kalvex.json" with its atlas "spine/kalvex.atlas" and page image:
// the effect animations of the game (bomb, teleport out and in, stars, result badges, the
// daily gift), made of parts that show atlas regions under key-framed motion.
#pragma once

#include <string>

#include "tools/assetgen/ArtBook.h"

namespace assetgen {

// `book` provides the pictures that the effects share with the sheets (the next button).
// At a scale above 1 only the atlas and its page are written: the animations are in design
// units and the same for every scale.
void WriteSkeleton(const std::string& root, const ArtBook& book, int scale = 1);

}  // namespace assetgen
