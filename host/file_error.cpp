// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the messages of FileError.
#include "host/file_error.hpp"
#include "host/messages.hpp"

#include <cstring>
#include <string>

namespace tarvel::host {

namespace {

std::string describe(const std::filesystem::path& path, std::string_view action, std::string_view reason) {
    // Every action is one of a few texts marked where they are thrown (FileError's second argument).
    std::string message = host::message(std::string(action).c_str());
    message += " \"";
    // UTF-8 on every system: a wide Windows path may hold characters that no narrow code page has.
    const std::u8string name = path.u8string();
    message.append(reinterpret_cast<const char*>(name.data()), name.size());
    message += "\": ";
    message += reason;
    return message;
}

} // namespace

FileError::FileError(const std::filesystem::path& path, std::string_view action, std::string_view reason)
    : std::runtime_error(describe(path, action, reason)), path_(path) {}

FileError FileError::fromErrno(const std::filesystem::path& path, std::string_view action, int errorNumber) {
    return FileError(path, action, std::strerror(errorNumber));
}

} // namespace tarvel::host
