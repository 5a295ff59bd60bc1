// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/file_places.hpp"

#ifdef _WIN32
#include <io.h>
#else
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace tarvel::host {

namespace {

constexpr const char* kFolderName = "tarvel";

// The XDG base directory rule: a variable that is unset, empty or not an absolute path is ignored.
std::optional<std::filesystem::path> absoluteFrom(const std::optional<std::string>& value) {
    if (!value || value->empty()) return std::nullopt;
    std::filesystem::path path(*value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::filesystem::path homeFolder(const SystemQueries& system) {
    if (auto home = absoluteFrom(system.environment("HOME"))) return *home;
    if (system.passwordHome)
        if (auto home = system.passwordHome(); home && home->is_absolute()) return *home;
    throw std::runtime_error("The program folder cannot be written and there is no home folder to keep "
                             "the settings and the scores in. Set HOME, or copy the game to a folder "
                             "you can write.");
}

std::filesystem::path baseFolder(const SystemQueries& system, const char* variable,
                                 const std::filesystem::path& underHome) {
    if (auto folder = absoluteFrom(system.environment(variable))) return *folder;
    return homeFolder(system) / underHome;
}

// Creates `folder` and the missing folders above it, each for this user alone, as the XDG base directory
// rules ask of the folders they name.
void createPrivately(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> missing;
    std::error_code error;
    for (auto p = folder; !p.empty() && !std::filesystem::exists(p, error); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
#ifdef _WIN32
        if (!std::filesystem::create_directory(*it, error)) return;
#else
        if (::mkdir(it->c_str(), 0700) != 0) return;
#endif
    }
}

} // namespace

FilePlaces chooseFilePlaces(const std::filesystem::path& programFolder, const SystemQueries& system) {
    if (system.canWrite(programFolder)) return FilePlaces(programFolder);
    FilePlaces places(baseFolder(system, "XDG_CONFIG_HOME", ".config") / kFolderName,
                      baseFolder(system, "XDG_DATA_HOME", std::filesystem::path(".local") / "share") /
                          kFolderName);
    createPrivately(places.settingsFolder);
    createPrivately(places.saveFolder);
    return places;
}

SystemQueries thisSystem() {
    SystemQueries system;
    system.environment = [](const std::string& name) -> std::optional<std::string> {
        if (const char* value = std::getenv(name.c_str())) return std::string(value);
        return std::nullopt;
    };
    system.passwordHome = []() -> std::optional<std::filesystem::path> {
#ifdef _WIN32
        return std::nullopt;
#else
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
            !found->pw_dir)
            return std::nullopt;
        return std::filesystem::path(found->pw_dir);
#endif
    };
    // access() asks with the real user's rights, which for this program are its rights: it is never
    // set-user-id. It also answers "no" on a read-only file system and for an immutable folder.
    system.canWrite = [](const std::filesystem::path& folder) {
#ifdef _WIN32
        return ::_waccess(folder.c_str(), 2) == 0;
#else
        return ::access(folder.c_str(), W_OK | X_OK) == 0;
#endif
    };
    return system;
}

} // namespace tarvel::host
