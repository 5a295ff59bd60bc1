#include "host/game_file.hpp"

#include "host/file_error.hpp"
#include "host/save_file.hpp"
#include "host/whole_file.hpp"

#include <cerrno>
#include <span>
#include <system_error>
#include <vector>

namespace tarvel::host {

std::optional<std::string> readGameFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (!std::filesystem::exists(status)) return std::nullopt;
    // A folder, a pipe or a device would block or never end; a huge file is no game of ours.
    const bool regular = std::filesystem::is_regular_file(status);
    if (!regular || std::filesystem::file_size(path, error) > kMaxGameFileBytes || error) {
        setGameFileAside(path);
        return std::nullopt;
    }
    try {
        const std::optional<std::vector<std::uint8_t>> bytes = readWholeFile(path);
        if (!bytes) return std::nullopt;
        if (bytes->size() > kMaxGameFileBytes) {
            setGameFileAside(path);
            return std::nullopt;
        }
        return std::string(bytes->begin(), bytes->end());
    } catch (const FileError&) {
        setGameFileAside(path);
        return std::nullopt;
    }
}

void writeGameFile(const std::filesystem::path& path, std::string_view text) {
    replaceFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void removeGameFile(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) throw FileError(path, "cannot remove", error.message());
}

void setGameFileAside(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::rename(path, setAsidePath(path), ignored);
}

} // namespace tarvel::host
