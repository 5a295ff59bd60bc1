#include "movie/engine/random_source.hpp"

namespace engine {

std::uint64_t SeededRandom::systemSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

int SeededRandom::below(int n) {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(generator_);
}

} // namespace engine
