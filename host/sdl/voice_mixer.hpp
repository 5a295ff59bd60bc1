// SPDX-License-Identifier: GPL-3.0-or-later
// The two voices the game's event sounds need, mixed in the audio thread: each voice plays one decoded
// sound from its start with its own left and right gains. A sound started while both voices play takes
// the voice that started first, so a quick run of moves always sounds its latest move.
#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace tarvel::host {

class VoiceMixer {
public:
    static constexpr int kVoices = 2;
    static constexpr int kChannels = 2;

    // `sound` is interleaved stereo at the output's rate; it must stay alive while the voice plays it.
    // `volume` 0..100, `pan` -100 (left speaker only) .. 100 (right only).
    void start(std::span<const float> sound, int volume, int pan);
    // Writes `frames` stereo frames of the playing voices (silence where none plays) into `out`.
    void mix(float* out, std::size_t frames);
    // No voice plays any more and the output has had `tailFrames` frames of silence since, so the last
    // sound has left the output's buffers and it may close.
    bool finished(std::size_t tailFrames) const;

private:
    struct Voice {
        std::span<const float> sound;
        std::size_t next = 0; // samples already played
        float left = 0;
        float right = 0;
        unsigned long started = 0;
        bool playing() const { return next < sound.size(); }
    };
    std::array<Voice, kVoices> voices_{};
    unsigned long starts_ = 0;
    std::size_t silentFrames_ = 0;
};

} // namespace tarvel::host
