// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/voice_mixer.hpp"

#include <algorithm>

namespace tarvel::host {

// Picks the voice to take over: the first idle one found, or, when both play, the one with the
// lowest `started` stamp, which is the one started longest ago.
void VoiceMixer::start(std::span<const float> sound, int volume, int pan) {
    // A sound shorter than one stereo frame is ignored, since mix reads samples in left-right
    // pairs.
    if (sound.size() < kChannels) return;
    Voice* voice = &voices_[0];
    for (Voice& candidate : voices_) {
        if (!candidate.playing()) {
            voice = &candidate;
            break;
        }
        if (candidate.started < voice->started) voice = &candidate;
    }
    // Pan -100 is the left speaker alone, 100 the right alone; the side panned away from is turned down.
    const float gain = static_cast<float>(std::clamp(volume, 0, 100)) / 100.0f;
    // Volume 50 and pan 40 give gain 0.5, left 0.5 × 60 / 100 = 0.3 and right 0.5; pan -40 mirrors
    // this.
    pan = std::clamp(pan, -100, 100);
    *voice = Voice{.sound = sound.first(sound.size() / kChannels * kChannels),
                   .next = 0,
                   .left = gain * static_cast<float>(pan > 0 ? 100 - pan : 100) / 100.0f,
                   .right = gain * static_cast<float>(pan < 0 ? 100 + pan : 100) / 100.0f,
                   .started = ++starts_};
    // A new sound restarts the silence count, so finished() waits for a full tail after this sound
    // too.
    silentFrames_ = 0;
}

void VoiceMixer::mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * kChannels, 0.0f);
    bool any = false;
    for (Voice& voice : voices_) {
        if (!voice.playing()) continue;
        any = true;
        // The sound was cut to whole frames in start, so `take` is always even and `i + 1` stays
        // inside both the sound and `out`; a voice that ends partway through leaves zeros after
        // it.
        const std::size_t take = std::min(frames * kChannels, voice.sound.size() - voice.next);
        const float* from = voice.sound.data() + voice.next;
        for (std::size_t i = 0; i < take; i += kChannels) {
            out[i] += from[i] * voice.left;
            out[i + 1] += from[i + 1] * voice.right;
        }
        voice.next += take;
    }
    // Two full-level voices can add up past 1, so the sum is clipped before fill scales it by
    // 32767 into 16-bit samples.
    for (std::size_t i = 0; i < frames * kChannels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    // Silence counts from the first buffer that carries no sound at all.
    silentFrames_ = any ? 0 : silentFrames_ + frames;
}

bool VoiceMixer::finished(std::size_t tailFrames) const {
    // Both tests are needed: voices end before their last samples have left the device's buffers.
    return std::none_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing(); }) &&
           silentFrames_ >= tailFrames;
}

} // namespace tarvel::host
