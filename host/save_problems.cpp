// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/save_problems.hpp"

#include <algorithm>
#include <utility>

namespace tarvel::host {

// A file's first failure gives it the next order number, which later failures keep, while the
// message is replaced each time. It is news only when not yet told and not foretold: two failures
// give true, then false, until succeeded erases the entry.
bool SaveProblems::failed(const std::string& file, const std::string& message) {
    auto [problem, fresh] = problems_.try_emplace(file);
    if (fresh) problem->second.order = next_++;
    problem->second.message = message;
    const bool news = !problem->second.told && !foretold_.contains(file);
    problem->second.told = true;
    return news;
}

void SaveProblems::told(const std::string& file, const std::string& message) {
    failed(file, message);
}

void SaveProblems::foretold(const std::string& file) {
    foretold_.insert(file);
}

void SaveProblems::succeeded(const std::string& file) {
    problems_.erase(file);
    foretold_.erase(file);
}

// Orders are unique, since each new entry takes next_ and then raises it, so the sort ranks
// messages by first failure alone.
std::vector<std::string> SaveProblems::unsaved() const {
    std::vector<std::pair<int, std::string>> ordered;
    for (const auto& [file, problem] : problems_)
        ordered.emplace_back(problem.order, problem.message);
    std::sort(ordered.begin(), ordered.end());
    std::vector<std::string> messages;
    for (auto& [order, message] : ordered)
        messages.push_back(std::move(message));
    return messages;
}

} // namespace tarvel::host
