#include "host/sdl/mixer_sounds.hpp"

#include <SDL.h>

#include <algorithm>

namespace tarvel::host {

namespace {

// Enough voices for the move sound to overlap itself during quick moves and the long game-over sound.
constexpr int kVoices = 8;
constexpr int kBufferFrames = 1024;

} // namespace

MixerSounds::MixerSounds(SoundData data) : data_(std::move(data)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kVoices);
    open_ = true;
}

MixerSounds::~MixerSounds() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerSounds::chunk(std::string_view linkage) {
    auto found = chunks_.find(linkage);
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* loaded = nullptr;
    std::span<const unsigned char> bytes = data_ ? data_(linkage) : std::span<const unsigned char>{};
    if (!bytes.empty()) {
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (stream) loaded = Mix_LoadWAV_RW(stream, 1);
    }
    // A sound that cannot be loaded is remembered as such and stays silent.
    chunks_.emplace(std::string(linkage), loaded);
    return loaded;
}

void MixerSounds::play(std::string_view linkage, int volume, int pan) {
    if (!open_) return;
    Mix_Chunk* sound = chunk(linkage);
    if (!sound) return;
    int voice = Mix_PlayChannel(-1, sound, 0);
    if (voice < 0) return;
    Mix_Volume(voice, std::clamp(volume, 0, 100) * MIX_MAX_VOLUME / 100);
    // Pan -100 is the left speaker alone, 100 the right alone; the side panned away from is turned down.
    pan = std::clamp(pan, -100, 100);
    auto left = static_cast<Uint8>(pan > 0 ? 255 * (100 - pan) / 100 : 255);
    auto right = static_cast<Uint8>(pan < 0 ? 255 * (100 + pan) / 100 : 255);
    Mix_SetPanning(voice, left, right);
}

} // namespace tarvel::host
