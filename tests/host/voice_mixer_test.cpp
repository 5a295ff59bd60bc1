// SPDX-License-Identifier: GPL-3.0-or-later
// The audio thread's mixing of the two voices: gains, pan, overlap, stealing, and when the output may close.
#include "host/sdl/voice_mixer.hpp"

#include <gtest/gtest.h>

#include <vector>

using tarvel::host::VoiceMixer;

namespace {

// A stereo sound of `frames` frames, every sample `level`.
std::vector<float> flat(std::size_t frames, float level) {
    // Samples are interleaved left, right, so a sound of n frames holds 2n floats when kChannels
    // is two.
    return std::vector<float>(frames * VoiceMixer::kChannels, level);
}

std::vector<float> mixed(VoiceMixer& mixer, std::size_t frames) {
    // The buffer starts at 42, not zero, so any sample that mix leaves unwritten fails the test
    // instead of passing as silence.
    std::vector<float> out(frames * VoiceMixer::kChannels, 42.0f);
    mixer.mix(out.data(), frames);
    return out;
}

} // namespace

// Samples of 0.5 at volume 100 and pan 0 come out at 0.5 on each side, so full volume is unit
// gain. A pan of 50 halves the left side only, and ±100 silences the far side. The last case shows
// that 300 and -300 act as 100 and -100.
TEST(VoiceMixer, VolumeAndPanSetEachSidesGain) {
    struct Case {
        int volume, pan;
        float left, right;
    } cases[] = {
        {100, 0, 0.5f, 0.5f},   {50, 0, 0.25f, 0.25f},  {100, -100, 0.5f, 0.0f},
        {100, 100, 0.0f, 0.5f}, {100, 50, 0.25f, 0.5f}, {300, -300, 0.5f, 0.0f}, // out of range: clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
        std::vector<float> sound = flat(4, 0.5f);
        VoiceMixer mixer;
        mixer.start(sound, c.volume, c.pan);
        std::vector<float> out = mixed(mixer, 2);
        EXPECT_FLOAT_EQ(out[0], c.left);
        EXPECT_FLOAT_EQ(out[1], c.right);
    }
}

// Three frames in a five-frame buffer: six sound samples, then four zeros. The second mix is all
// zeros, so the sound does not loop.
TEST(VoiceMixer, PlaysEachSoundOnceThenSilence) {
    std::vector<float> sound = flat(3, 0.25f);
    VoiceMixer mixer;
    mixer.start(sound, 100, 0);
    std::vector<float> out = mixed(mixer, 5);
    EXPECT_EQ(out, (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0, 0, 0, 0}));
    EXPECT_EQ(mixed(mixer, 2), std::vector<float>(4, 0.0f));
}

// The quiet and loud samples sum to 0.25 + 0.9 = 1.15, which must come out as 1.0.
TEST(VoiceMixer, TwoVoicesAddUpAndAreClipped) {
    std::vector<float> quiet = flat(2, 0.25f), loud = flat(2, 0.9f);
    VoiceMixer mixer;
    mixer.start(quiet, 100, 0);
    mixer.start(loud, 100, 0);
    EXPECT_EQ(mixed(mixer, 1), (std::vector<float>{1.0f, 1.0f}));
}

// Expecting 0.2 + 0.4 = 0.6 rules out both 0.7, where a still plays, and 0.5, where b was replaced
// instead.
TEST(VoiceMixer, AThirdSoundTakesTheVoiceThatStartedFirst) {
    std::vector<float> a = flat(8, 0.1f), b = flat(8, 0.2f), c = flat(8, 0.4f);
    VoiceMixer mixer;
    mixer.start(a, 100, 0);
    mixer.start(b, 100, 0);
    mixer.start(c, 100, 0); // a is cut off
    EXPECT_FLOAT_EQ(mixed(mixer, 1)[0], 0.6f);
}

// finished(n) turns true once n frames of silence have been mixed after the last sound ended.
// After the first mix no silent frames follow the sound, after the second there are four, and
// after the third there are eight, which satisfies finished(8).
TEST(VoiceMixer, FinishedOnlyAfterTheTailOfSilence) {
    std::vector<float> sound = flat(4, 0.5f);
    VoiceMixer mixer;
    EXPECT_TRUE(mixer.finished(0));
    mixer.start(sound, 100, 0);
    EXPECT_FALSE(mixer.finished(0));
    mixed(mixer, 4); // the sound's last buffer
    EXPECT_FALSE(mixer.finished(8));
    mixed(mixer, 4);
    EXPECT_FALSE(mixer.finished(8));
    mixed(mixer, 4);
    EXPECT_TRUE(mixer.finished(8));
    mixer.start(sound, 100, 0); // a new sound starts the count again
    EXPECT_FALSE(mixer.finished(0));
}
