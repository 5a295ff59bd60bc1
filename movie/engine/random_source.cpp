#include "movie/engine/random_source.hpp"

#include <sstream>

namespace engine {

std::uint64_t SeededRandom::systemSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

int SeededRandom::below(int n) {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(generator_);
}

std::string SeededRandom::state() const {
    std::ostringstream out;
    out << generator_;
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
    generator_ = read;
    return true;
}

} // namespace engine
