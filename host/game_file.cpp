// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/game_file.hpp"
#include "host/messages.hpp"

#include "host/bounded_file.hpp"
#include "host/file_error.hpp"
#include "host/whole_file.hpp"

#include <cerrno>
#include <span>
#include <system_error>
#include <vector>

namespace tarvel::host {

GameFileRead readGameFile(const std::filesystem::path& path) {
    // Bounded and without blocking: a folder, a pipe or a device would block or never end, a huge file is no
    // game of ours.
    const BoundedRead file = readBoundedFile(path, kMaxGameFileBytes);
    GameFileRead result;
    // Missing returns with an empty message and Read returns with the text; only the unreadable
    // and too-large cases go on to be set aside.
    switch (file.outcome) {
    case BoundedRead::Outcome::Missing:
        return result;
    case BoundedRead::Outcome::Unreadable:
        result.message = setGameFileAside(path, "it cannot be read: " + file.reason);
        break;
    case BoundedRead::Outcome::TooLarge:
        result.message = setGameFileAside(path, "it is " + file.reason);
        break;
    case BoundedRead::Outcome::Read:
        result.outcome = GameFileRead::Outcome::Read;
        result.text.assign(file.bytes.begin(), file.bytes.end());
        return result;
    }
    // symlink_status counts a dangling link as present, so whatever still stands at `path` after
    // the rename attempt makes the outcome Unusable, and an empty name makes it SetAside.
    result.outcome = std::filesystem::exists(std::filesystem::symlink_status(path))
                         ? GameFileRead::Outcome::Unusable
                         : GameFileRead::Outcome::SetAside;
    return result;
}

// Unlike readGameFile, this never sets anything aside: a file it cannot read stays where it is.
std::optional<std::string> currentGameText(const std::filesystem::path& path) {
    const BoundedRead file = readBoundedFile(path, kMaxGameFileBytes);
    if (file.outcome != BoundedRead::Outcome::Read) return std::nullopt;
    return std::string(file.bytes.begin(), file.bytes.end());
}

void writeGameFile(const std::filesystem::path& path, std::string_view text) {
    // The text's bytes are viewed as uint8_t in place, not copied, for replaceFileAtomically.
    replaceFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void removeGameFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code form reports a missing file as no error, so only a file that stays throws.
    std::filesystem::remove(path, error);
    if (error) throw FileError(path, "cannot remove", error.message());
}

std::string setGameFileAside(const std::filesystem::path& path, std::string_view reason) {
    // Taken before the rename so that both messages name the file's first path.
    const std::string file = pathText(path);
    try {
        const std::filesystem::path aside = setAsideWithoutReplacing(path);
        return host::message(
            N_("The game in progress kept in \"{file}\" cannot be used: {reason}. The file has "
               "been kept as \"{aside}\"; a new game starts."),
            {{"file", file}, {"reason", reason}, {"aside", pathText(aside)}});
    } catch (const FileError& error) {
        // Only FileError is caught here; its text becomes the message's {error}.
        return host::message(
            N_("The game in progress kept in \"{file}\" cannot be used: {reason}. It could not be "
               "set aside ({error}) and is left as it is; a new game starts."),
            {{"file", file}, {"reason", reason}, {"error", error.what()}});
    }
}

} // namespace tarvel::host
