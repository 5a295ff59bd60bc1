// SPDX-License-Identifier: GPL-3.0-or-later
// Points, rectangles and the translate-then-scale transform of a display object.
#pragma once

#include <algorithm>
#include <cmath>

namespace player {

struct Point {
    double x = 0;
    double y = 0;
};

struct Rect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    bool contains(Point p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(x + w, o.x + o.w), b = std::max(y + h, o.y + o.h);
        return {l, t, r - l, b - t};
    }
    Rect intersected(const Rect& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(x + w, o.x + o.w), b = std::min(y + h, o.y + o.h);
        return r > l && b > t ? Rect{l, t, r - l, b - t} : Rect{};
    }
    // Far larger than any stage: the extent of a drawing that has not said where it stays.
    static constexpr Rect everywhere() { return {-1e7, -1e7, 2e7, 2e7}; }
};

// Maps a child's coordinates into its parent's: scale first, then move.
struct Transform {
    double tx = 0;
    double ty = 0;
    double sx = 1;
    double sy = 1;

    Point apply(Point p) const { return {tx + p.x * sx, ty + p.y * sy}; }
    Point invert(Point p) const { return {(p.x - tx) / sx, (p.y - ty) / sy}; }
    Rect apply(const Rect& r) const {
        Point a = apply(Point{r.x, r.y});
        Point b = apply(Point{r.x + r.w, r.y + r.h});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // This transform applied after `inner`.
    Transform then(const Transform& inner) const {
        return {tx + inner.tx * sx, ty + inner.ty * sy, sx * inner.sx, sy * inner.sy};
    }
};

} // namespace player
