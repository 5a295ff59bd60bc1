// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/game_file.hpp"

#include "host/bounded_file.hpp"
#include "host/file_error.hpp"
#include "host/whole_file.hpp"

#include <cerrno>
#include <span>
#include <system_error>
#include <vector>

namespace tarvel::host {

std::optional<std::string> readGameFile(const std::filesystem::path& path) {
    // Bounded and without blocking: a folder, a pipe or a device would block or never end, a huge file is no
    // game of ours.
    const BoundedRead file = readBoundedFile(path, kMaxGameFileBytes);
    switch (file.outcome) {
    case BoundedRead::Outcome::Missing:
        return std::nullopt;
    case BoundedRead::Outcome::Unreadable:
    case BoundedRead::Outcome::TooLarge:
        setGameFileAside(path);
        return std::nullopt;
    case BoundedRead::Outcome::Read:
        break;
    }
    return std::string(file.bytes.begin(), file.bytes.end());
}

void writeGameFile(const std::filesystem::path& path, std::string_view text) {
    replaceFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void removeGameFile(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) throw FileError(path, "cannot remove", error.message());
}

void setGameFileAside(const std::filesystem::path& path) {
    try {
        setAsideWithoutReplacing(path);
    } catch (const FileError&) {
        // Best effort: the file stays where it is.
    }
}

} // namespace tarvel::host
