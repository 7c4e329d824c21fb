/*
 * Plain value types for 2D positions, sizes, rectangles, colours and affine transforms, compared
 * field by field with exact equality. Rect derives its edges and centre from origin and size on
 * each call, and Affine carries points between coordinate spaces, composing with operator* and
 * going back with inverse(). Sizes are stored as given, without a check on their sign.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::hypot(x, y); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;  // lower-left corner
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    // All four edges count as inside, so two rectangles that share an edge both contain a point on
    // it.
    constexpr bool contains(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool operator==(const Rect&) const = default;
};

// An 8-bit colour, as pictures and tints are given.
struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine identity() { return {}; }
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (*this) after `inner`: apply(inner) first, then this.
    constexpr Affine operator*(const Affine& inner) const {
        // Order matters: a move by (10, 0) after a scale by 2 takes (1, 0) to (12, 0), while the
        // scale after the move gives (22, 0).
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    constexpr Affine inverse() const {
        float det = a * d - b * c;
        // A collapsed transform, such as one with a zero scale, cannot be undone; identity is
        // returned instead of dividing by zero, so points come back unchanged.
        if (det == 0) return identity();
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The offset is taken back through the inverted linear part: scale 2 with tx 10 gives ia
        // 0.5 and a new tx of -5, so 12 maps back to 1.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    constexpr bool operator==(const Affine&) const = default;
};

}  // namespace engine
