// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/button.hpp"

#include "player/stage.hpp"

#include <cmath>

namespace player {

// The same test as an oval whose two radii are equal.
HitShape HitShape::disc(double cx, double cy, double radius) {
    return oval(cx, cy, radius, radius);
}

HitShape HitShape::oval(double cx, double cy, double rx, double ry) {
    HitShape shape;
    // The point is scaled into a unit circle, so it is inside when the sum of squares is at most
    // 1; for oval(0, 0, 10, 5) the point (6, 3) gives 0.36 + 0.36 = 0.72 and is inside.
    shape.contains_ = [=](Point p) {
        double dx = (p.x - cx) / rx, dy = (p.y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    };
    shape.bounds_ = {cx - rx, cy - ry, 2 * rx, 2 * ry};
    return shape;
}

HitShape HitShape::rect(double x, double y, double w, double h) {
    HitShape shape;
    shape.bounds_ = {x, y, w, h};
    // The lambda keeps its own copy of the bounds, so the test and bounds() always describe the
    // same rectangle.
    shape.contains_ = [r = shape.bounds_](Point p) { return r.contains(p); };
    return shape;
}

HitShape HitShape::polygon(std::vector<Point> points) {
    HitShape shape;
    Rect bounds;
    // The bounds are the smallest box around every vertex; with no points they stay a default
    // Rect, and contains finds nothing because its loop never runs.
    if (!points.empty()) {
        double l = points[0].x, t = points[0].y, r = l, b = t;
        for (Point p : points) {
            l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
        }
        bounds = {l, t, r - l, b - t};
    }
    shape.bounds_ = bounds;
    // Even-odd rule, by counting crossings of a ray to the right.
    shape.contains_ = [pts = std::move(points)](Point p) {
        bool inside = false;
        // j trails i and starts on the last vertex, so the closing edge from the last point back
        // to the first is tested too.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Point &a = pts[i], &b = pts[j];
            // Only edges that straddle the ray's height count, which also leaves out flat edges
            // and keeps the division off zero; in the square (0,0), (10,0), (10,10), (0,10) the
            // point (5,5) crosses only the edge at x = 10, so it is inside.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside;
    };
    return shape;
}

HitShape HitShape::custom(std::function<bool(Point)> contains, Rect bounds) {
    HitShape shape;
    shape.contains_ = std::move(contains);
    shape.bounds_ = bounds;
    return shape;
}

Button::Button() : DisplayObject(Kind::Button) {}

void Button::setHitArea(HitShape shape) {
    hit_ = std::move(shape);
    // The stage is told, so it asks the hit area again; a button not yet on a stage needs no
    // notice.
    if (Stage* s = stage()) s->layoutChanged();
}

void Button::setEnabled(bool enabled) {
    // A call that changes nothing costs no layout work.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (Stage* s = stage()) s->layoutChanged();
}

void Button::setPicture(ButtonState state, std::function<ClipPtr()> make) {
    pictures_[static_cast<int>(state)] = std::move(make);
    // Only the picture now shown is remade at once; any other takes effect the next time the
    // button enters that state.
    if (state == state_ && stage()) remakePicture();
}

void Button::attachTo(DisplayObject* container, Stage* stage, int depth) {
    DisplayObject::attachTo(container, stage, depth);
    // Each time it reaches a stage the button starts Up with a new Up picture.
    if (!stage) return;
    state_ = ButtonState::Up;
    remakePicture();
}

void Button::detach() {
    // The picture is attached beneath this button, so it leaves the stage along with it.
    if (picture_) static_cast<DisplayObject&>(*picture_).detach();
    DisplayObject::detach();
}

void Button::setState(ButtonState state) {
    // Entering the state it is already in keeps the current picture, so an animation is not
    // restarted.
    if (state == state_) return;
    state_ = state;
    remakePicture();
}

void Button::remakePicture() {
    if (picture_) static_cast<DisplayObject&>(*picture_).detach();
    picture_.reset();
    // The factory is called again on each change; a state with no factory leaves the button with
    // no picture.
    if (auto& make = pictures_[static_cast<int>(state_)]) picture_ = make();
    if (picture_) static_cast<DisplayObject&>(*picture_).attachTo(this, stage(), 0);
    changed();
}

Rect Button::contentBounds() const {
    Rect bounds = hit_.bounds();
    // The hit area counts even where nothing is drawn, together with the picture, in the button's
    // coordinates.
    if (picture_) bounds = bounds.united(picture_->transform().apply(picture_->contentBounds()));
    return bounds;
}

Rect Button::drawnBounds() const {
    // Only the picture draws; a hit area alone adds nothing to what is drawn.
    if (!visible() || !picture_ || !picture_->visible()) return {};
    return picture_->transform().apply(picture_->drawnBounds());
}

} // namespace player
