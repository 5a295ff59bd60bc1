// SPDX-License-Identifier: GPL-3.0-or-later
#include "movie/engine/random_source.hpp"

#include "rules/random.hpp"

#include <charconv>
#include <optional>
#include <random>
#include <system_error>
#include <vector>

namespace engine {

namespace {

// The numbers of a state text, separated by single or repeated spaces; nothing for any other text.
std::optional<std::vector<std::uint64_t>> numbersOf(std::string_view text) {
    std::vector<std::uint64_t> numbers;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    while (at != end) {
        if (*at == ' ') {
            ++at;
            continue;
        }
        if (*at < '0' || *at > '9' || numbers.size() > 1000) return std::nullopt;
        std::uint64_t number = 0;
        const auto [next, error] = std::from_chars(at, end, number);
        if (error != std::errc()) return std::nullopt;
        numbers.push_back(number);
        at = next;
    }
    return numbers;
}

// Earlier builds kept a Mersenne twister's words (312 of them, and the library's position among them).
// Their draws cannot be carried over, so such a game goes on from a state made of all of them: the same
// kept game always goes on the same way.
constexpr std::size_t kOldStateWords = 312;

} // namespace

struct SeededRandom::Generator {
    rules::Random random;
    std::uint64_t seeds;
};

SeededRandom::SeededRandom(std::uint64_t seed)
    : generator_(std::make_unique<Generator>(Generator{rules::Random(seed), seed})) {}

std::uint64_t SeededRandom::dealSeed() {
    return rules::splitMix64(generator_->seeds);
}

SeededRandom::~SeededRandom() = default;

void SeededRandom::reseed(std::uint64_t seed) {
    generator_->random.reseed(seed);
}

std::uint64_t SeededRandom::systemSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

int SeededRandom::below(int n) {
    return generator_->random.below(n);
}

std::string SeededRandom::state() const {
    std::string text;
    for (std::uint64_t word : generator_->random.state()) {
        if (!text.empty()) text += ' ';
        text += std::to_string(word);
    }
    return text;
}

bool SeededRandom::restore(std::string_view text) {
    const std::optional<std::vector<std::uint64_t>> numbers = numbersOf(text);
    if (!numbers) return false;
    rules::Random::State state{};
    if (numbers->size() == state.size()) {
        for (std::size_t i = 0; i < state.size(); ++i)
            state[i] = (*numbers)[i];
        // A state of zeros draws nothing but zeros; no seed leads there.
        if (state == rules::Random::State{}) return false;
        generator_->random.setState(state);
        return true;
    }
    if (numbers->size() != kOldStateWords && numbers->size() != kOldStateWords + 1) return false;
    std::uint64_t mixed = 0;
    for (std::uint64_t word : *numbers) {
        mixed ^= word;
        rules::splitMix64(mixed);
    }
    generator_->random.reseed(mixed);
    return true;
}

} // namespace engine
