// SPDX-License-Identifier: GPL-3.0-or-later
// The common part of everything on the display list: name, depth, place, scale, visibility, parent.
#pragma once

#include "player/geometry.hpp"

#include <memory>
#include <string>

namespace player {

class Clip;
class Stage;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    enum class Kind { Clip, Button, TextField };

    explicit DisplayObject(Kind kind) : kind_(kind) {}
    virtual ~DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int depth() const { return depth_; }

    double x() const { return transform_.tx; }
    double y() const { return transform_.ty; }
    double scaleX() const { return transform_.sx; }
    double scaleY() const { return transform_.sy; }
    void setPosition(double x, double y);
    // 1.0 is 100 %.
    void setScale(double sx, double sy);
    void setScale(double s) { setScale(s, s); }
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    const Transform& transform() const { return transform_; }

    // The clip this object stands in (for a button's picture: the button's clip).
    Clip* parent() const;
    // The object whose coordinates this one is placed in: the parent clip, or the button of a picture.
    DisplayObject* container() const { return container_; }
    // The stage this object is on, or null once it has been removed.
    Stage* stage() const { return stage_; }
    // Whether this object and every ancestor is visible.
    bool visibleOnStage() const;

    // From this object's own coordinates to the stage's, and back.
    Transform stageTransform() const;
    Point localToStage(Point p) const { return stageTransform().apply(p); }
    Point stageToLocal(Point p) const { return stageTransform().invert(p); }

    // The extent of what this object shows, in its own coordinates (before its own transform).
    virtual Rect contentBounds() const = 0;
    // The extent of what this object and everything under it draws, in its own coordinates (before its
    // own transform); hidden parts draw nothing. A drawing that has not said where it stays counts as
    // everywhere, so that what it draws is never left stale on screen.
    virtual Rect drawnBounds() const = 0;
    // Width and height as the parent sees them (content scaled by this object's scale).
    double width() const { return transform_.apply(contentBounds()).w; }
    double height() const { return transform_.apply(contentBounds()).h; }

protected:
    // What this object draws changed: the area it covers on the stage must be drawn again. Nothing to do
    // while it is not shown. A change of place, scale or visibility calls it before and after.
    void changed();

private:
    friend class Clip;
    friend class Stage;
    friend class Button;
    virtual void attachTo(DisplayObject* container, Stage* stage, int depth);
    virtual void detach();

    Kind kind_;
    std::string name_;
    int depth_ = 0;
    Transform transform_;
    bool visible_ = true;
    DisplayObject* container_ = nullptr;
    Stage* stage_ = nullptr;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

} // namespace player
