// SPDX-License-Identifier: GPL-3.0-or-later
// A sound object of the movie: a library sound with its volume and pan, started on demand.
#pragma once

#include "player/clip.hpp"

#include <string>

namespace player {

class Sound {
public:
    Sound(Clip& owner, std::string linkage, int volume = 100, int pan = 0)
        : owner_(owner.ref()), linkage_(std::move(linkage)), volume_(volume), pan_(pan) {}

    void setVolume(int volume) { volume_ = volume; }
    void setPan(int pan) { pan_ = pan; }
    const std::string& linkage() const { return linkage_; }
    // Plays the sound once from its beginning (another start overlaps it, as event sounds do).
    void start() const {
        if (auto owner = owner_.lock()) owner->startSound(linkage_, volume_, pan_);
    }

private:
    ClipRef owner_;
    std::string linkage_;
    int volume_;
    int pan_;
};

} // namespace player
