// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/engine/random_source.hpp"

#include <random>
#include <sstream>

namespace engine {

struct SeededRandom::Generator {
    std::mt19937_64 engine;
};

SeededRandom::SeededRandom(std::uint64_t seed)
    : generator_(std::make_unique<Generator>(Generator{std::mt19937_64(seed)})) {}

SeededRandom::~SeededRandom() = default;

void SeededRandom::reseed(std::uint64_t seed) {
    generator_->engine.seed(seed);
}

std::uint64_t SeededRandom::systemSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

int SeededRandom::below(int n) {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(generator_->engine);
}

std::string SeededRandom::state() const {
    std::ostringstream out;
    out << generator_->engine;
    return out.str();
}

bool SeededRandom::restore(std::string_view text) {
    // The generator's own text form: its words in decimal, separated by spaces. Anything else, or a
    // stream that fails or has text left over, leaves the generator as it was.
    for (char c : text)
        if (!(c == ' ' || (c >= '0' && c <= '9'))) return false;
    std::istringstream in{std::string(text)};
    std::mt19937_64 read;
    in >> read;
    if (in.fail()) return false;
    in >> std::ws;
    if (!in.eof()) return false;
    generator_->engine = read;
    return true;
}

} // namespace engine
