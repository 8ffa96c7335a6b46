// The offscreen renderer's pixels, frozen: a table of small frames, each drawing one kind of
// piece (upright, turned, scaled, mirrored, tinted, clipped, off the edge, on a translucent
// frame ...) over a busy background, compared by hash with the frame the plain per-pixel
// rasteriser drew. Faster paths must leave every one of these pixels as it was.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/SoftwareRenderer.h"

namespace tev {
namespace {

constexpr Color4B kWhite{255, 255, 255, 255};

// A picture of `side` x `side` texels coloured by `paint(x, y)`.
std::shared_ptr<Texture> Picture(int side, const std::function<Color4B(int, int)>& paint) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < side; ++y) {
    // The pitch is in bytes and may be larger than side * 4, so each row's start is computed from
    // it.
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < side; ++x) {
      const Color4B c = paint(x, y);
      // SDL_PIXELFORMAT_RGBA32 means the bytes r, g, b, a in memory order on any endianness, so
      // they can be copied as they are.
      const uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
      std::copy(bytes, bytes + 4, row + x * 4);
    }
  }
  return Texture::FromSurface(s);
}

// Builds the three textures when constructed. Pieces hold bare pointers to them, so the object
// must outlive every draw.
struct Pictures {
  // Soft edges, holes, opaque blocks and every alpha in between.
  std::shared_ptr<Texture> soft = Picture(64, [](int x, int y) {
    const int edge = std::min({x, y, 63 - x, 63 - y});
    // The first match wins: a clear rim five texels wide, then opaque blocks of 8, then holes of
    // 4, then a varying alpha cut to 8 bits. Texel (10, 9) passes the first three tests and gets
    // 10 * 9 * 7 + 13 = 643, stored as 131.
    const uint8_t a = edge < 5                   ? 0
                      : (x / 8 + y / 8) % 3 == 0 ? 255
                      : (x / 4 + y / 4) % 5 == 1 ? 0
                                                 : uint8_t(x * y * 7 + 13);
    return Color4B(uint8_t(x * 4), uint8_t(y * 4), uint8_t((x ^ y) * 4 + 3), a);
  });
  std::shared_ptr<Texture> opaque = Picture(32, [](int x, int y) {
    return Color4B(uint8_t(x * 8), uint8_t(255 - y * 8), uint8_t(x * y), 255);
  });
  // Four cells of 16 x 16 that differ sharply, so a piece showing one cell and reading its
  // neighbour shows it.
  std::shared_ptr<Texture> sheet = Picture(32, [](int x, int y) {
    const Color4B cells[4] = {
        {255, 0, 0, 255}, {0, 255, 0, 160}, {0, 0, 255, 255}, {255, 255, 0, 0}};
    // Cells are numbered along the rows from the top left: 0 and 1 above, 2 and 3 below. The last
    // has alpha 0 but a yellow colour.
    const Color4B c = cells[(y >= 16) * 2 + (x >= 16)];
    // Varies green with x and blue with y inside a cell, so a shift by one texel shows as well as
    // a wrong cell.
    return Color4B(c.r, uint8_t(c.g ^ (x * 5)), uint8_t(c.b ^ (y * 3)), c.a);
  });
};

// One rectangle to draw, centred on a point and turned about it. A null texture means plain vertex
// colours. A negative uv size mirrors the picture: origin 1 with width -1 runs u from 1 down to 0.
struct Piece {
  const Texture* texture;
  Vec2 centre;
  Size size;  // design units
  float degrees = 0;
  Rect uv{0, 0, 1, 1};  // origin top-left
  Color4B colors[4] = {kWhite, kWhite, kWhite,
                       kWhite};  // bottom-left, bottom-right, top-right, top-left
};

// Works on its own copy and gives all four corners the same colour, so it can wrap a piece written
// in place.
Piece Tinted(Piece p, Color4B c) {
  std::fill(std::begin(p.colors), std::end(p.colors), c);
  return p;
}

// Turns a piece into four vertices and two triangles. Corners go bottom-left, bottom-right,
// top-right, top-left, the order that Piece::colors uses, and positive degrees turn
// counter-clockwise with y pointing up.
void Draw(Renderer& r, const Piece& p) {
  const float turn = p.degrees * 3.14159265f / 180.0f;
  const float cs = std::cos(turn), sn = std::sin(turn);
  const float hw = p.size.width / 2, hh = p.size.height / 2;
  const Vec2 local[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  const float u0 = p.uv.origin.x, v0 = p.uv.origin.y;
  const float u1 = u0 + p.uv.size.width, v1 = v0 + p.uv.size.height;
  // The bottom corners take v1 because v runs down the picture while y runs up the surface.
  const Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
  Vertex v[4];
  for (int k = 0; k < 4; ++k) {
    v[k] = {{p.centre.x + local[k].x * cs - local[k].y * sn,
             p.centre.y + local[k].x * sn + local[k].y * cs},
            uvs[k],
            p.colors[k]};
  }
  // Both triangles share the diagonal from corner 0 to corner 2. Its pixels belong to the frozen
  // result, so a change that covers them twice or leaves a gap there alters the hash.
  const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
  r.DrawTriangles(p.texture, v, 4, indices, 6);
}

// Vertex colours over the whole design surface of 160 x 160, so every pixel beneath a piece
// differs from its neighbours.
void Background(Renderer& r) {
  const Color4B corners[4] = {
      {20, 200, 90, 255}, {250, 30, 60, 255}, {10, 40, 230, 255}, {240, 220, 20, 255}};
  Piece p{nullptr, {80, 80}, {160, 160}};
  std::copy(corners, corners + 4, p.colors);
  Draw(r, p);
}

// One frozen frame. The draw function runs between BeginFrame and EndFrame, twice on the same
// renderer, so it should leave the clip stack and blend mode as it found them.
struct Case {
  const char* name;
  int pixels;  // output side; the design surface is 160 x 160
  Color4B clear;
  uint64_t expected;  // hash of the frame
  std::function<void(Renderer&)> draw;
};

uint64_t Hash(const SoftwareRenderer& r) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  const auto* bytes = reinterpret_cast<const uint8_t*>(r.GetPixels());
  // Covers all four bytes of each pixel, alpha included, and reads the rows as one unbroken block.
  for (size_t i = 0; i < size_t(r.GetPixelsWide()) * size_t(r.GetPixelsHigh()) * 4; ++i) {
    // Xor comes before the multiplication, and the unsigned product wraps at 64 bits. Each step
    // feeds the next, so the position of a byte counts as well as its value.
    h = (h ^ bytes[i]) * 1099511628211ull;
  }
  return h;
}

TEST(OffscreenRendererPixels, EveryKindOfPieceKeepsItsExactPixels) {
  const Pictures pic;
  const Texture* soft = pic.soft.get();
  const Texture* opaque = pic.opaque.get();
  const Texture* sheet = pic.sheet.get();
  const Color4B grey{90, 90, 90, 255};
  const std::vector<Case> cases = {
      {"upright opaque, whole pixels", 160, grey, 17480863165499208357ull,
       [&](Renderer& r) {
         Background(r);
         // Edges fall on whole pixels (48 - 16 = 32 to 64) and 32 texels cover 32 pixels, so
         // texels and pixels line up one to one.
         Draw(r, {opaque, {48, 48}, {32, 32}});
         Draw(r, {opaque, {100, 110}, {32, 32}});
       }},
      {"upright soft, whole and part pixels", 160, grey, 14381028064192451591ull,
       [&](Renderer& r) {
         Background(r);
         Draw(r, {soft, {40, 40}, {64, 64}});
         // Starts at 78.3 and 68.6, so the texels no longer line up with the pixels, unlike the
         // piece above, which spans 8 to 72.
         Draw(r, {soft, {110.3f, 100.6f}, {64, 64}});
       }},
      {"scaled up and down", 160, grey, 4027208130856524776ull,
       [&](Renderer& r) {
         Background(r);
         // 109 / 64 enlarges about 1.7 times, and 35.2 / 64 shrinks to 0.55. The third piece does
         // both at once: 51 / 32 across and 17 / 32 up.
         Draw(r, {soft, {60, 70}, {109, 109}});
         Draw(r, {soft, {130, 40}, {35.2f, 35.2f}});
         Draw(r, {opaque, {120, 125}, {51, 17}});
       }},
      {"mirrored", 160, grey, 15846147829775079422ull,
       [&](Renderer& r) {
         Background(r);
         // Mirrored left to right at its own size; the next piece is mirrored top to bottom and
         // stretched to 80 x 40 as well.
         Draw(r, {soft, {50, 60}, {64, 64}, 0, {1, 0, -1, 1}});
         Draw(r, {soft, {110, 100}, {80, 40}, 0, {0, 1, 1, -1}});
       }},
      {"turned", 160, grey, 9618636046827535ull,
       [&](Renderer& r) {
         Background(r);
         Draw(r, {soft, {50, 50}, {64, 64}, 30});
         // No float equals a quarter turn exactly, so the cosine is a tiny number other than zero
         // and the edges are only almost upright.
         Draw(r, {opaque, {115, 110}, {40, 40}, 90});
         Draw(r, {soft, {110, 45}, {50, 30}, -71});
       }},
      {"tinted", 160, grey, 16974214452842115372ull,
       [&](Renderer& r) {
         Background(r);
         // The tints change alpha alone, colour alone, then both, followed by an opaque picture
         // made translucent and one that is turned and coloured.
         Draw(r, Tinted({soft, {40, 40}, {64, 64}}, {255, 255, 255, 120}));
         Draw(r, Tinted({soft, {120, 40}, {64, 64}}, {200, 90, 40, 255}));
         Draw(r, Tinted({soft, {40, 120}, {80, 70}}, {60, 200, 255, 90}));
         Draw(r, Tinted({opaque, {120, 120}, {32, 32}}, {255, 255, 255, 200}));
         Draw(r, Tinted({opaque, {100, 90}, {45, 45}, 20}, {128, 255, 0, 255}));
       }},
      {"vertex colours", 160, grey, 16217505260452897766ull,
       [&](Renderer& r) {
         Background(r);
         Piece p{soft, {80, 80}, {100, 100}, 10};
         // Colour and alpha both differ between corners, so each has to be interpolated across the
         // piece and combined with the picture's own alpha.
         const Color4B c[4] = {{255, 0, 0, 255}, {0, 255, 0, 200}, {0, 0, 255, 90}, kWhite};
         std::copy(c, c + 4, p.colors);
         Draw(r, p);
       }},
      {"flat colour", 160, grey, 14074427195433911740ull,
       [&](Renderer& r) {
         Background(r);
         Draw(r, Tinted({nullptr, {50, 50}, {60, 40}}, {255, 0, 128, 255}));
         Draw(r, Tinted({nullptr, {90, 90}, {70, 70}, 15}, {0, 80, 255, 140}));
         // A piece with alpha 0 and no texture, drawn in the ordinary blend mode.
         Draw(r, Tinted({nullptr, {120, 40}, {30, 30}}, {0, 0, 0, 0}));
       }},
      {"off every edge", 160, grey, 3225394891089338381ull,
       [&](Renderer& r) {
         Background(r);
         // Spans -42 to 22 across, so only its right-hand part lands on the surface. The next
         // three cross the right, lower and upper edges, and the last lies wholly outside.
         Draw(r, {soft, {-10, 80}, {64, 64}});
         Draw(r, {soft, {170.5f, 80}, {64, 64}});
         Draw(r, {opaque, {80, -8}, {48, 48}});
         Draw(r, {soft, {80, 165}, {90, 40}, 12});
         Draw(r, {soft, {-300, -300}, {64, 64}});
       }},
      {"clipped", 160, grey, 9142943797301133501ull,
       [&](Renderer& r) {
         Background(r);
         // Keeps x from 30.4 to 107.4 and y from 20 to 110.7. How these fractional edges round to
         // pixels is part of the expected hash.
         r.PushClipRect({30.4f, 20, 77, 90.7f});
         Draw(r, {soft, {40, 40}, {64, 64}});
         Draw(r, {opaque, {100, 90}, {60, 60}, 33});
         Draw(r, Tinted({nullptr, {70, 100}, {160, 20}}, {255, 255, 255, 255}));
         r.PopClipRect();
       }},
      {"sheet cells", 160, grey, 16815622545946826643ull,
       [&](Renderer& r) {
         Background(r);
         for (int cell = 0; cell < 4; ++cell) {
           // Column is cell % 2 and row is cell / 2: cell 2 reads from (0, 0.5) and is centred on
           // (40, 115). Enlarging 16 texels to 53 x 61 puts many samples near the cell's borders,
           // where a neighbour could be read by mistake.
           const Rect uv{float(cell % 2) * 0.5f, float(cell / 2) * 0.5f, 0.5f, 0.5f};
           Draw(r, {sheet,
                    {40.0f + float(cell % 2) * 75, 40.0f + float(cell / 2) * 75},
                    {53, 61},
                    0,
                    uv});
         }
         Draw(r, {sheet, {80, 80}, {37, 37}, 45, {0.5f, 0, 0.5f, 0.5f}});
       }},
      {"added light", 160, grey, 374667009032106598ull,
       [&](Renderer& r) {
         Background(r);
         r.SetBlendMode(BlendMode::Additive);
         Draw(r, Tinted({soft, {60, 60}, {64, 64}, 15}, {255, 200, 100, 180}));
         Draw(r, Tinted({nullptr, {110, 110}, {60, 60}}, {40, 40, 200, 128}));
         // The mode holds for later draws, so it is set back before the last piece, which has to
         // blend normally over the added light.
         r.SetBlendMode(BlendMode::Alpha);
         Draw(r, {soft, {110, 50}, {40, 40}});
       }},
      {"translucent frame",
       160,
       {0, 0, 0, 0},
       17633849921558303440ull,
       [&](Renderer& r) {
         // No background here: the frame starts fully transparent, so the alpha written to the
         // output is tested along with the colours.
         Draw(r, {soft, {50, 50}, {64, 64}});
         Draw(r, Tinted({soft, {80, 80}, {64, 64}, 25}, {200, 90, 40, 170}));
         Draw(r, Tinted({nullptr, {110, 110}, {50, 50}}, {0, 255, 0, 100}));
         Draw(r, {opaque, {120, 40}, {32, 32}});
       }},
      {"half-size output", 80, grey, 8646517944853237283ull,
       [&](Renderer& r) {
         Background(r);
         // With 80 pixels for 160 units a pixel spans two units, so this picture of 64 texels
         // shrinks to 32 pixels.
         Draw(r, {soft, {40, 40}, {64, 64}});
         Draw(r, {opaque, {110, 110}, {32, 32}, 30});
         Draw(r, Tinted({soft, {110, 40}, {64, 64}}, {255, 255, 255, 128}));
       }},
      {"lone triangle", 160, grey, 1271721625230804728ull,
       [&](Renderer& r) {
         Background(r);
         // Bypasses Draw to pass three vertices and three indices, so nothing may rely on
         // triangles arriving in pairs. Only the last corner is translucent.
         const Vertex v[3] = {{{10, 10}, {0, 1}, kWhite},
                              {{150, 30}, {1, 1}, kWhite},
                              {{60, 140}, {0.5f, 0}, {255, 255, 255, 200}}};
         const uint16_t indices[3] = {0, 1, 2};
         r.DrawTriangles(soft, v, 3, indices, 3);
       }},
      {"first draw covers the frame", 160, grey, 462719640893391103ull,
       [&](Renderer& r) {
         // An opaque first piece over the whole surface hides the clear colour completely. This
         // case and the next three fix what a shortcut for such a draw must preserve.
         Draw(r, Tinted({nullptr, {80, 80}, {160, 160}}, {255, 182, 7, 255}));
         Draw(r, {soft, {80, 80}, {64, 64}});
       }},
      {"first draw covers the frame, clipped", 160, grey, 12155730024096331711ull,
       [&](Renderer& r) {
         // Only 20 to 120 is painted on each axis, so the grey clear colour must still show
         // outside it although the piece itself spans the surface.
         r.PushClipRect({20, 20, 100, 100});
         Draw(r, Tinted({nullptr, {80, 80}, {160, 160}}, {255, 182, 7, 255}));
         r.PopClipRect();
         Draw(r, {soft, {80, 80}, {64, 64}});
       }},
      {"first draw covers a translucent frame",
       160,
       {0, 0, 0, 0},
       3536146767051842187ull,
       [&](Renderer& r) {
         // The opaque cover replaces the transparent clear, so the translucent pieces that follow
         // blend over full alpha.
         Draw(r, Tinted({nullptr, {80, 80}, {160, 160}}, {255, 182, 7, 255}));
         Draw(r, Tinted({soft, {70, 80}, {64, 64}, 20}, {200, 90, 40, 170}));
         Draw(r, Tinted({nullptr, {100, 100}, {50, 50}}, {0, 255, 0, 100}));
       }},
      {"first draw covers the frame, translucent", 160, grey, 13280266713412373379ull,
       [&](Renderer& r) {
         // Reaches past every edge but is one step short of opaque: the grey beneath still counts
         // for 1/255, so the clear cannot be left out.
         Draw(r, Tinted({nullptr, {80, 80}, {170, 170}}, {255, 182, 7, 254}));
       }},
  };
  for (const Case& c : cases) {
    // Each case gets its own renderer, so cases cannot affect one another. The design surface
    // stays 160 x 160 whatever the output size.
    auto r = SoftwareRenderer::Create(c.pixels, c.pixels, {160, 160});
    ASSERT_NE(r, nullptr);
    // Twice, so that nothing of the first frame leaks into the second.
    for (int frame = 0; frame < 2; ++frame) {
      r->BeginFrame(c.clear);
      c.draw(*r);
      r->EndFrame();
      // The frame number helps to find the cause: a failure in frame 1 alone points to something
      // kept from frame 0, while failures in both mean that the drawing itself differs.
      EXPECT_EQ(Hash(*r), c.expected) << c.name << " (frame " << frame << ")";
    }
  }
}

}  // namespace
}  // namespace tev
