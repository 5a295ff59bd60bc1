// SPDX-License-Identifier: GPL-3.0-or-later
// The game's chance, written out in full so that a seed deals the same board and brings the same COLOR
// LIFE balls with every compiler and standard library: the generator is xoshiro256** (Blackman and
// Vigna), seeded through SplitMix64, and a whole number below n comes from the top 32 bits of a word by
// Lemire's multiply-and-shift with rejection, so every value is exactly as likely as every other.
//
// Nothing here may change without changing every deal and every record ever kept: the signature test
// pins the deals and draws of fixed seeds.
#pragma once

#include <array>
#include <cstdint>

namespace rules {

class Random {
public:
    using State = std::array<std::uint64_t, 4>;

    explicit Random(std::uint64_t seed = 0) { reseed(seed); }

    // The four state words from SplitMix64 run from `seed`.
    void reseed(std::uint64_t seed);
    std::uint64_t next();
    // A whole number from 0 to n - 1, each equally likely; 0 when n is 1 or less.
    int below(int n);

    // The whole state as plain numbers, to keep and take back (an all-zero state is never reached
    // from a seed and would only draw zeros).
    const State& state() const { return state_; }
    void setState(const State& state) { state_ = state; }

private:
    State state_{};
};

// One step of SplitMix64: the next value of the sequence whose state `x` is, advancing `x`.
std::uint64_t splitMix64(std::uint64_t& x);

} // namespace rules
