// SPDX-License-Identifier: GPL-3.0-or-later
// The movie's event sounds through SDL's own audio output. Each library sound is decoded from the bytes
// built into the program and converted to the output's format the first time it plays. The output is
// open only while a sound plays: it opens at a sound's start and closes once every voice has ended,
// so an idle game runs no audio thread at all. A machine without a sound device plays the game in
// silence: failing to open the output is no error.
#pragma once

#include "host/sdl/voice_mixer.hpp"

#include "player/ports.hpp"

#include <SDL.h>

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel::host {

// The WAV file of a library sound, empty when there is none.
using SoundData = std::function<std::span<const unsigned char>(std::string_view linkage)>;

class SdlSounds : public player::SoundPort {
public:
    static constexpr Uint16 kBufferFrames = 1024;

    explicit SdlSounds(SoundData data);
    ~SdlSounds() override;
    SdlSounds(const SdlSounds&) = delete;
    SdlSounds& operator=(const SdlSounds&) = delete;

    void play(std::string_view linkage, int volume, int pan) override;
    // Closes the output once the last sound has been heard out.
    bool sounding() override;
    // Whether the output is open now.
    bool open() const { return device_ != 0; }

private:
    const std::vector<float>& decoded(std::string_view linkage);
    bool openOutput();
    void closeOutput();
    static void fill(void* self, Uint8* stream, int bytes);

    SoundData data_;
    bool available_ = false;
    SDL_AudioDeviceID device_ = 0;
    // Touched by the audio thread: only under the device's lock.
    VoiceMixer mixer_;
    std::vector<float> mixed_ = std::vector<float>(kBufferFrames * VoiceMixer::kChannels);
    std::map<std::string, std::vector<float>, std::less<>> sounds_;
};

} // namespace tarvel::host
