// Review picture of the skeleton animations: each one sampled at evenly spaced times, drawn
// with the engine's own file readers and key evaluation.
#pragma once

#include <string>

namespace assetgen {

// Reads "spine/kalvex.*" from `assets` and writes `<folder>/effects.png`.
void WriteEffects(const std::string& assets, const std::string& folder);

}  // namespace assetgen
