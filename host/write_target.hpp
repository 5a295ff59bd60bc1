// SPDX-License-Identifier: GPL-3.0-or-later
// Where writing a file really lands. A file the player has made a symbolic link (to keep the settings in a
// folder of their own, say) is written through the link: the new file replaces the link's target, and the
// link stays a link.
#pragma once

#include <filesystem>

namespace tarvel::host {

// `path` itself, or the end of its chain of symbolic links (relative targets taken from each link's folder),
// whether or not that end exists yet. A chain that loops or runs past the system's own limit of links gives
// `path`: writing then replaces the link, as the system itself would refuse to follow it.
std::filesystem::path writeTargetOf(const std::filesystem::path& path);

} // namespace tarvel::host
