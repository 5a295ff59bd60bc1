// SPDX-License-Identifier: GPL-3.0-or-later
// The two sounds built into the program: complete WAV files of the lengths the game expects, found
// by their linkage names whatever the letter case.
#include "movie/assets/sounds.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::uint32_t little(std::span<const unsigned char> bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

struct Wave {
    int channels = 0, bitsPerSample = 0;
    std::uint32_t rate = 0, dataBytes = 0;
};

// Walks the RIFF chunks of a WAV file for its format and the size of its samples.
Wave readWave(std::span<const unsigned char> file) {
    Wave wave;
    if (file.size() < 12 || std::string(file.begin(), file.begin() + 4) != "RIFF" ||
        std::string(file.begin() + 8, file.begin() + 12) != "WAVE")
        return wave;
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const std::string id(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at) + 4);
        const std::uint32_t size = little(file, at + 4, 4);
        if (at + 8 + size > file.size()) break;
        if (id == "fmt ") {
            wave.channels = static_cast<int>(little(file, at + 10, 2));
            wave.rate = little(file, at + 12, 4);
            wave.bitsPerSample = static_cast<int>(little(file, at + 22, 2));
        } else if (id == "data") {
            wave.dataBytes = size;
        }
        at += 8 + size + (size & 1);
    }
    return wave;
}

TEST(Sounds, AreCompleteWaveFilesOfTheirLengths) {
    struct Case {
        const char* linkage;
        double seconds;
    };
    const Case cases[] = {{"_s1", 0.25}, {"_S1", 0.25}, {"_s2", 4.9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.linkage);
        const Wave wave = readWave(assets::soundData(c.linkage));
        ASSERT_GT(wave.rate, 0u);
        EXPECT_EQ(wave.channels, 1);
        EXPECT_EQ(wave.bitsPerSample, 16);
        const double seconds = static_cast<double>(wave.dataBytes) / (wave.rate * 2);
        EXPECT_NEAR(seconds, c.seconds, 0.02);
    }
    EXPECT_TRUE(assets::soundData("_s3").empty());
    EXPECT_TRUE(assets::soundData("").empty());
}

} // namespace
