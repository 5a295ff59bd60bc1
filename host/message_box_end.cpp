// SPDX-License-Identifier: GPL-3.0-or-later
// SDL shows a message box on X11 from a child process of its own, forked from the program and waited for:
// ending that child ends the box, and SDL's call returns as after a dismissal. The child is told from any
// other child (a browser started for a web page) by running the program's own file.
#include "host/message_box_end.hpp"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace tarvel::host {

namespace {

// The parent's process id in /proc/<id>/stat, read after the command name, which may hold anything.
pid_t parentOf(const std::filesystem::path& process) {
    std::ifstream stat(process / "stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t end = line.rfind(')');
    if (end == std::string::npos) return 0;
    char state = 0;
    long parent = 0;
    if (std::sscanf(line.c_str() + end + 1, " %c %ld", &state, &parent) != 2) return 0;
    return static_cast<pid_t>(parent);
}

} // namespace

void endOwnMessageBoxes() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return;
    const pid_t me = ::getpid();
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        if (parentOf(entry.path()) != me) continue;
        std::error_code unreadable;
        if (std::filesystem::read_symlink(entry.path() / "exe", unreadable) != self || unreadable) continue;
        // Killed outright: the child shares the program's signal handlers, which would only ask it to save.
        ::kill(static_cast<pid_t>(std::stol(name)), SIGKILL);
    }
}

} // namespace tarvel::host
