// Plain value types of the engine: points, sizes, rectangles, colours and 2-D affine
// transforms. Design units, origin bottom-left, y up.
#pragma once

#include <cmath>
#include <cstdint>

namespace tev {

constexpr float kPi = 3.14159265358979323846f;

// Rotations are given in degrees (clockwise for nodes); the maths wants radians.
constexpr float DegreesToRadians(float degrees) {
  // The constant is grouped first so that it folds to one factor; 90 degrees gives about 1.5708.
  return degrees * (kPi / 180.0f);
}

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Compares exactly, with no tolerance: two points that came by different sums may differ in the
  // last bit, and a NaN coordinate makes a point unequal even to itself.
  constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(Vec2 o) const { return !(*this == o); }

  float Length() const { return std::sqrt(x * x + y * y); }
  float Distance(Vec2 o) const { return (*this - o).Length(); }
  constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
};

struct Size {
  float width = 0.0f;
  float height = 0.0f;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
  constexpr bool operator!=(Size o) const { return !(*this == o); }
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

// Sizes are expected to be zero or more, and nothing here normalises them. With a negative width
// MaxX falls below MinX, so ContainsPoint answers false for every point.
struct Rect {
  Vec2 origin;  // bottom-left corner
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

  constexpr float MinX() const { return origin.x; }
  constexpr float MaxX() const { return origin.x + size.width; }
  constexpr float MinY() const { return origin.y; }
  constexpr float MaxY() const { return origin.y + size.height; }
  constexpr float MidX() const { return origin.x + size.width * 0.5f; }
  constexpr float MidY() const { return origin.y + size.height * 0.5f; }
  // Edges included, as a touch on the border of a button counts.
  constexpr bool ContainsPoint(Vec2 p) const {
    return p.x >= MinX() && p.x <= MaxX() && p.y >= MinY() && p.y <= MaxY();
  }
  // Tests for a gap on either axis and negates it, so rectangles that only share an edge do
  // intersect: x 0..10 and x 10..15 meet at 10, though Intersection gives them a width of 0.
  constexpr bool IntersectsRect(const Rect& o) const {
    return !(MaxX() < o.MinX() || o.MaxX() < MinX() || MaxY() < o.MinY() || o.MaxY() < MinY());
  }
  // The overlap; of no size where the two do not meet.
  constexpr Rect Intersection(const Rect& o) const {
    // The overlap runs from the larger of the lower edges to the smaller of the upper ones.
    const float x0 = MinX() > o.MinX() ? MinX() : o.MinX();
    const float x1 = MaxX() < o.MaxX() ? MaxX() : o.MaxX();
    const float y0 = MinY() > o.MinY() ? MinY() : o.MinY();
    const float y1 = MaxY() < o.MaxY() ? MaxY() : o.MaxY();
    // Each axis is clamped by itself. For x 0..10 against 20..30, x0 is 20 and x1 is 10, so the
    // width becomes 0 instead of -10, while the height stays positive if the two overlap in y. A
    // caller looking for an empty result must test both sides.
    return {x0, y0, x1 > x0 ? x1 - x0 : 0.0f, y1 > y0 ? y1 - y0 : 0.0f};
  }
  constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr Color3B() = default;
  constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
  constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
  constexpr bool operator!=(Color3B o) const { return !(*this == o); }

  static constexpr Color3B White() { return {255, 255, 255}; }
  static constexpr Color3B Black() { return {0, 0, 0}; }
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color4B() = default;
  constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color4B(Color3B c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
  constexpr Color3B Rgb() const { return {r, g, b}; }
  constexpr bool operator==(Color4B o) const {
    return r == o.r && g == o.g && b == o.b && a == o.a;
  }
  constexpr bool operator!=(Color4B o) const { return !(*this == o); }
};

// Row-vector affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
  // The defaults are the identity matrix; Identity() returns a default-built value and depends on
  // them.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr AffineTransform Identity() { return {}; }

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  // The transform that applies `first`, then this one.
  constexpr AffineTransform Concat(const AffineTransform& first) const {
    // Order matters. If this one doubles (a = d = 2) and `first` moves by tx = 5, the result has a
    // = 2 and tx = 5 * 2 = 10, so x = 1 goes to 12, the same as (1 + 5) * 2.
    return {first.a * a + first.b * c,        first.a * b + first.b * d,
            first.c * a + first.d * c,        first.c * b + first.d * d,
            first.tx * a + first.ty * c + tx, first.tx * b + first.ty * d + ty};
  }

  // The axis-aligned bounds of a rectangle once transformed.
  Rect ApplyToRect(const Rect& r) const;

  // Undoes Apply. With a = d = 2 and tx = 10, det is 4 and the inverse has a = 0.5 and tx = -20 *
  // 0.25 = -5, which takes 12 back to 1.
  AffineTransform Inverse() const {
    const float det = a * d - b * c;
    // A transform that flattens an axis, such as a scale of 0, has no inverse. The identity comes
    // back instead of a division by zero, so a caller cannot tell this case from the result alone.
    if (det == 0.0f) return Identity();
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
  }
};

inline Rect AffineTransform::ApplyToRect(const Rect& r) const {
  // All four corners are needed, since a rotation or skew can make any of them the outermost. A
  // quarter turn (a = 0, b = 1, c = -1, d = 0) takes the 4 x 2 rectangle at the origin to x -2..0
  // and y 0..4.
  const Vec2 corners[4] = {Apply({r.MinX(), r.MinY()}), Apply({r.MaxX(), r.MinY()}),
                           Apply({r.MaxX(), r.MaxY()}), Apply({r.MinX(), r.MaxY()})};
  // Starts from a real corner, not from zero, which would stretch the bounds to the origin.
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = c.x < x0 ? c.x : x0;
    x1 = c.x > x1 ? c.x : x1;
    y0 = c.y < y0 ? c.y : y0;
    y1 = c.y > y1 ? c.y : y1;
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace tev
