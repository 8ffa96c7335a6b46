// A small skeleton on disk for the runtime's tests: an atlas of two regions on a 64 x 32 page,
// and animations that exercise once, loop and track take-over.
#pragma once

#include <string>

inline const char* kTestAtlas =
    "# test skeleton\n"
    "fx.png\n"
    "region star 0 0 32 32   # the star\n"
    "region glow 32 0 32 16\n";

inline const char* kTestSkeleton = R"({
  "skeleton": "fx", "version": 1, "atlas": "fx.atlas",
  "animations": {
    "light": {"duration": 0.5, "parts": [
      {"region": "star", "keys": [{"t": 0, "alpha": 0, "scaleX": 0.5, "scaleY": 0.5},
                                  {"t": 0.5, "alpha": 1}]},
      {"region": "glow", "blend": "additive", "keys": [{"t": 0, "x": 10, "y": -4}]}]},
    "spin": {"duration": 1, "parts": [
      {"region": "star", "keys": [{"t": 0, "rotation": 0}, {"t": 1, "rotation": 360}]}]},
    "fade": {"duration": 0.25, "parts": [
      {"region": "star", "keys": [{"t": 0, "alpha": 1}, {"t": 0.25, "alpha": 0}]}]},
    "instant": {"duration": 0, "parts": []}
  }
})";
