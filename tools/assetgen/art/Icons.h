// Icons shared by several pictures. Each draws centred on (cx, cy) within radius r, in the
// game's look: saturated fills, the shared dark outline.
#pragma once

#include "tools/assetgen/Canvas.h"

namespace assetgen::icons {

void Coin(cairo_t* cr, double cx, double cy, double r);
void CoinStack(cairo_t* cr, double cx, double cy, double r);
void Bomb(cairo_t* cr, double cx, double cy, double r);
void Portal(cairo_t* cr, double cx, double cy, double r);
void Bulb(cairo_t* cr, double cx, double cy, double r);
void Star(cairo_t* cr, double cx, double cy, double r, bool lit);
void Gear(cairo_t* cr, double cx, double cy, double r);
void Home(cairo_t* cr, double cx, double cy, double r);
void Retry(cairo_t* cr, double cx, double cy, double r);
void Undo(cairo_t* cr, double cx, double cy, double r);
void Play(cairo_t* cr, double cx, double cy, double r);
void Skip(cairo_t* cr, double cx, double cy, double r);
void Pause(cairo_t* cr, double cx, double cy, double r);
void Check(cairo_t* cr, double cx, double cy, double r);
void Cross(cairo_t* cr, double cx, double cy, double r);
// A fat arrow pointing at `angle` radians (0 = right, counter-clockwise on screen).
void Arrow(cairo_t* cr, double cx, double cy, double r, double angle);
void Note(cairo_t* cr, double cx, double cy, double r);
void Speaker(cairo_t* cr, double cx, double cy, double r);
void Slash(cairo_t* cr, double cx, double cy, double r);
void Cart(cairo_t* cr, double cx, double cy, double r);
void Trophy(cairo_t* cr, double cx, double cy, double r);
void Podium(cairo_t* cr, double cx, double cy, double r);
void People(cairo_t* cr, double cx, double cy, double r);
void Door(cairo_t* cr, double cx, double cy, double r, bool in);
void Video(cairo_t* cr, double cx, double cy, double r);
void Gift(cairo_t* cr, double cx, double cy, double r);
void Lock(cairo_t* cr, double cx, double cy, double r);
void Hand(cairo_t* cr, double cx, double cy, double r);
void Crate(cairo_t* cr, double cx, double cy, double r);

}  // namespace assetgen::icons
