// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the save-file reader, both as a whole file and, compressed first, as the file's
// content, since random bytes rarely get past zlib's checks. The reader must never crash, leak or ask for
// more memory than the bytes justify, and what it accepts must write back to a file that reads the same.
// The bytes also go through the file on disk, the way the program reads it: bounded, and set aside when
// damaged, with the same verdict as the bytes in memory.
#include "host/save_file.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <zlib.h>

namespace {

using tarvel::host::decodeSaveFile;
using tarvel::host::encodeSaveFile;
using tarvel::host::readSaveFile;
using tarvel::host::SaveFileRead;

void checkDecoding(std::span<const std::uint8_t> file) {
    const std::optional<tarvel::host::SavedTexts> texts = decodeSaveFile(file);
    if (texts && decodeSaveFile(encodeSaveFile(*texts)) != texts) std::abort();
}

std::vector<std::uint8_t> compressed(std::span<const std::uint8_t> content) {
    uLongf size = compressBound(static_cast<uLong>(content.size()));
    std::vector<std::uint8_t> out(size);
    if (compress(out.data(), &size, content.data(), static_cast<uLong>(content.size())) != Z_OK) std::abort();
    out.resize(size);
    return out;
}

const std::filesystem::path& folder() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tarvel-fuzz-save-" + std::to_string(::getpid()));
    return path;
}

void checkReadingFromDisk(std::span<const std::uint8_t> file) {
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    const std::filesystem::path path = folder() / "tq.sav";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    const SaveFileRead read = readSaveFile(path);
    const std::optional<tarvel::host::SavedTexts> inMemory = decodeSaveFile(file);
    const bool loaded = read.outcome == SaveFileRead::Outcome::Loaded;
    if (loaded != inMemory.has_value()) std::abort();
    if (loaded && read.texts != *inMemory) std::abort();
    if (!loaded &&
        (read.outcome != SaveFileRead::Outcome::Damaged || !std::filesystem::exists(path.string() + ".bad")))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    checkDecoding(input);
    const std::vector<std::uint8_t> asContent = compressed(input);
    checkDecoding(asContent);
    checkReadingFromDisk(asContent);
    return 0;
}
