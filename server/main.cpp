// SPDX-License-Identifier: GPL-3.0-or-later
// tarvel-scores: the score service. Reads its command line, opens the database (bringing its schema up to
// date), answers until SIGTERM or SIGINT, and then lets the requests in hand finish.
#include "server/options.hpp"
#include "server/record_replay.hpp"
#include "server/service.hpp"
#include "server/store.hpp"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <thread>

int main(int argc, char** argv) {
    const scores::ParsedCommandLine parsed =
        scores::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return parsed.exitCode;
    }
    const scores::Options& options = *parsed.options;

    // The stop signals are taken by one thread that waits for them; every other thread leaves them alone.
    // A write past a file size limit or to a closed connection is an error to report, not a reason to die.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);

    std::mutex logMutex;
    auto log = [&](const std::string& line) {
        std::lock_guard lock(logMutex);
        std::fprintf(stderr, "%s\n", line.c_str());
    };

    std::unique_ptr<scores::Store> store;
    try {
        store = std::make_unique<scores::Store>(scores::connectionsTo(options.database),
                                                options.readDatabase.empty()
                                                    ? scores::ConnectionFactory()
                                                    : scores::connectionsTo(options.readDatabase),
                                                scores::connectionsFor(options.threads));
    } catch (const std::exception& error) {
        std::cerr << "tarvel-scores: " << error.what() << "\n";
        return 1;
    }

    scores::ServiceSettings settings;
    settings.publishesPerMinute = options.publishesPerMinute;
    settings.behindProxy = options.behindProxy;
    settings.threads = options.threads;
    scores::Service service(*store, scores::replayRecord, settings, log);
    const int port = service.bind(options.host, options.port);
    if (port < 0) {
        std::cerr << "tarvel-scores: cannot listen on " << options.host << ":" << options.port << "\n";
        return 1;
    }
    log(scores::Service::utcNow() + " listening on " + options.host + ":" + std::to_string(port) +
        ", schema " + std::to_string(scores::Store::schemaVersion()));

    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        log(scores::Service::utcNow() + " stopping on signal " + std::to_string(signal));
        service.stop();
    });
    service.run();
    // run() also ends when the listening socket fails; the waiting thread is then woken by a signal of our
    // own.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    log(scores::Service::utcNow() + " stopped");
    return 0;
}
