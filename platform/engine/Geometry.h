#pragma once

// Plain 2D geometry of the engine: points, sizes, rectangles and affine transforms.
// Coordinates are in design units with the origin at the lower left and y pointing up.

#include <algorithm>

namespace engine {

struct Vec2 {
    double x = 0;
    double y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
    friend Vec2 operator*(Vec2 a, double s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Size {
    double width = 0;
    double height = 0;

    friend bool operator==(Size a, Size b) = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    // Edges count as inside, so a tap on the border of a button still hits it.
    bool contains(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    friend bool operator==(const Rect& a, const Rect& b) = default;
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This transform applied after `inner`.
    Affine operator*(const Affine& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    double determinant() const { return a * d - b * c; }
    // False when the transform collapses space (a scale of 0), which has no inverse.
    bool invert(Affine& out) const;
    // The smallest axis-aligned rectangle holding the transformed rectangle.
    Rect apply(const Rect& r) const;
};

inline bool Affine::invert(Affine& out) const {
    const double det = determinant();
    if (det == 0 || !(det == det)) {
        return false;
    }
    const double inv = 1 / det;
    out = {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    return true;
}

inline Rect Affine::apply(const Rect& r) const {
    const Vec2 p1 = apply(Vec2{r.minX(), r.minY()});
    const Vec2 p2 = apply(Vec2{r.maxX(), r.minY()});
    const Vec2 p3 = apply(Vec2{r.minX(), r.maxY()});
    const Vec2 p4 = apply(Vec2{r.maxX(), r.maxY()});
    const double x0 = std::min({p1.x, p2.x, p3.x, p4.x});
    const double x1 = std::max({p1.x, p2.x, p3.x, p4.x});
    const double y0 = std::min({p1.y, p2.y, p3.y, p4.y});
    const double y1 = std::max({p1.y, p2.y, p3.y, p4.y});
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

struct Color3 {
    unsigned char r = 255;
    unsigned char g = 255;
    unsigned char b = 255;

    friend bool operator==(Color3 x, Color3 y) = default;
};

} // namespace engine
