// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/program_folder.hpp"

namespace tarvel::host {

std::filesystem::path programFolder() {
    // /proc/self/exe links to the running program's file on Linux; the folder is that file's
    // parent.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

} // namespace tarvel::host
