// Feeds arbitrary bytes to the save-file reader, both as a whole file and, compressed first, as the file's
// content, since random bytes rarely get past zlib's checks. The reader must never crash, leak or ask for
// more memory than the bytes justify, and what it accepts must write back to a file that reads the same.
#include "host/save_file.hpp"

#include <cstdlib>
#include <zlib.h>

namespace {

using tarvel::host::decodeSaveFile;
using tarvel::host::encodeSaveFile;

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    checkDecoding(input);
    checkDecoding(compressed(input));
    return 0;
}
