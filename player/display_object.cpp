// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/display_object.hpp"

#include "player/clip.hpp"
#include "player/stage.hpp"

namespace player {

// Setting the position it already has returns before any damage or layout notice. Otherwise
// changed() runs on each side of the change, so both the area the object leaves and the area it
// enters are drawn again.
void DisplayObject::setPosition(double x, double y) {
    if (transform_.tx == x && transform_.ty == y) return;
    changed(); // where it was
    transform_.tx = x;
    transform_.ty = y;
    changed();
    if (stage_) stage_->layoutChanged();
}

void DisplayObject::setScale(double sx, double sy) {
    if (transform_.sx == sx && transform_.sy == sy) return;
    changed(); // where it was
    transform_.sx = sx;
    transform_.sy = sy;
    changed();
    if (stage_) stage_->layoutChanged();
}

void DisplayObject::setVisible(bool visible) {
    if (visible_ == visible) return;
    changed(); // where it was
    visible_ = visible;
    changed();
    if (stage_) stage_->layoutChanged();
}

// Walks from this object up through its containers and fails at the first hidden one. If every
// level is visible, the result still depends on the object being on a stage.
bool DisplayObject::visibleOnStage() const {
    for (const DisplayObject* o = this; o; o = o->container_)
        if (!o->visible_) return false;
    return stage_ != nullptr;
}

// Works outwards, applying each ancestor's transform after what has built up so far. For example,
// a child at tx 10, sx 2 inside a parent at tx 5, sx 3 gives tx 5 + 10·3 = 35 and sx 6.
Transform DisplayObject::stageTransform() const {
    Transform t = transform_;
    for (const DisplayObject* p = container_; p; p = p->container_)
        t = p->transform_.then(t);
    return t;
}

// Reports the drawn bounds mapped onto the stage. It reports nothing while the object is off the
// stage or any ancestor is hidden.
void DisplayObject::changed() {
    if (stage_ && visibleOnStage()) stage_->damage(stageTransform().apply(drawnBounds()));
}

// Skips containers that are not clips, such as the button that holds a picture, to reach the
// nearest clip above.
Clip* DisplayObject::parent() const {
    for (DisplayObject* c = container_; c; c = c->container_)
        if (c->kind() == Kind::Clip) return static_cast<Clip*>(c);
    return nullptr;
}

// The fields are set before changed(), so that it sees the new stage and container and damages the
// area where the object now appears.
void DisplayObject::attachTo(DisplayObject* container, Stage* stage, int depth) {
    container_ = container;
    stage_ = stage;
    depth_ = depth;
    if (stage_) stage_->structureChanged();
    changed();
}

void DisplayObject::detach() {
    // Damage must be reported while stage_ and container_ are still set. After they are cleared,
    // changed() can no longer find the area.
    changed();
    if (stage_) stage_->structureChanged();
    stage_ = nullptr;
    container_ = nullptr;
}

} // namespace player
