// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/service.hpp"

#include "server/pages.hpp"
#include "server/publishing.hpp"

#include "rules/score_message.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <deque>
#include <limits>
#include <mutex>
#include <thread>

namespace scores {

namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";
constexpr const char* kJson = "application/json";

// The connections a service takes: `workers` answered at once, `waiting` more accepted and queued; beyond
// that the accepting thread waits, and the system's listen queue holds (and then refuses) the rest.
class BoundedQueue : public httplib::TaskQueue {
public:
    BoundedQueue(int workers, std::size_t waiting) : most_(waiting) {
        for (int i = 0; i < workers; ++i)
            threads_.emplace_back([this] { work(); });
    }
    void enqueue(std::function<void()> task) override {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] { return jobs_.size() < most_ || stopping_; });
        jobs_.push_back(std::move(task));
        ready_.notify_one();
    }
    void shutdown() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        ready_.notify_all();
        room_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

private:
    void work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return !jobs_.empty() || stopping_; });
                // Jobs already accepted are finished even when stopping.
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                room_.notify_one();
            }
            job();
        }
    }

    std::size_t most_;
    std::mutex mutex_;
    std::condition_variable ready_, room_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

thread_local std::chrono::steady_clock::time_point requestStart;
thread_local std::string requestNote;

std::optional<std::string_view> parameter(const httplib::Request& request, std::string_view name) {
    const std::string key(name);
    if (!request.has_param(key.c_str())) return std::nullopt;
    auto found = request.params.find(key);
    return std::string_view(found->second);
}

bool isDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    const int month = std::stoi(text.substr(5, 2)), day = std::stoi(text.substr(8, 2));
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// A score as a JSON number where it fits in 64 bits (what JSON readers commonly hold whole), else null; its
// decimal digits always stand beside it, however long.
nlohmann::json scoreJson(const rules::Score& score) {
    if (score > std::numeric_limits<std::uint64_t>::max()) return nullptr;
    return score.convert_to<std::uint64_t>();
}

nlohmann::json standingsJson(const std::vector<Standing>& rows) {
    nlohmann::json out = nlohmann::json::array();
    for (const Standing& row : rows)
        out.push_back({{"name", row.name},
                       {"score", scoreJson(row.score)},
                       {"digits", rules::scoreText(row.score)},
                       {"published", row.published}});
    return out;
}

nlohmann::json tablesJson(const std::array<std::vector<Standing>, rules::kScoreTables>& tables) {
    nlohmann::json out = nlohmann::json::array();
    for (int t = 1; t <= rules::kScoreTables; ++t)
        out.push_back({{"table", t},
                       {"title", tableTitle(t)},
                       {"rows", standingsJson(tables[static_cast<std::size_t>(t - 1)])}});
    return out;
}

std::array<std::vector<Standing>, rules::kScoreTables> bestOfEach(Store& store,
                                                                  const std::optional<std::string>& day) {
    std::array<std::vector<Standing>, rules::kScoreTables> out;
    for (int t = 1; t <= rules::kScoreTables; ++t)
        out[static_cast<std::size_t>(t - 1)] = store.best(t, day, kRowsShown);
    return out;
}

} // namespace

struct Service::Tables {
    TablesView view;
    std::string page, json;
    std::uint64_t generation = 0;
    std::chrono::steady_clock::time_point read;
};

std::shared_ptr<const Service::Tables> Service::tables() {
    const std::string day = now_().substr(0, 10);
    // Taken before reading: a publish kept while the tables are read makes the next request read again.
    const std::uint64_t generation = store_.generation();
    const auto now = std::chrono::steady_clock::now();
    {
        std::lock_guard lock(tablesMutex_);
        if (tables_ && tables_->generation == generation && tables_->view.day == day &&
            now - tables_->read < std::chrono::seconds(1))
            return tables_;
    }
    // Read without the lock: requests that find the tables out of date at once each read them, rather than
    // wait in turn.
    auto fresh = std::make_shared<Tables>();
    fresh->generation = generation;
    fresh->read = now;
    fresh->view.day = day;
    fresh->view.world = bestOfEach(store_, std::nullopt);
    fresh->view.daily = bestOfEach(store_, day);
    fresh->page = tablesPage(fresh->view);
    fresh->json = nlohmann::json{{"world", tablesJson(fresh->view.world)},
                                 {"daily", {{"day", day}, {"tables", tablesJson(fresh->view.daily)}}}}
                      .dump();
    std::lock_guard lock(tablesMutex_);
    if (!tables_ || tables_->read <= fresh->read) tables_ = fresh;
    return fresh;
}

std::string Service::utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

Service::Service(Store& store, Replayer replay, ServiceSettings settings, Log log, Clock now)
    : store_(store), replay_(std::move(replay)), settings_(settings), log_(std::move(log)),
      now_(now ? std::move(now) : Clock(&Service::utcNow)),
      limit_(settings.publishesPerMinute, settings.burst), server_(std::make_unique<httplib::Server>()) {
    const int threads = settings_.threads;
    server_->new_task_queue = [threads] {
        return new BoundedQueue(threads, static_cast<std::size_t>(threads) * 4);
    };
    // Time per request: a client that sends or reads slowly is dropped after a few seconds.
    server_->set_read_timeout(5, 0);
    server_->set_write_timeout(5, 0);
    server_->set_keep_alive_timeout(5);
    server_->set_keep_alive_max_count(100);
    // Answers are small and sent whole: waiting to fill a packet would only add the peer's delayed ACK.
    server_->set_tcp_nodelay(true);
    server_->set_payload_max_length(1024); // GET only: no request needs a body
    routes();
}

Service::~Service() = default;

int Service::bind(const std::string& host, int port) {
    // httplib makes the listening socket with a queue of 5 connections not yet accepted: when more clients
    // connect at once, the system drops the rest and their connections wait a second to try again. Calling
    // listen() again on the socket lengthens the queue. The socket is also made without SO_REUSEPORT (which
    // httplib sets), so that a second service started on the same port fails instead of taking half of the
    // first one's connections.
    // The callback stays with the server: it keeps the socket in a place that outlives this call.
    auto listening = std::make_shared<int>(-1);
    server_->set_socket_options([listening](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        *listening = socket;
    });
    const int bound =
        port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
    if (bound >= 0 && *listening >= 0) ::listen(*listening, SOMAXCONN);
    return bound;
}

void Service::run() {
    server_->listen_after_bind();
}

void Service::stop() {
    server_->stop();
}

void Service::routes() {
    auto& s = *server_;

    s.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        requestNote.clear();
        return httplib::Server::HandlerResponse::Unhandled;
    });

    // One line per request: no query (it carries the name) and nothing from the record.
    s.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        const auto took =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - requestStart);
        char ms[32];
        std::snprintf(ms, sizeof ms, "%.1f", took.count());
        std::string line = now_() + " " + request.remote_addr + " " + request.method + " " + request.path +
                           " " + std::to_string(response.status) + " " + ms + "ms";
        if (!requestNote.empty()) line += " " + requestNote;
        log_(line);
    });

    auto unavailable = [](httplib::Response& response, const StorageError& error) {
        requestNote = std::string("database: ") + error.what();
        response.status = 503;
        response.set_header("Retry-After", "30");
        response.set_content(
            messagePage("Service unavailable",
                        "The score service cannot reach its database just now. Your score is "
                        "not lost: publish it again later from the game's top-ten screen."),
            kHtml);
    };

    s.Get(std::string(rules::score::kPublishPath), [this, unavailable](const httplib::Request& request,
                                                                       httplib::Response& response) {
        std::string address = request.remote_addr;
        if (settings_.behindProxy && request.has_header("X-Forwarded-For")) {
            const std::string forwarded = request.get_header_value("X-Forwarded-For");
            const std::size_t comma = forwarded.rfind(',');
            address = forwarded.substr(comma == std::string::npos ? 0 : comma + 1);
            while (!address.empty() && address.front() == ' ')
                address.erase(0, 1);
        }
        if (!limit_.allow(address)) {
            response.status = 429;
            response.set_header("Retry-After", "60");
            response.set_content(messagePage("Too many scores at once",
                                             "This address has published many scores in a short time. Wait a "
                                             "minute and publish again."),
                                 kHtml);
            return;
        }
        try {
            const PublishOutcome outcome =
                publish(store_, replay_, parameter(request, rules::score::kMessageKey),
                        parameter(request, rules::score::kRecordKey), now_());
            response.status = outcome.status;
            response.set_content(publishPage(outcome), kHtml);
            requestNote = kindName(outcome.kind);
        } catch (const StorageError& error) {
            unavailable(response, error);
        }
    });

    auto page = [this, unavailable](const httplib::Request&, httplib::Response& response) {
        try {
            response.set_content(tables()->page, kHtml);
        } catch (const StorageError& error) {
            unavailable(response, error);
        }
    };
    s.Get("/", page);
    s.Get("/games.html", page);

    s.Get("/api/tables", [this](const httplib::Request&, httplib::Response& response) {
        try {
            response.set_content(tables()->json, kJson);
        } catch (const StorageError& error) {
            requestNote = std::string("database: ") + error.what();
            response.status = 503;
            response.set_content(nlohmann::json{{"error", "database unavailable"}}.dump(), kJson);
        }
    });

    s.Get(R"(/api/daily/([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string day = request.matches[1];
        if (!isDate(day)) {
            response.status = 400;
            response.set_content(nlohmann::json{{"error", "the day is written YYYY-MM-DD"}}.dump(), kJson);
            return;
        }
        try {
            response.set_content(
                nlohmann::json{{"day", day}, {"tables", tablesJson(bestOfEach(store_, day))}}.dump(), kJson);
        } catch (const StorageError& error) {
            requestNote = std::string("database: ") + error.what();
            response.status = 503;
            response.set_content(nlohmann::json{{"error", "database unavailable"}}.dump(), kJson);
        }
    });

    s.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty()) return;
        if (response.status == 404)
            response.set_content(messagePage("Not here", "This service has no such page."), kHtml);
        else
            response.set_content(messagePage("Request refused", "The request is not one this service reads."),
                                 kHtml);
    });

    s.set_exception_handler([](const httplib::Request&, httplib::Response& response,
                               std::exception_ptr error) {
        try {
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
            requestNote = std::string("fault: ") + e.what();
        } catch (...) {
            requestNote = "fault";
        }
        response.status = 500;
        response.set_content(messagePage("Fault", "The service met a fault; it goes on answering."), kHtml);
    });
}

} // namespace scores
