// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/stage.hpp"

#include <algorithm>
#include <cctype>

namespace player {

// Lowers each byte on its own; the cast to unsigned char keeps bytes at 0x80 and above from
// reaching tolower as negative values. "Ball_A" becomes "ball_a", so library names, the
// "fscommand:" prefix and other names match whatever their case.
std::string foldCase(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

Stage::Stage() = default;

Stage::~Stage() {
    if (root_) static_cast<DisplayObject&>(*root_).detach();
}

// The key is folded, so adding "Ball" after "ball" replaces the earlier maker.
void Stage::addToLibrary(std::string linkage, std::function<ClipPtr()> make) {
    library_[foldCase(linkage)] = std::move(make);
}

// Null when the name is unknown or its maker is empty; otherwise each call runs the maker again.
ClipPtr Stage::makeFromLibrary(std::string_view linkage) const {
    auto it = library_.find(foldCase(linkage));
    return it == library_.end() || !it->second ? nullptr : it->second();
}

// The old timeline is detached before the new one is attached, so at most one root is ever
// attached to this stage.
void Stage::load(ClipPtr root) {
    if (root_) static_cast<DisplayObject&>(*root_).detach();
    root_ = std::move(root);
    // tick() skips a clip whose sentAtTick_ equals the current tick. Attaching at tick 0 keeps
    // anything stamped with the current tick during attach from matching the 1 the first tick runs
    // at.
    tick_ = 0;
    static_cast<DisplayObject&>(*root_).attachTo(nullptr, this, 0);
    // What load shows is the first drawn frame; the first tick moves every playing clip on from it.
    tick_ = 1;
    markChanged();
}

// With no root loaded this does nothing, not even a redraw.
void Stage::unload() {
    if (!root_) return;
    static_cast<DisplayObject&>(*root_).detach();
    root_.reset();
    markChanged();
}

namespace {

// Past this many separate areas one frame draws their common extent instead.
constexpr std::size_t kMostDamagedAreas = 256;

// What a text field shows, to notice any change in it between two drawn frames.
std::string lookOf(const TextField& field, bool focused) {
    // The NUL separates the text from the selection numbers. Focused "ab" with all of it selected
    // and the caret at 2 looks like "ab\0" followed by "0:2:2".
    std::string look = field.text();
    look += '\0';
    // Selection and caret count only while the field has focus, so moving an unfocused field's
    // selection never redraws it.
    if (focused)
        look += std::to_string(field.selectionStart()) + ':' + std::to_string(field.selectionEnd()) + ':' +
                std::to_string(field.caret());
    return look;
}

} // namespace

// Once everything is to be drawn, the separate areas no longer matter and are dropped.
void Stage::markChanged() {
    ++revision_;
    damage_.everything = true;
    damage_.areas.clear();
}

// The area is first cut to the 500 x 375 stage: {-10, 0, 20, 20} becomes {0, 0, 10, 20}. An area
// wholly off the stage changes nothing, not even the revision.
void Stage::damage(Rect area) {
    area = area.intersected({0, 0, kWidth, kHeight});
    if (area.empty()) return;
    ++revision_;
    // The revision still rises here, so the renderer draws even though no area is recorded.
    if (damage_.everything) return;
    // Skips an area wholly inside one already known, exact duplicates included; known areas inside
    // the new one stay.
    for (const Rect& known : damage_.areas)
        if (known.x <= area.x && known.y <= area.y && known.x + known.w >= area.x + area.w &&
            known.y + known.h >= area.y + area.h)
            return;
    // At 256 areas, all of them and the new one collapse into their common extent. The list then
    // holds one area and grows again from there.
    if (damage_.areas.size() >= kMostDamagedAreas) {
        Rect all = area;
        for (const Rect& known : damage_.areas)
            all = all.united(known);
        damage_.areas.assign(1, all);
        return;
    }
    damage_.areas.push_back(area);
}

// fieldsStructure_ starts at 0 and structure_ at 1, so the first call always collects the fields.
Stage::Damage Stage::takeDamage() {
    if (root_) {
        if (fieldsStructure_ != structure_) {
            fields_.clear();
            collectTextFields(*root_, fields_);
            fieldsStructure_ = structure_;
        }
        TextField* focused = focus();
        for (auto& weak : fields_) {
            auto object = weak.lock();
            if (!object || object->kind() != DisplayObject::Kind::TextField) continue;
            auto& field = static_cast<TextField&>(*object);
            // A field whose look differs from what was last drawn is told it changed. That happens
            // before damage_ is moved out below, so its redraw belongs to this frame.
            std::string look = lookOf(field, &field == focused);
            if (look == field.drawnLook_) continue;
            field.drawnLook_ = std::move(look);
            field.changed();
        }
    }
    Damage taken = std::move(damage_);
    // The next frame starts with no areas and without everything; only markChanged sets everything
    // again.
    damage_ = Damage{};
    return taken;
}

void Stage::collectTextFields(const DisplayObject& object, ObjectList& out) const {
    switch (object.kind()) {
    case DisplayObject::Kind::TextField:
        // The list holds non-const weak pointers, so constness is cast away here.
        out.push_back(std::const_pointer_cast<DisplayObject>(object.shared_from_this()));
        break;
    case DisplayObject::Kind::Clip:
        static_cast<const Clip&>(object).forEachChild(
            [&](const DisplayObject& child) { collectTextFields(child, out); });
        break;
    case DisplayObject::Kind::Button:
        if (const Clip* picture = static_cast<const Button&>(object).picture())
            collectTextFields(*picture, out);
        break;
    }
}

// Each clip is added before its children, and a button's picture after the button, which gives
// tick() its fixed order.
void Stage::collectClips(DisplayObject& object, ObjectList& out) const {
    if (object.kind() == DisplayObject::Kind::Clip) {
        out.push_back(object.weak_from_this());
        static_cast<Clip&>(object).forEachChild([&](DisplayObject& child) { collectClips(child, out); });
    } else if (object.kind() == DisplayObject::Kind::Button) {
        if (auto picture = static_cast<Button&>(object).picturePtr()) collectClips(*picture, out);
    }
}

// While a taken list is out, clips_ is empty, so a nested call from a script running inside a loop
// walks the display list afresh rather than finding nothing.
Stage::ObjectList Stage::takeClips() {
    if (clipsStructure_ != structure_ || clips_.empty()) {
        clips_.clear();
        if (root_) collectClips(*root_, clips_);
        clipsStructure_ = structure_;
    }
    ObjectList taken = std::move(clips_);
    // A moved-from vector is only valid, not surely empty; clearing it makes the emptiness that
    // the check above relies on.
    clips_.clear();
    return taken;
}

// The structure stored is the one taken before the caller's loop. If the loop's scripts changed
// the display list, the two differ and the next take rebuilds.
void Stage::keepClips(ObjectList clips, std::uint64_t structure) {
    clips_ = std::move(clips);
    clipsStructure_ = structure;
}

void Stage::tick() {
    if (!root_) return;
    ObjectList order = takeClips();
    const std::uint64_t structure = structure_;
    for (auto& weak : order) {
        auto object = weak.lock();
        // Clips removed during this tick, or now on another stage, are skipped; that is the weak
        // pointers' reason.
        if (!object || object->stage() != this) continue;
        auto& clip = static_cast<Clip&>(*object);
        if (clip.sentAtTick_ == tick_) continue; // sent since the last drawn frame: shows it first
        clip.advance();
    }
    keepClips(std::move(order), structure);
    ++tick_;
    // The button under the pointer is looked for only if this tick moved something.
    refreshHoverIfMoved();
}

// No root, or a sound still heard, means there is always more to do.
bool Stage::waitsForInput() {
    if (!root_ || sounding()) return false;
    ObjectList order = takeClips();
    const std::uint64_t structure = structure_;
    bool waits = true;
    for (auto& weak : order) {
        auto object = weak.lock();
        if (!object) continue;
        auto& clip = static_cast<Clip&>(*object);
        // Stopped and one-frame clips cannot change anything. A playing clip without a waiting_
        // test, or whose test says no, keeps the clock running; the loop stops at the first one
        // but still hands the list back.
        if (!clip.playing_ || clip.totalFrames_ == 1) continue;
        if (!clip.waiting_ || !clip.waiting_()) {
            waits = false;
            break;
        }
    }
    keepClips(std::move(order), structure);
    return waits;
}

void Stage::forEachClip(const std::function<void(Clip&)>& fn) {
    if (!root_) return;
    ObjectList order = takeClips();
    const std::uint64_t structure = structure_;
    for (auto& weak : order) {
        auto object = weak.lock();
        if (object && object->stage() == this) fn(static_cast<Clip&>(*object));
    }
    keepClips(std::move(order), structure);
}

// Children are tried from the last drawn, which is the topmost, down. An invisible child hides
// everything inside it, and a button's own picture is not searched.
Button* Stage::hitButton(Clip& clip, Point stagePoint) const {
    auto children = clip.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        DisplayObject& child = **it;
        if (!child.visible()) continue;
        if (child.kind() == DisplayObject::Kind::Clip) {
            if (Button* hit = hitButton(static_cast<Clip&>(child), stagePoint)) return hit;
        } else if (child.kind() == DisplayObject::Kind::Button) {
            auto& button = static_cast<Button&>(child);
            if (button.hits(button.stageToLocal(stagePoint))) return &button;
        }
    }
    return nullptr;
}

// Only input fields are hit, tested against their box in their own coordinates.
TextField* Stage::hitInputField(Clip& clip, Point stagePoint) const {
    auto children = clip.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        DisplayObject& child = **it;
        if (!child.visible()) continue;
        if (child.kind() == DisplayObject::Kind::Clip) {
            if (TextField* hit = hitInputField(static_cast<Clip&>(child), stagePoint)) return hit;
        } else if (child.kind() == DisplayObject::Kind::TextField) {
            auto& field = static_cast<TextField&>(child);
            if (field.type() == TextField::Type::Input &&
                field.box().contains(field.stageToLocal(stagePoint)))
                return &field;
        }
    }
    return nullptr;
}

Button* Stage::buttonAt(Point p) const {
    if (!root_ || !root_->visible()) return nullptr;
    return hitButton(*root_, p);
}

bool Stage::wantsHandCursor() const {
    auto hovered = std::dynamic_pointer_cast<Button>(hovered_.lock());
    return hovered && hovered->stage() == this && hovered->enabled() && hovered->useHandCursor;
}

void Stage::refreshHoverIfMoved() {
    if (hoverLayout_ != layout_) refreshHover();
}

void Stage::refreshHover() {
    if (!pressed_.expired()) return; // a pressed button keeps the pointer until release
    // Taken before the search: what the search's own callbacks move is looked at on the next tick.
    hoverLayout_ = layout_;
    // Also when it finds the same button: one that was hovered may have gone for good meanwhile.
    ++hoverRevision_;
    Button* now = buttonAt(mouse_);
    auto before = std::dynamic_pointer_cast<Button>(hovered_.lock());
    // The same button found again gets no roll-out or roll-over.
    if (before.get() == now) return;
    // A button that left the stage meanwhile gets no roll-out.
    if (before && before->stage() == this) {
        before->setState(ButtonState::Up);
        if (before->onRollOut) before->onRollOut(*before);
    }
    hovered_.reset();
    if (now) {
        // The shared pointer keeps the button alive while its own state change and callback run,
        // even if they take it off the stage.
        auto keep = std::static_pointer_cast<Button>(now->shared_from_this());
        hovered_ = keep;
        keep->setState(ButtonState::Over);
        if (keep->onRollOver) keep->onRollOver(*keep);
    }
}

void Stage::mouseMove(Point p) {
    mouse_ = p;
    // While a button is pressed, hover is not looked for: the pressed button shows Down when the
    // pointer is over it and Up when not.
    if (auto pressed = std::dynamic_pointer_cast<Button>(pressed_.lock())) {
        if (pressed->stage() == this)
            pressed->setState(buttonAt(p) == pressed.get() ? ButtonState::Down : ButtonState::Up);
    } else {
        refreshHover();
    }
    forEachClip([](Clip& clip) {
        if (clip.onMouseMove) clip.onMouseMove(clip);
    });
}

void Stage::mouseDown(Point p) {
    mouse_ = p;
    mouseDown_ = true;
    // Hover is brought up to date first, so the press lands on the button the pointer is over now.
    refreshHover();
    // A click on an input field focuses it; a click elsewhere leaves focus where it was.
    if (TextField* field = root_ ? hitInputField(*root_, p) : nullptr) {
        if (field != focus()) setFocus(field);
    }
    if (Button* button = buttonAt(p)) {
        auto keep = std::static_pointer_cast<Button>(button->shared_from_this());
        pressed_ = keep;
        keep->setState(ButtonState::Down);
        if (keep->onPress) keep->onPress(*keep);
    }
    forEachClip([](Clip& clip) {
        if (clip.onMouseDown) clip.onMouseDown(clip);
    });
}

void Stage::mouseUp(Point p) {
    mouse_ = p;
    mouseDown_ = false;
    auto pressed = std::dynamic_pointer_cast<Button>(pressed_.lock());
    // pressed_ is cleared before any callback, so the refreshHover at the end, which returns early
    // while a button is pressed, does its search.
    pressed_.reset();
    if (pressed && pressed->stage() == this) {
        bool over = buttonAt(p) == pressed.get();
        pressed->setState(over ? ButtonState::Over : ButtonState::Up);
        // onRelease fires only when the release is over the button that was pressed; released
        // elsewhere, the button just goes Up.
        if (over && pressed->onRelease) pressed->onRelease(*pressed);
    }
    forEachClip([](Clip& clip) {
        if (clip.onMouseUp) clip.onMouseUp(clip);
    });
    refreshHover();
}

void Stage::keyDown(int key) {
    if (TextField* field = focus()) {
        // Holds the focused field alive while its key handling runs; every clip's onKeyDown fires
        // whether or not the field used the key.
        auto keep = field->shared_from_this();
        field->keyDown(key);
    }
    forEachClip([key](Clip& clip) {
        if (clip.onKeyDown) clip.onKeyDown(clip, key);
    });
}

void Stage::textInput(std::string_view utf8) {
    if (TextField* field = focus()) field->typeText(utf8);
}

// Null when the focused field is gone or now belongs to another stage.
TextField* Stage::focus() const {
    auto field = std::dynamic_pointer_cast<TextField>(focus_.lock());
    return field && field->stage() == this ? field.get() : nullptr;
}

void Stage::setFocus(TextField* field) {
    if (field) {
        focus_ = field->weak_from_this();
        // Focus puts the caret after the last character, counted in code points, with nothing
        // selected.
        int end = static_cast<int>(utf8ToCodePoints(field->text()).size());
        field->setSelection(end, end);
    } else {
        focus_.reset();
    }
    markTextsChanged();
}

void Stage::startSound(std::string_view linkage, int volume, int pan) {
    // With no sound port set, the request is dropped.
    if (sounds_) sounds_->play(linkage, volume, pan);
}

void Stage::getURL(std::string_view url, std::string_view window) {
    constexpr std::string_view prefix = "fscommand:";
    // The prefix matches in any case: "FSCommand:quit" passes "quit" as the command and the window
    // as its arguments.
    if (url.size() >= prefix.size() && foldCase(url.substr(0, prefix.size())) == prefix) {
        if (onFSCommand) onFSCommand(std::string(url.substr(prefix.size())), std::string(window));
        return;
    }
    if (urls_) urls_->open(url, window);
}

namespace {

// Splits "a.b.name" into the clip path "a.b" and the variable "name".
std::pair<std::string_view, std::string_view> splitVariablePath(std::string_view path) {
    // "a.b.name" gives ("a.b", "name") and "vNS" gives ("", "vNS"); a trailing dot gives an empty
    // name, which the callers reject.
    std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return {"", path};
    return {path.substr(0, dot), path.substr(dot + 1)};
}

} // namespace

void Stage::SetVariable(std::string_view path, std::string_view value) {
    auto [clipPath, name] = splitVariablePath(path);
    Clip* clip = root_ ? root_->resolveClip(clipPath) : nullptr;
    if (!clip || name.empty()) throw PlayerError("SetVariable: no clip for \"" + std::string(path) + "\"");
    // The value is always stored as a string.
    clip->setVariable(name, Value(std::string(value)));
}

std::string Stage::GetVariable(std::string_view path) {
    auto [clipPath, name] = splitVariablePath(path);
    Clip* clip = root_ ? root_->resolveClip(clipPath) : nullptr;
    if (!clip || name.empty()) throw PlayerError("GetVariable: no clip for \"" + std::string(path) + "\"");
    return clip->getVariable(name).toString();
}

void Stage::TCallLabel(std::string_view target, std::string_view label) {
    Clip* clip = nullptr;
    // "/" names the root directly; any other target goes through resolveClip.
    if (root_) clip = target == "/" ? root_.get() : root_->resolveClip(target);
    if (!clip) throw PlayerError("TCallLabel: no clip \"" + std::string(target) + "\"");
    if (!clip->callLabel(label))
        throw PlayerError("TCallLabel: no frame labelled \"" + std::string(label) + "\" in \"" +
                          std::string(target) + "\"");
}

void Stage::setShown(bool shown) {
    if (shown_ == shown) return;
    shown_ = shown;
    markChanged();
}

void Stage::setViewSize(int width, int height) {
    // Sizes are kept at 1 pixel or more, so fitInView never gets a zero side.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == viewWidth_ && height == viewHeight_) return;
    viewWidth_ = width;
    viewHeight_ = height;
    markChanged();
}

Transform Stage::fitInView(int width, int height) {
    // The smaller ratio makes the whole stage fit. For 1000 x 500 the scale is min(2, 1.333) =
    // 1.333, giving 666.7 x 500; the first offset is (1000 - 666.7) / 2 = 166.7 and the second is
    // 0.
    double scale = std::min(width / kWidth, height / kHeight);
    return {(width - kWidth * scale) / 2, (height - kHeight * scale) / 2, scale, scale};
}

} // namespace player
