// SPDX-License-Identifier: GPL-3.0-or-later
// A movie clip: a timeline of frames with labels and frame scripts, children at depths (placed by
// the timeline or attached from the library), variables and functions that scripts share.
#pragma once

#include "player/display_object.hpp"
#include "player/value.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace player {

class Canvas; // defined by the renderer; the core never draws

class Clip;
using ClipPtr = std::shared_ptr<Clip>;
using ClipRef = std::weak_ptr<Clip>;

// A frame script. It runs when the playhead enters its frame and may send any clip anywhere.
using FrameScript = std::function<void(Clip&)>;
// Draws what the clip's current frame shows, beneath its children, in the clip's coordinates.
using DrawFn = std::function<void(Canvas&, const Clip&)>;
// A function defined on a clip and called by name (by buttons, other clips, the host's tools).
using ClipFunction = std::function<Value(Clip&, std::span<const Value>)>;
using ObjectFactory = std::function<DisplayObjectPtr()>;

// An item that the timeline puts on a range of its frames. It is created when the playhead enters
// the range and removed when it leaves; while the playhead stays inside, the same object persists.
struct Placement {
    int depth = 1;
    std::string name;
    int firstFrame = 1;
    int lastFrame = 1;
    ObjectFactory make;
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
};

class Clip : public DisplayObject {
public:
    explicit Clip(int totalFrames = 1);
    ~Clip() override;

    // --- timeline ---
    int totalFrames() const { return totalFrames_; }
    int currentFrame() const { return frame_; }
    bool playing() const { return playing_; }
    void addLabel(std::string label, int frame);
    // 0 when the clip has no such label; labels match without regard to case.
    int frameOfLabel(std::string_view label) const;
    void setScript(int frame, FrameScript script);
    void place(Placement placement);
    void setDraw(DrawFn draw);
    const DrawFn& draw() const { return draw_; }
    // The extent of the clip's own drawing (children add theirs); used for width and height, and for the
    // area to draw again when the frame changes. A clip that draws should give it.
    void setOwnBounds(Rect bounds);
    // A promise that the clip's own drawing covers this rectangle (its coordinates) with opaque colour
    // whenever it is drawn: the renderer then leaves out what lies under it. The drawing may reach this
    // far past its own bounds.
    void setOpaqueArea(Rect area);
    const Rect& opaqueArea() const { return opaqueArea_; }

    // Going to a frame shows it on the next drawn frame and runs its script at once. Numbers outside
    // the timeline are clamped; an unknown label is ignored.
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    void play();
    void stop();
    // While `waiting()` holds, this clip's playing timeline only loops with nothing to do until input
    // comes, so it does not keep the clock running (see `Stage::waitsForInput`). Only the movie knows
    // that of its own loops.
    void setWaitingWhile(std::function<bool()> waiting) { waiting_ = std::move(waiting); }
    // Runs the script of the labelled frame without moving the playhead; false for an unknown label.
    bool callLabel(std::string_view label);

    // --- children ---
    // Attaches a fresh clip of the library's `linkage` at `depth`, replacing what was attached there.
    // Attached clips are drawn above everything the timeline placed. Null for an unknown linkage.
    Clip* attachMovie(std::string_view linkage, std::string name, int depth);
    // Attaches an object made by the caller the same way.
    DisplayObject* attach(DisplayObjectPtr object, std::string name, int depth);
    // Removes this clip from its parent if it was attached; timeline items cannot be removed.
    void removeMovieClip();
    DisplayObject* child(std::string_view name) const;
    Clip* childClip(std::string_view name) const;
    DisplayObject* attachedAt(int depth) const;
    // A dotted path relative to this clip: "_f.b0304", "_root.SC1.SC", "_parent._parent".
    DisplayObject* resolve(std::string_view path);
    Clip* resolveClip(std::string_view path);
    // Children in drawing order: timeline items by depth, then attached clips by depth.
    std::vector<DisplayObjectPtr> children() const;
    // Calls `visit` with each child in the order of children(), without copying the list, which must
    // not change meanwhile.
    template <class Visit> void forEachChild(Visit&& visit) const {
        for (const auto& [depth, slot] : placed_)
            visit(*slot.object);
        for (const auto& [depth, slot] : attached_)
            visit(*slot.object);
    }
    Clip& root();

    // --- variables and functions (names match without regard to case) ---
    Value getVariable(std::string_view name) const;
    void setVariable(std::string_view name, Value value);
    bool hasVariable(std::string_view name) const;
    // A variable held by C++ code elsewhere: reads and writes go through these.
    void bindVariable(std::string_view name, std::function<Value()> get,
                      std::function<void(const Value&)> set);
    void setFunction(std::string_view name, ClipFunction function);
    bool hasFunction(std::string_view name) const;
    // Undefined when there is no such function.
    Value call(std::string_view name, std::span<const Value> args = {});
    Value call(std::string_view name, std::initializer_list<Value> args);

    // --- events that every clip may listen to ---
    // Every press, move and release of the mouse anywhere over the movie.
    std::function<void(Clip&)> onMouseDown, onMouseMove, onMouseUp;
    // Keys pressed while the movie has the keyboard focus (after the focused field has had them).
    std::function<void(Clip&, int key)> onKeyDown;
    // The pointer in this clip's coordinates.
    Point mousePosition() const;

    // --- the outside world ---
    // "FSCommand:name" addresses go to the host as its FSCommand event, with `window` as argument.
    void getURL(std::string_view url, std::string_view window);
    void fscommand(std::string_view command, std::string_view args) {
        getURL("FSCommand:" + std::string(command), args);
    }
    void startSound(std::string_view linkage, int volume = 100, int pan = 0);

    Rect contentBounds() const override;
    Rect drawnBounds() const override;
    // Where the clip's own drawing (not its children's) colours pixels, in its coordinates.
    Rect ownDrawnBounds() const;
    ClipRef ref() { return std::static_pointer_cast<Clip>(shared_from_this()); }

private:
    friend class Stage;
    struct Slot {
        int placement = -1; // index into placements_, or -1 when attached
        DisplayObjectPtr object;
    };
    struct Variable {
        Value value;
        std::function<Value()> get;
        std::function<void(const Value&)> set;
    };

    void attachTo(DisplayObject* container, Stage* stage, int depth) override;
    void detach() override;
    void goTo(int frame, bool play);
    void enterFrame(int frame);
    void runScript(int frame);
    void syncPlacements();
    // The frame changed what the clip's own drawing shows (its children are their own business).
    void ownDrawingChanged();
    void insert(std::map<int, Slot>& band, int depth, DisplayObjectPtr object, int placement);
    // Advances a playing clip by one frame during the clock's tick.
    void advance();

    int totalFrames_;
    int frame_ = 1;
    bool playing_ = true;
    std::uint64_t sentAtTick_ = 0;
    int scriptNesting_ = 0;
    std::map<std::string, int> labels_;
    std::map<int, FrameScript> scripts_;
    std::vector<Placement> placements_;
    DrawFn draw_;
    std::function<bool()> waiting_;
    Rect ownBounds_;
    Rect opaqueArea_;
    std::map<int, Slot> placed_;
    std::map<int, Slot> attached_;
    std::map<std::string, Variable> variables_;
    std::map<std::string, ClipFunction> functions_;
    bool created_ = false;
};

// Key codes the player knows; anything else reaches listeners as its character code.
namespace keys {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Delete = 46;
inline constexpr int F1 = 112;
inline constexpr int F2 = 113;
inline constexpr int F11 = 122;
// Added to a key's code while Control is held; a text field leaves such keys to the listeners.
inline constexpr int Control = 0x10000;
} // namespace keys

} // namespace player
