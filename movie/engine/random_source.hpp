// SPDX-License-Identifier: GPL-3.0-or-later
// The one source of chance in the game (colour rolls and the COLOR LIFE cell), injectable so that
// tests and the driver can replay any game from a seed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A whole number drawn uniformly from 0 to n - 1; n is at least 1.
    virtual int below(int n) = 0;
    // The source's whole state as text, so that a game kept on disk draws on as it would have; empty
    // for a source that cannot tell it.
    virtual std::string state() const { return {}; }
    // Takes back a state that `state` gave; false (and nothing changed) for text it cannot use.
    virtual bool restore(std::string_view) { return false; }
    // The seed of the next deal, from a sequence of its own that no deal's drawing disturbs (a daily deal's
    // public seed must not tell the next deal's); and starting the draws of a deal from its seed.
    virtual std::uint64_t dealSeed() = 0;
    virtual void reseed(std::uint64_t seed) = 0;
};

// The rules' own generator (rules/random.hpp), which draws the same on every platform, with an explicit
// seed; the game seeds it from the system. Its state is four numbers; a state kept by an earlier build
// (the words of a Mersenne twister) is taken too, and goes on from a state made of it.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed);
    ~SeededRandom() override;
    SeededRandom(const SeededRandom&) = delete;
    SeededRandom& operator=(const SeededRandom&) = delete;
    static std::uint64_t systemSeed();

    void reseed(std::uint64_t seed) override;
    std::uint64_t dealSeed() override;
    int below(int n) override;
    std::string state() const override;
    bool restore(std::string_view text) override;

private:
    struct Generator;
    std::unique_ptr<Generator> generator_;
};

} // namespace engine
