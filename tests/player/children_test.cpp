// SPDX-License-Identifier: GPL-3.0-or-later
// Children at depths: attaching, replacing, removing, the two bands, paths and sizes.
#include "test_movie.hpp"

#include <gtest/gtest.h>

using namespace player;
using player::testing::TestMovie;

namespace {

// A one-frame clip whose own bounds are w × h from its origin, so sizes can be checked without
// drawing anything.
ClipPtr sized(double w, double h) {
    auto clip = std::make_shared<Clip>(1);
    clip->setOwnBounds({0, 0, w, h});
    return clip;
}

// Two library entries made on demand by `attachMovie`, plus a 500 × 375 "Panel" placed on the
// timeline at depth 900.
struct Library : TestMovie {
    Library() {
        stage.addToLibrary("_box", [] { return sized(10, 10); });
        stage.addToLibrary("_wide", [] { return sized(40, 10); });
        root->place({.depth = 900, .name = "Panel", .make = [] { return sized(500, 375); }});
        load();
    }
    // Children in the root's own order, which is the order they are drawn in, bottom first.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& child : root->children())
            out.push_back(child->name());
        return out;
    }
};

TEST(Children, AttachAtATakenDepthReplacesWhatWasThere) {
    Library m;
    Clip* first = m.root->attachMovie("_box", "one", 10);
    // A weak reference can tell a destroyed clip from one that has only been detached or hidden.
    std::weak_ptr<DisplayObject> firstRef = first->weak_from_this();
    Clip* second = m.root->attachMovie("_wide", "two", 10);
    EXPECT_EQ(m.root->attachedAt(10), second);
    EXPECT_EQ(m.root->child("one"), nullptr);
    EXPECT_TRUE(firstRef.expired()) << "the replaced clip is gone, not just hidden";
    EXPECT_EQ(m.names(), (std::vector<std::string>{"Panel", "two"}));
}

// Both attached clips come after the timeline's Panel at depth 900, even the one at depth 10.
// Among themselves, attached clips still sort by depth.
TEST(Children, AttachedClipsDrawAboveEveryTimelineItemWhateverTheirDepth) {
    Library m;
    m.root->attachMovie("_box", "high", 12000);
    m.root->attachMovie("_box", "low", 10);
    EXPECT_EQ(m.names(), (std::vector<std::string>{"Panel", "low", "high"}));
}

// The overlay (50 × 50 at depth 10) covers the panel button (100 × 100 at depth 500). (20, 20)
// lies in both and goes to the overlay; (80, 80) lies only in the panel button.
TEST(Children, AttachedButtonTakesThePressOverATimelineButtonBeneath) {
    TestMovie m;
    int panelPresses = 0, overlayPresses = 0;
    m.root->place({.depth = 500, .name = "panelButton", .make = [&] {
                       auto b = std::make_shared<Button>();
                       b->setHitArea(HitShape::rect(0, 0, 100, 100));
                       b->onRelease = [&](Button&) { ++panelPresses; };
                       return b;
                   }});
    m.load();
    auto overlayButton = std::make_shared<Button>();
    overlayButton->setHitArea(HitShape::rect(0, 0, 50, 50));
    overlayButton->onRelease = [&](Button&) { ++overlayPresses; };
    m.root->attach(overlayButton, "ok", 10);
    for (Point p : {Point{20, 20}, Point{80, 80}}) {
        m.stage.mouseDown(p);
        m.stage.mouseUp(p);
    }
    EXPECT_EQ(overlayPresses, 1);
    EXPECT_EQ(panelPresses, 1) << "a picture without a button catches nothing; the panel beneath still acts";
}

TEST(Children, RemovedClipLeavesTheStageAndTimelineItemsCannotBeRemoved) {
    Library m;
    Clip* box = m.root->attachMovie("_box", "box", 10);
    // Holds a strong reference so the removed clip can still be asked for its stage afterwards.
    auto keep = box->ref().lock();
    box->removeMovieClip();
    EXPECT_EQ(m.root->child("box"), nullptr);
    EXPECT_EQ(keep->stage(), nullptr);
    // "panel" finds the timeline's "Panel", since names match without regard to case, and removing
    // it leaves it in place.
    m.root->childClip("panel")->removeMovieClip();
    EXPECT_NE(m.root->child("panel"), nullptr);
}

TEST(Children, PathsAndNamesMatchWithoutRegardToCase) {
    Library m;
    Clip* board = m.root->attachMovie("_box", "_f", 10);
    board->attach(sized(1, 1), "b0304", 1);
    board->setVariable("vAnim", 3);
    struct Case {
        const char* path;
        DisplayObject* expected;
    };
    DisplayObject* cell = board->child("b0304");
    for (Case c :
         {Case{"_f.b0304", cell}, Case{"_F.B0304", cell}, Case{"_root._f.b0304", cell}, Case{"_f", board},
          Case{"_f.b0304._parent", board}, Case{"_f.b0305", nullptr}, Case{"nothing._f", nullptr}})
        EXPECT_EQ(m.root->resolve(c.path), c.expected) << c.path;
    // From cell to board to root: each `_parent` climbs one level.
    EXPECT_EQ(static_cast<Clip*>(cell)->resolveClip("_parent._parent"), m.root.get());
    EXPECT_EQ(board->getVariable("VANIM").toNumber(), 3);
}

// `_wide` is 40 × 10, so scales of 0.5 and 2 give 20 × 20. The root reports the panel's 500 × 375.
TEST(Children, SizeOfContentForCentring) {
    Library m;
    Clip* wide = m.root->attachMovie("_wide", "w", 10);
    wide->setScale(0.5, 2);
    EXPECT_DOUBLE_EQ(wide->width(), 20);
    EXPECT_DOUBLE_EQ(wide->height(), 20);
    EXPECT_DOUBLE_EQ(m.root->width(), 500);
    EXPECT_DOUBLE_EQ(m.root->height(), 375);
}

// Playing from frame 1, the first two ticks land on frames 2 and 3, where the item exists, and the
// next two leave that range. `made` stays at 1, so the item is made once and kept across its
// frames, not remade on each frame.
TEST(Children, TimelineItemExistsOnlyOnItsFramesAndPersistsInside) {
    TestMovie m;
    // The root is replaced before `load`, so the four-frame timeline is the one that gets loaded.
    m.root = std::make_shared<Clip>(4);
    int made = 0;
    m.root->place({.depth = 1, .name = "item", .firstFrame = 2, .lastFrame = 3, .make = [&] {
                       ++made;
                       return sized(1, 1);
                   }});
    m.load();
    std::vector<bool> present;
    for (int i = 0; i < 4; ++i) {
        m.stage.tick();
        present.push_back(m.root->child("item") != nullptr);
    }
    EXPECT_EQ(present, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(made, 1);
}

} // namespace
