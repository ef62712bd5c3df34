// Plain geometry and colour types of the engine. Points are in design pixels,
// y grows upwards, angles of nodes are degrees clockwise.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison; for values that went through arithmetic use fuzzyEquals().
  constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }

  float length() const { return std::sqrt(x * x + y * y); }
  float lengthSquared() const { return x * x + y * y; }
  float distance(const Vec2& o) const { return (*this - o).length(); }
  float dot(const Vec2& o) const { return x * o.x + y * o.y; }
  // Positive when `o` lies counter-clockwise from this vector: (1,0) cross (0,1) is 1, and the
  // other way round it is -1. Zero means the two are parallel or one has no length.
  float cross(const Vec2& o) const { return x * o.y - y * o.x; }
  // Angle of the vector in radians, counter-clockwise from +x.
  float getAngle() const { return std::atan2(y, x); }
  // A vector without length gives (0,0) instead of a division by zero, so the result is not always
  // of length 1. (3,4) has length 5 and gives (0.6,0.8).
  Vec2 getNormalized() const {
    float l = length();
    return l > 0 ? Vec2{x / l, y / l} : Vec2{};
  }
  // Each axis is tested by itself, limit included, so this is a square and not a circle: with var
  // 1, (0,0) and (1,1) match although they are about 1.41 apart.
  bool fuzzyEquals(const Vec2& o, float var) const {
    return std::fabs(x - o.x) <= var && std::fabs(y - o.y) <= var;
  }
  // `t` is not clamped: 0 gives `a`, 1 gives `b` up to rounding, and values outside 0..1 run on
  // past the ends.
  static Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }

  // Only declared here, since Vec2 is still incomplete inside its own body; the values follow
  // below the class.
  static const Vec2 ZERO;
  static const Vec2 ONE;
  static const Vec2 ANCHOR_MIDDLE;
  static const Vec2 ANCHOR_BOTTOM_LEFT;
  static const Vec2 ANCHOR_TOP_LEFT;
  static const Vec2 ANCHOR_BOTTOM_RIGHT;
  static const Vec2 ANCHOR_TOP_RIGHT;
  static const Vec2 ANCHOR_MIDDLE_LEFT;
  static const Vec2 ANCHOR_MIDDLE_RIGHT;
  static const Vec2 ANCHOR_MIDDLE_TOP;
  static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

// Being constexpr, these are set before any code runs, so static initialisers in other files can
// use them in any order.
inline constexpr Vec2 Vec2::ZERO{0, 0};
inline constexpr Vec2 Vec2::ONE{1, 1};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};
inline constexpr Vec2 Vec2::ANCHOR_TOP_LEFT{0, 1};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1, 0};
inline constexpr Vec2 Vec2::ANCHOR_TOP_RIGHT{1, 1};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0};

using Point = Vec2;

struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  // The tolerance is absolute. From 128 upwards neighbouring floats are more than 1e-5 apart, so
  // there only identical values pass.
  bool equals(const Size& o) const {
    return std::fabs(width - o.width) < 1e-5f && std::fabs(height - o.height) < 1e-5f;
  }
  static const Size ZERO;
};
inline constexpr Size Size::ZERO{0, 0};

// `origin` is the lower left corner as long as the size is not negative, which nothing here
// enforces. With a negative width getMaxX() falls below getMinX() and containsPoint() is false for
// every point.
struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}
  constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }

  float getMinX() const { return origin.x; }
  float getMidX() const { return origin.x + size.width / 2; }
  float getMaxX() const { return origin.x + size.width; }
  float getMinY() const { return origin.y; }
  float getMidY() const { return origin.y + size.height / 2; }
  float getMaxY() const { return origin.y + size.height; }
  // Edges included.
  bool containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  // Rects that merely touch count as intersecting: one spanning x 0 to 10 meets one that starts at
  // x 10, because 10 < 10 is false.
  bool intersectsRect(const Rect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  // The smallest rect around both. An empty rect still counts with its position: ZERO joined with
  // {5,5,2,2} gives {0,0,7,7}, so do not start a running union from ZERO unless the origin belongs
  // in it.
  Rect unionWithRect(const Rect& r) const {
    float x0 = std::min(getMinX(), r.getMinX()), y0 = std::min(getMinY(), r.getMinY());
    float x1 = std::max(getMaxX(), r.getMaxX()), y1 = std::max(getMaxY(), r.getMaxY());
    return {x0, y0, x1 - x0, y1 - y0};
  }
  static const Rect ZERO;
};
inline constexpr Rect Rect::ZERO{0, 0, 0, 0};

struct Color3B {
  std::uint8_t r = 255, g = 255, b = 255;
  constexpr Color3B() = default;
  constexpr Color3B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_) : r(r_), g(g_), b(b_) {}
  constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }

  static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, GRAY, ORANGE, MAGENTA;
};
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};
inline constexpr Color3B Color3B::ORANGE{255, 127, 0};
inline constexpr Color3B Color3B::MAGENTA{255, 0, 255};

struct Color4B {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color4B() = default;
  constexpr Color4B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
      : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color4B(const Color3B& c, std::uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
  constexpr bool operator==(const Color4B& o) const {
    return r == o.r && g == o.g && b == o.b && a == o.a;
  }
  static const Color4B WHITE, BLACK;
};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};

struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color4F() = default;
  constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Maps 0..255 onto 0..1, so 255 becomes exactly 1. Explicit, so a byte colour never turns into a
  // float one unnoticed.
  constexpr explicit Color4F(const Color4B& c)
      : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
  constexpr bool operator==(const Color4F& o) const {
    return r == o.r && g == o.g && b == o.b && a == o.a;
  }
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct AffineTransform {
  // The defaults form the identity. (a,b) is where the x axis unit vector goes, (c,d) where the y
  // axis one goes, and (tx,ty) where the origin goes.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static AffineTransform identity() { return {}; }
  static AffineTransform make(float a, float b, float c, float d, float tx, float ty) {
    AffineTransform t;
    t.a = a; t.b = b; t.c = c; t.d = d; t.tx = tx; t.ty = ty;
    return t;
  }
  Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // A size has no position, so tx and ty are left out. The result can be negative: a half turn (a
  // = d = -1) takes 10 x 20 to -10 x -20. For an extent that stays positive use applyRect().
  Size applySize(const Size& s) const {
    return {a * s.width + c * s.height, b * s.width + d * s.height};
  }
  Rect applyRect(const Rect& r) const;
  // This transform applied after `first` (first, then this).
  AffineTransform after(const AffineTransform& first) const;
  AffineTransform inverted() const;
  AffineTransform translated(float x, float y) const;
  AffineTransform scaled(float sx, float sy) const;
  // Counter-clockwise by radians.
  AffineTransform rotated(float radians) const;
  bool operator==(const AffineTransform& o) const {
    return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
  }
};

// first then second: second * first (matrix product in application order).
inline AffineTransform concat(const AffineTransform& first, const AffineTransform& second) {
  return second.after(first);
}

// The offset of `f` passes through this transform's a..d before tx and ty are added, so order
// matters: doubling after a move by 10 gives tx = 2 * 10 + 0 = 20, while the move after the
// doubling gives 10.
inline AffineTransform AffineTransform::after(const AffineTransform& f) const {
  // this ∘ f
  return make(a * f.a + c * f.b, b * f.a + d * f.b, a * f.c + c * f.d, b * f.c + d * f.d,
              a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty);
}

// A transform that flattens the plane, such as a scale by 0, has no inverse and yields the
// identity; callers get no other sign of it. Example: a = d = 2, tx = 10 has det 4 and inverts to
// a = d = 0.5, tx = -2 * 10 * 0.25 = -5, which takes 16 back to 3.
inline AffineTransform AffineTransform::inverted() const {
  float det = a * d - b * c;
  if (det == 0) return identity();
  float inv = 1.0f / det;
  return make(d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv,
              (b * tx - a * ty) * inv);
}

// The new step acts on a point before the existing transform does, here and in scaled() and
// rotated(). On a transform that doubles, translated(10, 0) therefore moves the result by 20.
inline AffineTransform AffineTransform::translated(float x, float y) const {
  return after(make(1, 0, 0, 1, x, y));
}
inline AffineTransform AffineTransform::scaled(float sx, float sy) const {
  return after(make(sx, 0, 0, sy, 0, 0));
}
// A quarter turn takes (1,0) to (0,1). Node angles are clockwise degrees, so they need negating
// and converting to radians before they come here.
inline AffineTransform AffineTransform::rotated(float r) const {
  float s = std::sin(r), co = std::cos(r);
  return after(make(co, s, -s, co, 0, 0));
}

inline Rect AffineTransform::applyRect(const Rect& r) const {
  // All four corners are needed, since after a rotation any of them may be the outermost. A 10 x
  // 20 rect at the origin, turned a quarter counter-clockwise, becomes {-20,0,20,10}: the upright
  // box around the turned shape.
  Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
               apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
  // Starts from a real corner; starting from 0 would stretch the box to the origin.
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
