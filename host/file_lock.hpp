// SPDX-License-Identifier: GPL-3.0-or-later
// One copy of the game at a time reads, merges and writes a file that several copies may write: an advisory
// lock on a lock file "<file>.lock" beside the file (beside its target when the file is a symbolic link).
// Whoever holds the lock reads what the disk holds now, applies its own changes and replaces the file; a
// copy that saves at the same moment waits and then merges onto that result, so neither loses the other's
// changes. Readers that only read need no lock: replacing is an atomic rename.
//
// The lock file exists only while someone holds or waits for the lock: the holder removes it before letting
// go, and a waiter that then gets the lock of a file no longer at that name tries again. A lock held by a
// copy that was killed ends with it (the system drops it), so a leftover lock file never blocks anyone.
#pragma once

#include "host/file_error.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

namespace tarvel::host {

// Far longer than any save takes (milliseconds, a second on a slow disk), short enough that a copy stuck
// while holding the lock costs the player a moment, not the program.
inline constexpr std::chrono::milliseconds kLockPatience{5000};

class FileLock {
public:
    // Takes the lock of `file`, waiting at most `patience`. Throws FileError naming `file` when another
    // holder keeps it longer, or when the lock file cannot be made (the reason the file itself could not be
    // written either: no permission, a read-only or full file system). On a file system that has no such
    // locks the file is written unlocked, as before there were locks.
    explicit FileLock(const std::filesystem::path& file, std::chrono::milliseconds patience = kLockPatience);
    // Removes the lock file and lets go.
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // The lock file of `file`.
    static std::filesystem::path lockPathFor(const std::filesystem::path& file);
    // Why a save gave up after waiting `patience` for another copy's lock, in the player's words.
    static std::string heldTooLong(std::chrono::milliseconds patience);

private:
    std::filesystem::path lockPath_;
    // The open lock file (a descriptor, or a Windows handle), or -1 when held without a lock file.
    std::intptr_t handle_ = -1;
};

// Runs `update` (read what the file holds now, merge, write) while holding the lock of `file`. One lock of
// one file at a time in a process: taking the lock of a file whose lock this process already holds waits for
// itself until it gives up.
template <class Update> decltype(auto) withFileLock(const std::filesystem::path& file, Update&& update) {
    FileLock lock(file);
    return std::forward<Update>(update)();
}

} // namespace tarvel::host
