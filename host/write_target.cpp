// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/write_target.hpp"

#include <system_error>

namespace tarvel::host {

namespace {

// As many links as Linux follows in one path before it gives up with ELOOP.
constexpr int kMostLinks = 40;

} // namespace

std::filesystem::path writeTargetOf(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error)) || error)
            return target;
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) return target;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return path;
}

} // namespace tarvel::host
