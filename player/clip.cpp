// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/clip.hpp"

#include "player/stage.hpp"

#include <algorithm>

namespace player {

namespace {

// Frame scripts that jump into frames whose scripts jump again must end somewhere.
constexpr int kMaxScriptNesting = 64;

} // namespace

// A count of zero or below still gives a clip with one frame.
Clip::Clip(int totalFrames) : DisplayObject(Kind::Clip), totalFrames_(std::max(1, totalFrames)) {}

Clip::~Clip() = default;

void Clip::addLabel(std::string label, int frame) {
    // Labels match regardless of case; a label given twice keeps its last frame, and a frame out
    // of range is moved to the nearest end.
    labels_[foldCase(label)] = std::clamp(frame, 1, totalFrames_);
}

int Clip::frameOfLabel(std::string_view label) const {
    auto it = labels_.find(foldCase(label));
    // 0 means "no such label", since frames start at 1.
    return it == labels_.end() ? 0 : it->second;
}

void Clip::setScript(int frame, FrameScript script) {
    // One script per frame; a second call for the same frame replaces the first.
    scripts_[frame] = std::move(script);
}

// What the clip draws and where: the renderer's list of drawings is made again.
void Clip::setDraw(DrawFn draw) {
    draw_ = std::move(draw);
    if (Stage* s = stage()) s->layoutChanged();
}

void Clip::setOwnBounds(Rect bounds) {
    ownBounds_ = bounds;
    if (Stage* s = stage()) s->layoutChanged();
}

void Clip::setOpaqueArea(Rect area) {
    opaqueArea_ = area;
    if (Stage* s = stage()) s->layoutChanged();
}

void Clip::place(Placement placement) {
    // The placement is only recorded; syncPlacements makes its object when the clip is on a stage
    // and its frame is in range.
    placements_.push_back(std::move(placement));
}

void Clip::gotoAndStop(int frame) {
    goTo(frame, false);
}
void Clip::gotoAndPlay(int frame) {
    goTo(frame, true);
}

void Clip::gotoAndStop(std::string_view label) {
    // An unknown label leaves the frame and the playing state as they were.
    if (int frame = frameOfLabel(label)) goTo(frame, false);
}

void Clip::gotoAndPlay(std::string_view label) {
    if (int frame = frameOfLabel(label)) goTo(frame, true);
}

void Clip::play() {
    playing_ = true;
}
void Clip::stop() {
    playing_ = false;
}

// The label's script runs without the clip moving to its frame or changing whether it plays.
bool Clip::callLabel(std::string_view label) {
    int frame = frameOfLabel(label);
    if (!frame) return false;
    runScript(frame);
    return true;
}

void Clip::goTo(int frame, bool play) {
    frame = std::clamp(frame, 1, totalFrames_);
    playing_ = play;
    // Held for the coming tick, so the requested frame is the one drawn next.
    if (Stage* s = stage()) sentAtTick_ = s->currentTick();
    // Going to the frame it is already on changes only the playing state and does not run the
    // frame's script again.
    if (frame != frame_) enterFrame(frame);
}

void Clip::enterFrame(int frame) {
    frame_ = frame;
    // Only the clip's own drawing depends on its frame; items coming and going mark their own change,
    // so a timeline that loops over frames showing the same things (the main loop) draws nothing new.
    if (draw_) ownDrawingChanged();
    syncPlacements();
    // If a newly made child's script moved this clip to another frame, that frame's script has
    // already run, and this one is skipped.
    if (frame_ == frame) runScript(frame);
}

void Clip::advance() {
    if (!playing_ || totalFrames_ == 1) return;
    // The frame wraps: on frame 5 of 5 it goes to 5 % 5 + 1 = 1, and from frame 3 to 4. A
    // one-frame clip never re-enters, so its script runs only once.
    enterFrame(frame_ % totalFrames_ + 1);
}

void Clip::runScript(int frame) {
    auto it = scripts_.find(frame);
    // The nesting limit ends chains of scripts that jump into frames whose scripts jump again.
    if (it == scripts_.end() || !it->second || scriptNesting_ >= kMaxScriptNesting) return;
    auto self = shared_from_this(); // a script may remove its own clip
    // The script is copied so that it may replace itself in the map while it runs.
    FrameScript script = it->second;
    ++scriptNesting_;
    script(*this);
    --scriptNesting_;
}

void Clip::syncPlacements() {
    if (!stage()) return;
    const int frame = frame_;
    auto inRange = [frame](const Placement& p) { return frame >= p.firstFrame && frame <= p.lastFrame; };
    // Objects whose placement has left the frame range go first; each is taken out of the map
    // before it is detached, so the map is settled before its detach runs.
    for (auto it = placed_.begin(); it != placed_.end();) {
        if (!inRange(placements_[it->second.placement])) {
            DisplayObjectPtr gone = it->second.object;
            it = placed_.erase(it);
            gone->detach();
        } else {
            ++it;
        }
    }
    for (std::size_t i = 0; i < placements_.size(); ++i) {
        if (!inRange(placements_[i])) continue;
        auto slot = placed_.find(placements_[i].depth);
        // A depth already holding this very placement keeps its object; a different placement at
        // that depth is replaced by insert.
        if (slot != placed_.end() && slot->second.placement == static_cast<int>(i)) continue;
        // A copy, because the factory may add placements and move the vector's elements.
        const Placement p = placements_[i]; // its factory may add placements
        DisplayObjectPtr object = p.make ? p.make() : nullptr;
        // A placement with no factory, or one that makes nothing, leaves its depth empty.
        if (!object) continue;
        object->setName(p.name);
        object->transform_ = Transform{p.x, p.y, p.scaleX, p.scaleY};
        insert(placed_, p.depth, std::move(object), static_cast<int>(i));
        if (frame_ != frame || !stage()) return; // a script of the new item moved this clip on
    }
}

void Clip::insert(std::map<int, Slot>& band, int depth, DisplayObjectPtr object, int placement) {
    // An object already at that depth is detached and replaced; attached objects are marked with
    // placement -1.
    auto old = band.find(depth);
    if (old != band.end()) {
        DisplayObjectPtr gone = old->second.object;
        band.erase(old);
        gone->detach();
    }
    band[depth] = Slot{placement, object};
    object->attachTo(this, stage(), depth);
}

void Clip::attachTo(DisplayObject* container, Stage* stage, int depth) {
    DisplayObject::attachTo(container, stage, depth);
    if (!stage) return;
    // Children attached before this clip reached the stage reach it now.
    for (auto* band : {&placed_, &attached_})
        for (auto& [childDepth, slot] : *band)
            slot.object->attachTo(this, stage, childDepth);
    // Only the first arrival on a stage makes the frame's children and runs its script; later
    // arrivals only reattach.
    if (created_) return;
    created_ = true;
    sentAtTick_ = stage->currentTick();
    // Children first, so the frame's script finds them.
    syncPlacements();
    runScript(frame_);
}

void Clip::detach() {
    // Children go first, while they can still reach the stage through this clip.
    for (auto* band : {&placed_, &attached_})
        for (auto& [depth, slot] : *band)
            slot.object->detach();
    DisplayObject::detach();
}

Clip* Clip::attachMovie(std::string_view linkage, std::string name, int depth) {
    Stage* s = stage();
    // Nothing happens off the stage or when the library has nothing under that name.
    if (!s) return nullptr;
    ClipPtr clip = s->makeFromLibrary(linkage);
    if (!clip) return nullptr;
    Clip* raw = clip.get();
    attach(std::move(clip), std::move(name), depth);
    return raw;
}

DisplayObject* Clip::attach(DisplayObjectPtr object, std::string name, int depth) {
    if (!object) return nullptr;
    DisplayObject* raw = object.get();
    object->setName(std::move(name));
    // It replaces only what was attached at that depth; a placed child at the same depth lives in
    // the other map and stays.
    insert(attached_, depth, std::move(object), -1);
    return raw;
}

void Clip::removeMovieClip() {
    auto* owner = dynamic_cast<Clip*>(container());
    // Only a clip attached with attach can remove itself; a placed child, or one with no parent
    // clip, stays.
    if (!owner) return;
    // Keeps the clip alive while the owner's map drops it and it detaches.
    auto self = shared_from_this();
    for (auto it = owner->attached_.begin(); it != owner->attached_.end(); ++it) {
        if (it->second.object.get() == this) {
            owner->attached_.erase(it);
            detach();
            return;
        }
    }
}

DisplayObject* Clip::child(std::string_view name) const {
    const std::string wanted = foldCase(name);
    // Attached children are searched before placed ones, and each map from the deepest depth down,
    // so the topmost match with that name wins, regardless of case.
    for (auto* band : {&attached_, &placed_})
        for (auto it = band->rbegin(); it != band->rend(); ++it)
            if (foldCase(it->second.object->name()) == wanted) return it->second.object.get();
    return nullptr;
}

Clip* Clip::childClip(std::string_view name) const {
    DisplayObject* object = child(name);
    return object && object->kind() == Kind::Clip ? static_cast<Clip*>(object) : nullptr;
}

DisplayObject* Clip::attachedAt(int depth) const {
    auto it = attached_.find(depth);
    return it == attached_.end() ? nullptr : it->second.object.get();
}

DisplayObject* Clip::resolve(std::string_view path) {
    DisplayObject* at = this;
    // The path is read one dotted part at a time: empty parts and "this" stay put, "_root" and
    // "_level0" go to the root, and "_parent" goes up one level, so "_parent.score" means the
    // parent's child named score.
    while (!path.empty()) {
        std::size_t dot = path.find('.');
        std::string_view part = path.substr(0, dot);
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
        if (part.empty() || part == "this") continue;
        // Only a clip can be stepped through, so a non-clip partway along the path gives null.
        if (at->kind() != Kind::Clip) return nullptr;
        Clip* clip = static_cast<Clip*>(at);
        std::string folded = foldCase(part);
        if (folded == "_root" || folded == "_level0")
            at = &clip->root();
        else if (folded == "_parent")
            at = clip->parent();
        else
            at = clip->child(part);
        if (!at) return nullptr;
    }
    return at;
}

Clip* Clip::resolveClip(std::string_view path) {
    DisplayObject* object = resolve(path);
    return object && object->kind() == Kind::Clip ? static_cast<Clip*>(object) : nullptr;
}

std::vector<DisplayObjectPtr> Clip::children() const {
    std::vector<DisplayObjectPtr> out;
    out.reserve(placed_.size() + attached_.size());
    for (auto& [depth, slot] : placed_)
        out.push_back(slot.object);
    for (auto& [depth, slot] : attached_)
        out.push_back(slot.object);
    return out;
}

Clip& Clip::root() {
    // On a stage the root is the stage's root; off it, the topmost parent clip.
    if (Stage* s = stage()) return s->root();
    Clip* top = this;
    while (Clip* up = top->parent())
        top = up;
    return *top;
}

Value Clip::getVariable(std::string_view name) const {
    auto it = variables_.find(foldCase(name));
    if (it == variables_.end()) return {};
    // A bound getter replaces the stored value; an unknown name gives an empty Value.
    return it->second.get ? it->second.get() : it->second.value;
}

void Clip::setVariable(std::string_view name, Value value) {
    // Setting a variable that does not exist creates it; a bound setter receives the value instead
    // of the stored field.
    Variable& variable = variables_[foldCase(name)];
    if (variable.set)
        variable.set(value);
    else
        variable.value = std::move(value);
    // A text field may show it; the stage compares the fields' texts when it next draws.
    if (Stage* s = stage()) s->markTextsChanged();
}

bool Clip::hasVariable(std::string_view name) const {
    return variables_.count(foldCase(name)) > 0;
}

void Clip::bindVariable(std::string_view name, std::function<Value()> get,
                        std::function<void(const Value&)> set) {
    // Binding leaves any stored value in place, and it shows again if the getter is empty.
    Variable& variable = variables_[foldCase(name)];
    variable.get = std::move(get);
    variable.set = std::move(set);
}

void Clip::setFunction(std::string_view name, ClipFunction function) {
    functions_[foldCase(name)] = std::move(function);
}

bool Clip::hasFunction(std::string_view name) const {
    return functions_.count(foldCase(name)) > 0;
}

Value Clip::call(std::string_view name, std::span<const Value> args) {
    auto it = functions_.find(foldCase(name));
    // An unknown name, or one set to an empty function, gives an empty Value.
    if (it == functions_.end() || !it->second) return {};
    auto self = shared_from_this();
    // The function is copied and the clip kept alive, so the call may replace the function or
    // remove its clip.
    ClipFunction function = it->second;
    return function(*this, args);
}

Value Clip::call(std::string_view name, std::initializer_list<Value> args) {
    return call(name, std::span<const Value>(args.begin(), args.size()));
}

Point Clip::mousePosition() const {
    Stage* s = stage();
    // Off the stage the answer is the origin.
    return s ? stageToLocal(s->mousePosition()) : Point{};
}

void Clip::getURL(std::string_view url, std::string_view window) {
    if (Stage* s = stage()) s->getURL(url, window);
}

void Clip::startSound(std::string_view linkage, int volume, int pan) {
    if (Stage* s = stage()) s->startSound(linkage, volume, pan);
}

Rect Clip::contentBounds() const {
    Rect bounds = ownBounds_;
    // Children count whether or not they are visible, each moved into this clip's coordinates by
    // its transform.
    for (auto* band : {&placed_, &attached_})
        for (auto& [depth, slot] : *band)
            bounds = bounds.united(slot.object->transform().apply(slot.object->contentBounds()));
    return bounds;
}

Rect Clip::ownDrawnBounds() const {
    if (!draw_) return {};
    // A clip that draws but has no bounds set counts as drawing everywhere; the opaque area is
    // added to the bounds.
    return ownBounds_.empty() ? Rect::everywhere() : ownBounds_.united(opaqueArea_);
}

Rect Clip::drawnBounds() const {
    // A hidden clip draws nothing, children included.
    if (!visible()) return {};
    Rect bounds = ownDrawnBounds();
    for (auto* band : {&placed_, &attached_})
        for (auto& [depth, slot] : *band)
            if (slot.object->visible())
                bounds = bounds.united(slot.object->transform().apply(slot.object->drawnBounds()));
    return bounds;
}

void Clip::ownDrawingChanged() {
    Stage* s = stage();
    // Only the clip's own drawing is marked for redrawing, in stage coordinates, and only while it
    // shows on the stage.
    if (s && visibleOnStage()) s->damage(stageTransform().apply(ownDrawnBounds()));
}

} // namespace player
