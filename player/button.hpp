// SPDX-License-Identifier: GPL-3.0-or-later
// A button: a hit area and up, over and down pictures. It acts on the release of the mouse button
// over its hit area when the press began there too.
#pragma once

#include "player/clip.hpp"

#include <functional>
#include <vector>

namespace player {

// The area that catches the pointer, in the button's coordinates.
class HitShape {
public:
    static HitShape disc(double cx, double cy, double radius);
    static HitShape oval(double cx, double cy, double rx, double ry);
    static HitShape rect(double x, double y, double w, double h);
    static HitShape polygon(std::vector<Point> points);
    static HitShape custom(std::function<bool(Point)> contains, Rect bounds);

    bool contains(Point p) const { return contains_ && contains_(p); }
    Rect bounds() const { return bounds_; }

private:
    std::function<bool(Point)> contains_;
    Rect bounds_;
};

enum class ButtonState { Up, Over, Down };

class Button : public DisplayObject {
public:
    Button();

    // A custom hit area answers from what it was made with: the stage asks it again only after something
    // that places buttons changed, or the pointer moved.
    void setHitArea(HitShape shape);
    const HitShape& hitArea() const { return hit_; }
    // The picture of a state is a clip made afresh each time the button enters that state, so an
    // animated picture (a hover pulse) starts from its first frame. No factory: nothing is drawn.
    void setPicture(ButtonState state, std::function<ClipPtr()> make);
    ButtonState state() const { return state_; }
    Clip* picture() const { return picture_.get(); }
    ClipPtr picturePtr() const { return picture_; }

    std::function<void(Button&)> onPress, onRelease, onRollOver, onRollOut;
    bool useHandCursor = true;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    bool hits(Point local) const { return enabled_ && hit_.contains(local); }
    Rect contentBounds() const override;
    Rect drawnBounds() const override;

private:
    friend class Stage;
    void attachTo(DisplayObject* container, Stage* stage, int depth) override;
    void detach() override;
    void setState(ButtonState state);
    void remakePicture();

    HitShape hit_;
    std::function<ClipPtr()> pictures_[3];
    ButtonState state_ = ButtonState::Up;
    ClipPtr picture_;
    bool enabled_ = true;
};

} // namespace player
