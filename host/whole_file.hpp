// Reads and replaces whole files. Replacing goes through a temporary file in the same folder that is flushed
// to disk and then renamed over the old file, so a crash or a full disk leaves either the old file or the new
// one, never a mix of both.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace tarvel::host {

// The file's bytes, or nothing when there is no file at `path`.
// Throws FileError when the file exists but cannot be read.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path);

// Makes `path` hold exactly `bytes`, creating it if needed.
// Throws FileError naming `path` when that fails; the old file is then left as it was.
void replaceFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace tarvel::host
