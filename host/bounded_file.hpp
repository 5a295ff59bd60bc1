// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the files the program keeps between runs without trusting them: whatever sits at the path (a named
// pipe, a folder, a device, a file of gigabytes) is looked at without blocking and read only up to a size far
// above any real file, so that a hostile or damaged file can neither hang the program nor swell it. Other
// files the host keeps (the game in progress, for one) read through here too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvel::host {

struct BoundedRead {
    enum class Outcome {
        Missing,    // nothing at the path: no error
        Read,       // `bytes` holds the whole file
        Unreadable, // there is something, but it cannot be read now (not a regular file, permissions, I/O)
        TooLarge,   // a regular file larger than the limit: nothing the program wrote
    };
    Outcome outcome = Outcome::Missing;
    std::vector<std::uint8_t> bytes;
    // Why it is unreadable or too large, in words for the player ("Permission denied").
    std::string reason;
};

// The whole file at `path` when it is a regular file of at most `limit` bytes. The file is opened without
// blocking (a named pipe with no writer, a device) and never read beyond `limit` + 1 bytes, so memory stays
// bounded by the limit whatever the file claims or grows to while it is read.
BoundedRead readBoundedFile(const std::filesystem::path& path, std::size_t limit);

} // namespace tarvel::host
