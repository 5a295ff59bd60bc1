// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary text to the settings-file reader and writer. Reading must never crash; a size written into
// any text must read back as written, and writing the same size again must change nothing. The text also
// goes through the file on disk as the program reads and writes it, bounded.
#include "host/settings_file.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using tarvel::host::readWindowSize;
using tarvel::host::WindowSize;
using tarvel::host::withWindowSize;

void checkWriting(std::string_view text, WindowSize size) {
    const std::string written = withWindowSize(text, size);
    if (readWindowSize(written) != size) std::abort();
    if (withWindowSize(written, size) != written) std::abort();
}

void checkTheFile(std::string_view text, WindowSize stored) {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tarvel-fuzz-settings-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "tq.ini";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const tarvel::host::SettingsRead read = tarvel::host::loadSettingsFile(path);
    if (read.outcome != tarvel::host::SettingsRead::Outcome::Loaded || read.size != stored) std::abort();
    tarvel::host::saveWindowSize(path, {800, 600});
    if (tarvel::host::loadWindowSize(path) != (WindowSize{800, 600})) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const WindowSize stored = readWindowSize(text);
    checkWriting(text, stored);
    checkWriting(text, {1024, 768});
    if (size <= 4096) checkTheFile(text, stored);
    return 0;
}
