// SPDX-License-Identifier: GPL-3.0-or-later
// A score service answering on a free port of 127.0.0.1, on a database of the test's choosing, with its log
// lines kept for the test to read.
#pragma once

#include "server/record_replay.hpp"
#include "server/service.hpp"
#include "server/store.hpp"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace scores::testing {

class RunningService {
public:
    // Without a rate limit unless `settings` asks for one.
    RunningService(
        const std::string& database, ServiceSettings settings = unlimited(),
        Service::Clock now = [] { return std::string("2026-12-17 12:00:00"); },
        Replayer replay = replayRecord)
        : store_(connectionsTo(database), ConnectionFactory(), 4), service_(
                                                                       store_, std::move(replay), settings,
                                                                       [this](const std::string& line) {
                                                                           std::lock_guard lock(mutex_);
                                                                           log_.push_back(line);
                                                                           logged_.notify_all();
                                                                       },
                                                                       std::move(now)) {
        port_ = service_.bind("127.0.0.1", 0);
        thread_ = std::thread([this] { service_.run(); });
    }
    ~RunningService() {
        service_.stop();
        thread_.join();
    }

    struct Answer {
        int status = 0;
        std::string body;
        std::string type;
    };
    Answer get(const std::string& target) {
        httplib::Client client("127.0.0.1", port_);
        auto result = client.Get(target);
        if (!result) return {};
        return {result->status, result->body, result->get_header_value("Content-Type")};
    }

    static ServiceSettings unlimited() {
        ServiceSettings settings;
        settings.publishesPerMinute = 0;
        return settings;
    }

    // The log once it holds `lines` lines: a request's line is written after its answer has gone out.
    std::vector<std::string> log(std::size_t lines) {
        std::unique_lock lock(mutex_);
        logged_.wait(lock, [&] { return log_.size() >= lines; });
        return log_;
    }
    Store& store() { return store_; }
    int port() const { return port_; }

private:
    Store store_;
    std::mutex mutex_;
    std::vector<std::string> log_;
    std::condition_variable logged_;
    Service service_;
    int port_ = -1;
    std::thread thread_;
};

} // namespace scores::testing
