// SPDX-License-Identifier: GPL-3.0-or-later
// The stage: 500 x 375 pixels at 25 frames per second. It holds the main timeline and the library,
// runs the clock, routes the mouse and keyboard, and offers the host its operations.
#pragma once

#include "player/button.hpp"
#include "player/clip.hpp"
#include "player/ports.hpp"
#include "player/text_field.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace player {

// Raised to the host when one of its operations cannot be carried out.
class PlayerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Stage {
public:
    static constexpr double kWidth = 500;
    static constexpr double kHeight = 375;
    static constexpr int kFramesPerSecond = 25;

    Stage();
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // --- the movie ---
    // Clips that scripts attach by linkage name.
    void addToLibrary(std::string linkage, std::function<ClipPtr()> make);
    ClipPtr makeFromLibrary(std::string_view linkage) const;
    // Puts the main timeline on the stage on its frame 1 and runs that frame's script.
    void load(ClipPtr root);
    // Takes the main timeline off the stage: nothing plays, draws or answers until the next `load`.
    // Whoever owns the objects that the timeline's scripts call unloads it before destroying them.
    void unload();
    Clip& root() const { return *root_; }

    // --- the clock ---
    // Advances every playing clip by one frame and runs the scripts of the frames entered. The
    // order is fixed: the display list in drawing order, each clip before its children, children
    // placed by the timeline (by depth) before attached ones (by depth), a button's picture after the
    // button. The list is taken at the start of the tick: clips created during it first move on the
    // next tick, clips removed during it do not move. A clip that was sent to a frame since the last
    // tick (by an event, the host, or a script of another clip) stays there for this tick, so the
    // frame drawn right after the request is the requested one.
    void tick();
    // Ticks completed since `load`.
    std::uint64_t ticks() const { return tick_ - 1; }
    // Nothing the stage shows or does can change until input comes: no clip plays but those whose
    // timelines wait for input, and no sound is being heard. The host may then stop the clock.
    bool waitsForInput();
    // The host's clock stood still for `frames` frames while the stage waited for input: they are
    // counted as ticks that found nothing to do, so the movie's timing goes on as if they had run.
    void passIdleFrames(std::uint64_t frames) { tick_ += frames; }

    // --- input, in stage coordinates ---
    void mouseMove(Point p);
    void mouseDown(Point p);
    void mouseUp(Point p);
    Point mousePosition() const { return mouse_; }
    bool mouseIsDown() const { return mouseDown_; }
    // The pointing hand while the pointer is over an active button.
    bool wantsHandCursor() const;
    // The topmost button under a stage point, or null.
    Button* buttonAt(Point p) const;
    void keyDown(int key);
    void textInput(std::string_view utf8);
    TextField* focus() const;
    void setFocus(TextField* field);

    // --- ports ---
    void setSoundPort(SoundPort* port) { sounds_ = port; }
    void setUrlPort(UrlPort* port) { urls_ = port; }
    void startSound(std::string_view linkage, int volume, int pan);
    // Whether a started sound is still being heard (asking lets the port close its output after the last).
    bool sounding() { return sounds_ && sounds_->sounding(); }
    void getURL(std::string_view url, std::string_view window);
    // The host's FSCommand event.
    std::function<void(const std::string& command, const std::string& args)> onFSCommand;

    // --- the host's operations ---
    // `path` is "_root.vNS" or "clip.path.variable"; the target clip must exist.
    void SetVariable(std::string_view path, std::string_view value);
    std::string GetVariable(std::string_view path);
    // Runs the script of `label` on the clip `target` without moving its playhead.
    void TCallLabel(std::string_view target, std::string_view label);
    void setShown(bool shown);
    bool shown() const { return shown_; }
    void setHostFocus(bool focused) { hostFocus_ = focused; }
    bool hostFocus() const { return hostFocus_; }
    // The size in pixels the movie is shown at; the stage is scaled to fit whole, aspect kept, centred.
    void setViewSize(int width, int height);
    int viewWidth() const { return viewWidth_; }
    int viewHeight() const { return viewHeight_; }
    // Stage to view pixels under that scale.
    Transform viewTransform() const { return fitInView(viewWidth_, viewHeight_); }
    // Stage to pixels of a view of this size: scaled to fit whole, aspect kept, centred.
    static Transform fitInView(int width, int height);

    // --- drawing ---
    // Rises whenever anything that shows changes; the renderer draws only when it moved.
    std::uint64_t revision() const { return revision_; }
    // Something changed whose place is not known: the whole stage is drawn again.
    void markChanged();
    // An area of the stage (stage coordinates) shows something else now. Display objects report the
    // old and the new extent of every change of picture, frame, place, scale or visibility.
    void damage(Rect area);
    // A variable changed that a text field may show: the fields' texts are compared when next drawn.
    void markTextsChanged() { ++revision_; }
    // What changed since the last call, for the renderer to draw again: the areas (stage coordinates,
    // inside the stage, possibly overlapping) or everything. Text fields whose text, focus or selection
    // changed are found here.
    struct Damage {
        bool everything = false;
        std::vector<Rect> areas;
    };
    Damage takeDamage();

    std::uint64_t currentTick() const { return tick_; }
    // Rises whenever an object comes or goes, moves, scales, shows or hides, or changes what it draws or
    // where it may draw (not what a drawing shows on a frame): what the renderer lists of the display list
    // holds while it stays.
    std::uint64_t layout() const { return layout_; }
    // Rises whenever the button under the pointer is looked for again, so whenever it may have changed: the
    // host's pointer follows it.
    std::uint64_t hoverRevision() const { return hoverRevision_; }

private:
    friend class DisplayObject;
    friend class Clip;
    friend class Button;
    // An object joined or left the display list: the lists of clips and fields kept between frames are
    // made again when next needed.
    void structureChanged() {
        ++structure_;
        ++layout_;
    }
    // Something that decides which button lies under the pointer, or what the renderer lists, changed: an
    // object's place, scale or visibility, a button's hit area or whether it is enabled, a clip's drawing
    // or its bounds.
    void layoutChanged() { ++layout_; }
    // The clips of the display list in drawing order, each clip before its children, and the text fields,
    // as of now. A walk of the whole list touches every object and its children's nodes, which a frame that
    // comes 40 ms after the last finds out of the processor's caches: the lists are kept until the
    // structure changes. Handed out whole (the caller gives them back with `keep`), so that a script that
    // changes the list meanwhile cannot change them under the caller's loop.
    using ObjectList = std::vector<std::weak_ptr<DisplayObject>>;
    ObjectList takeClips();
    void keepClips(ObjectList clips, std::uint64_t structure);
    void collectClips(DisplayObject& object, ObjectList& out) const;
    // The text fields, which the damage of a frame compares with what they showed.
    void collectTextFields(const DisplayObject& object, ObjectList& out) const;
    void refreshHover();
    // The button under the pointer, found again only when anything that may place another button under
    // it changed (an object came or went, moved, showed or hid) since it was last found: a clip that only
    // plays its frames (a pulsing ball) moves no button.
    void refreshHoverIfMoved();
    Button* hitButton(Clip& clip, Point stagePoint) const;
    TextField* hitInputField(Clip& clip, Point stagePoint) const;
    void forEachClip(const std::function<void(Clip&)>& fn);

    std::map<std::string, std::function<ClipPtr()>> library_;
    ClipPtr root_;
    std::uint64_t tick_ = 0;
    std::uint64_t revision_ = 1;
    Damage damage_{.everything = true, .areas = {}};
    Point mouse_;
    bool mouseDown_ = false;
    std::weak_ptr<DisplayObject> hovered_;
    std::uint64_t hoverRevision_ = 0;
    // The layout the button under the pointer was last found in.
    std::uint64_t hoverLayout_ = 0;
    std::uint64_t structure_ = 1, layout_ = 1;
    ObjectList clips_, fields_;
    std::uint64_t clipsStructure_ = 0, fieldsStructure_ = 0;
    std::weak_ptr<DisplayObject> pressed_;
    std::weak_ptr<DisplayObject> focus_;
    SoundPort* sounds_ = nullptr;
    UrlPort* urls_ = nullptr;
    bool shown_ = true;
    bool hostFocus_ = false;
    int viewWidth_ = 500;
    int viewHeight_ = 375;
};

// Names of the movie match without regard to letter case.
std::string foldCase(std::string_view name);

} // namespace player
