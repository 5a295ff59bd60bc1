// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sdl/sdl_sounds.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace tarvel::host {

namespace {

// The voices are mixed as floats and handed over as 16-bit samples at 44.1 kHz, which every device takes;
// SDL converts them where a device wants another format.
constexpr int kRate = 44100;
// Two buffers of silence after the last voice: its end has then left SDL's and the device's buffers.
constexpr std::size_t kTailFrames = 2 * SdlSounds::kBufferFrames;

// The WAV file's samples as interleaved float stereo at kRate; empty when the file cannot be read.
std::vector<float> decode(std::span<const unsigned char> file) {
    std::vector<float> out;
    SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!stream) return out;
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(stream, 1, &format, &samples, &length)) return out;
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(samples, SDL_FreeWAV);
    std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> convert(
        SDL_NewAudioStream(format.format, format.channels, format.freq, AUDIO_F32SYS, VoiceMixer::kChannels,
                           kRate),
        SDL_FreeAudioStream);
    if (!convert || SDL_AudioStreamPut(convert.get(), samples, static_cast<int>(length)) != 0 ||
        SDL_AudioStreamFlush(convert.get()) != 0)
        return out;
    out.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(convert.get())) / sizeof(float));
    int got = SDL_AudioStreamGet(convert.get(), out.data(), static_cast<int>(out.size() * sizeof(float)));
    out.resize(got > 0 ? static_cast<std::size_t>(got) / sizeof(float) : 0);
    return out;
}

} // namespace

SdlSounds::SdlSounds(SoundData data) : data_(std::move(data)) {
    available_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

SdlSounds::~SdlSounds() {
    closeOutput();
    if (available_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSounds::fill(void* self, Uint8* stream, int bytes) {
    auto& sounds = *static_cast<SdlSounds*>(self);
    auto* out = reinterpret_cast<Sint16*>(stream);
    std::size_t frames = static_cast<std::size_t>(bytes) / sizeof(Sint16) / VoiceMixer::kChannels;
    while (frames > 0) {
        const std::size_t now = std::min<std::size_t>(frames, kBufferFrames);
        sounds.mixer_.mix(sounds.mixed_.data(), now);
        for (std::size_t i = 0; i < now * VoiceMixer::kChannels; ++i)
            *out++ = static_cast<Sint16>(std::lround(sounds.mixed_[i] * 32767.0f));
        frames -= now;
    }
}

bool SdlSounds::openOutput() {
    if (device_) return true;
    if (!available_) return false;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = VoiceMixer::kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlSounds::fill;
    want.userdata = this;
    // No changes allowed: SDL converts our format to the device's.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) return false;
    mixer_ = VoiceMixer();
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlSounds::closeOutput() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

const std::vector<float>& SdlSounds::decoded(std::string_view linkage) {
    auto found = sounds_.find(linkage);
    if (found != sounds_.end()) return found->second;
    std::span<const unsigned char> file = data_ ? data_(linkage) : std::span<const unsigned char>{};
    // A sound that cannot be read is remembered as empty and stays silent.
    return sounds_.emplace(std::string(linkage), file.empty() ? std::vector<float>{} : decode(file))
        .first->second;
}

void SdlSounds::play(std::string_view linkage, int volume, int pan) {
    if (!available_) return;
    const std::vector<float>& sound = decoded(linkage);
    if (sound.empty() || !openOutput()) return;
    SDL_LockAudioDevice(device_);
    mixer_.start(sound, volume, pan);
    SDL_UnlockAudioDevice(device_);
}

bool SdlSounds::sounding() {
    if (!device_) return false;
    SDL_LockAudioDevice(device_);
    bool done = mixer_.finished(kTailFrames);
    SDL_UnlockAudioDevice(device_);
    if (done) closeOutput();
    return !done;
}

} // namespace tarvel::host
