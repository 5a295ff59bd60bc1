// SPDX-License-Identifier: GPL-3.0-or-later
// What the lock is called and what a player is told when it is held too long, the same on every system.
#include "host/file_lock.hpp"
#include "host/messages.hpp"

#include "host/write_target.hpp"

namespace tarvel::host {

std::filesystem::path FileLock::lockPathFor(const std::filesystem::path& file) {
    std::filesystem::path lock = writeTargetOf(file);
    lock += ".lock";
    return lock;
}

std::string FileLock::heldTooLong(std::chrono::milliseconds patience) {
    return message(N_("another copy of the game has kept it locked for {seconds} seconds"),
                   {{"seconds", std::to_string((patience.count() + 999) / 1000)}});
}

} // namespace tarvel::host
