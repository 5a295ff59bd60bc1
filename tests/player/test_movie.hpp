// SPDX-License-Identifier: GPL-3.0-or-later
// Small movies for the player's tests: a stage with a root clip built by the test.
#pragma once

#include "player/stage.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace player::testing {

// A stage whose root the test shapes before loading it.
struct TestMovie {
    Stage stage;
    ClipPtr root = std::make_shared<Clip>(1);

    void load() { stage.load(root); }
    // Ticks once and returns the frame `clip` shows in the picture drawn after that tick.
    int tickAndShow(const Clip& clip) {
        stage.tick();
        return clip.currentFrame();
    }
};

// A clip with `frames` frames, each frame's script appending "name:frame" to `log`.
inline ClipPtr loggingClip(int frames, std::string name, std::vector<std::string>& log) {
    auto clip = std::make_shared<Clip>(frames);
    for (int f = 1; f <= frames; ++f)
        clip->setScript(f, [&log, name, f](Clip&) { log.push_back(name + ":" + std::to_string(f)); });
    return clip;
}

} // namespace player::testing
