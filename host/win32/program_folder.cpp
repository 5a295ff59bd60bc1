// SPDX-License-Identifier: GPL-3.0-or-later
// The program folder from the running module's own file name, in wide characters so that any folder works.
#include "host/program_folder.hpp"

#include <windows.h>

#include <string>
#include <system_error>

namespace tarvel::host {

std::filesystem::path programFolder() {
    // Paths may be longer than MAX_PATH; a full buffer means the name was cut, so try again with more room.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0)
            throw std::filesystem::filesystem_error(
                "cannot find the program file",
                std::error_code(static_cast<int>(GetLastError()), std::system_category()));
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        if (name.size() >= 32768)
            throw std::filesystem::filesystem_error("the program file's name is too long",
                                                    std::make_error_code(std::errc::filename_too_long));
        name.resize(name.size() * 2);
    }
}

} // namespace tarvel::host
