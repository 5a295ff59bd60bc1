// The one source of chance in the game (colour rolls and the COLOR LIFE cell), injectable so that
// tests and the driver can replay any game from a seed.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A whole number drawn uniformly from 0 to n - 1; n is at least 1.
    virtual int below(int n) = 0;
};

// A Mersenne twister with an explicit seed; the game seeds it from the system.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : generator_(seed) {}
    static std::uint64_t systemSeed();

    void reseed(std::uint64_t seed) { generator_.seed(seed); }
    int below(int n) override;

private:
    std::mt19937_64 generator_;
};

} // namespace engine
