// SPDX-License-Identifier: GPL-3.0-or-later
// The HTTP side of the score service: the publish address, the tables pages and their JSON, one log line
// per request, and a stop that lets the requests in hand finish.
#pragma once

#include "server/rate_limit.hpp"
#include "server/replay_check.hpp"
#include "server/store.hpp"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class Server;
}

namespace scores {

struct ServiceSettings {
    int publishesPerMinute = 30;
    int burst = 10;
    bool behindProxy = false;
    int threads = 64; // connections served at once
};

class Service {
public:
    using Log = std::function<void(const std::string& line)>;
    // `now` gives the UTC time as "YYYY-MM-DD HH:MM:SS" (tests set the day).
    using Clock = std::function<std::string()>;

    Service(Store& store, Replayer replay, ServiceSettings settings, Log log, Clock now = {});
    ~Service();

    // Binds to `host`:`port` (0: any free port); the port bound, or -1.
    int bind(const std::string& host, int port);
    // Answers until stop(); returns when the requests in hand are done.
    void run();
    // May be called from any thread, also before run().
    void stop();

    // The UTC time now, as the pages write it.
    static std::string utcNow();

private:
    struct Tables;
    void routes();
    // Today's tables as read lately, read again when a publish through this service changed them, when the
    // day changed, or when they are older than a second (another service on the same database, or the
    // replica the pages are read from, may have more).
    std::shared_ptr<const Tables> tables();

    Store& store_;
    Replayer replay_;
    ServiceSettings settings_;
    Log log_;
    Clock now_;
    RateLimit limit_;
    std::unique_ptr<httplib::Server> server_;
    std::mutex tablesMutex_;
    std::shared_ptr<const Tables> tables_;
};

} // namespace scores
