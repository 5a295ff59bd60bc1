// Feeds arbitrary text to the settings-file reader and writer. Reading must never crash; a size written into
// any text must read back as written, and writing the same size again must change nothing.
#include "host/settings_file.hpp"

#include <cstdlib>

namespace {

using tarvel::host::readWindowSize;
using tarvel::host::WindowSize;
using tarvel::host::withWindowSize;

void checkWriting(std::string_view text, WindowSize size) {
    const std::string written = withWindowSize(text, size);
    if (readWindowSize(written) != size) std::abort();
    if (withWindowSize(written, size) != written) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const WindowSize stored = readWindowSize(text);
    checkWriting(text, stored);
    checkWriting(text, {1024, 768});
    return 0;
}
