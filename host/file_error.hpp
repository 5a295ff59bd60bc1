// SPDX-License-Identifier: GPL-3.0-or-later
// The one error the host's file code throws: it names the file and the reason, so that the message shown to
// the user says which file could not be written and why.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace tarvel::host {

class FileError : public std::runtime_error {
public:
    // `action` says what failed ("cannot write"), `reason` why ("Permission denied").
    FileError(const std::filesystem::path& path, std::string_view action, std::string_view reason);

    // Takes the reason from an errno value.
    static FileError fromErrno(const std::filesystem::path& path, std::string_view action, int errorNumber);

    const std::filesystem::path& path() const noexcept { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace tarvel::host
