// SPDX-License-Identifier: GPL-3.0-or-later
// Replaces whole files, and tidies up after replacing. Replacing goes through a temporary file in the same
// folder that is flushed to disk and then renamed over the old file, so a crash or a full disk leaves either
// the old file or the new one, never a mix of both.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tarvel::host {

// The settings files are single-byte text for the profile rules and plain bytes for the file functions: the
// same bytes seen either way, without a copy.
inline std::string_view asText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
inline std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Makes `path` hold exactly `bytes`, creating it if needed. The temporary file is named
// "<file>.<process id>.tmp", so that two copies of the program never write into each other's. The new file
// keeps the permissions of the one it replaces (a file its owner made private stays private), and a symbolic
// link is written through: its target is replaced, in the target's folder (write_target.hpp).
// Throws FileError naming `path` when that fails; the old file is then left as it was.
void replaceFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Whether `path` could be replaced now: makes and removes the temporary file that replacing it would make.
// Throws the FileError that replacing would throw (a folder that cannot be written or is missing, a file
// system mounted read-only); a full disk mostly still passes, since an empty file takes no room.
void checkReplaceable(const std::filesystem::path& path);

// Removes the temporary files that replacing `path` left behind when a process was killed between writing and
// renaming: every "<file>.<id>.tmp" beside it (beside its target, for a link) whose process is not running.
// Best effort: what cannot be removed stays.
void removeLeftoverTemporaries(const std::filesystem::path& path);

// For tests of a slow disk: `hook` runs with the file's path after the new bytes are written and before they
// are flushed, in every replacing from then on; an empty one ends that.
void setFlushHookForTesting(std::function<void(const std::filesystem::path&)> hook);

// Renames the file at `path` to "<file>.bad", or "<file>.2.bad", "<file>.3.bad" and so on when that is taken:
// never over an earlier file. Returns the new path; throws FileError naming `path` when it cannot be moved.
std::filesystem::path setAsideWithoutReplacing(const std::filesystem::path& path);

} // namespace tarvel::host
