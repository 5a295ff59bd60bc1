// The movie's event sounds through SDL2_mixer. Each library sound is loaded from the bytes built into the
// program the first time it plays. A machine without a sound device plays the game in silence: failing to
// open the audio output is no error.
#pragma once

#include "player/ports.hpp"

#include <SDL_mixer.h>

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace tarvel::host {

// The file of a library sound (any format SDL2_mixer reads), empty when there is none.
using SoundData = std::function<std::span<const unsigned char>(std::string_view linkage)>;

class MixerSounds : public player::SoundPort {
public:
    explicit MixerSounds(SoundData data);
    ~MixerSounds() override;
    MixerSounds(const MixerSounds&) = delete;
    MixerSounds& operator=(const MixerSounds&) = delete;

    void play(std::string_view linkage, int volume, int pan) override;
    bool audible() const { return open_; }

private:
    Mix_Chunk* chunk(std::string_view linkage);

    SoundData data_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
};

} // namespace tarvel::host
