// kelvane-cloud: the cloud-save service the game uploads its save document to.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "cloud/CloudOptions.h"
#include "cloud/CloudServer.h"
#include "cloud/SqliteStore.h"
#include "cloud/StoreFactory.h"

namespace {

// SIGINT and SIGTERM are blocked in every thread and taken by one waiting thread, which stops the
// server from ordinary code rather than from inside a signal handler.
sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

// SQLite's online backup: a consistent copy while services go on writing.
int backUp(cloud::Store& store, const std::string& file) {
    auto* sqlite = dynamic_cast<cloud::SqliteStore*>(&store);
    if (!sqlite) {
        std::cerr << "kelvane-cloud: --backup-to copies SQLite stores; back PostgreSQL up with pg_dump "
                     "(cloud/store-backup does)\n";
        return 2;
    }
    try {
        sqlite->backupTo(file);
    } catch (const std::exception& e) {
        std::cerr << "kelvane-cloud: " << e.what() << "\n";
        return 1;
    }
    std::cout << "kelvane-cloud: backup written to " << file << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    cloud::ParsedOptions parsed =
        cloud::parseCloudOptions(args, [](const char* name) { return std::getenv(name); });
    switch (parsed.action) {
        case cloud::ParsedOptions::Action::Help:
        case cloud::ParsedOptions::Action::Version:
            std::cout << parsed.message;
            return 0;
        case cloud::ParsedOptions::Action::Error:
            std::cerr << "kelvane-cloud: " << parsed.message << "\n";
            return 2;
        case cloud::ParsedOptions::Action::Run:
            break;
    }
    const cloud::CloudOptions& options = parsed.options;

    sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::unique_ptr<cloud::Store> store;
    try {
        store = cloud::openStore(options.store);
    } catch (const std::exception& e) {
        std::cerr << "kelvane-cloud: " << e.what() << "\n";
        return 1;
    }
    if (!options.backupTo.empty()) return backUp(*store, options.backupTo);
    cloud::CloudServer server(*store, options, std::cerr);
    int port = server.bind(options.listen, options.port);
    if (port < 0) {
        std::cerr << "kelvane-cloud: cannot listen on " << cloud::serviceUrl(options.listen, options.port)
                  << "\n";
        return 1;
    }
    std::cout << "kelvane-cloud listening on " << cloud::serviceUrl(options.listen, port)
              << " (store: " << store->kind() << ")" << std::endl;

    std::atomic<bool> finished{false};
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&signals, &signal);
        // A signal may come before the accept loop has started; stop() would then be lost.
        while (!finished && !server.running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        server.stop();
    });
    bool served = server.run();
    finished = true;
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    std::cerr << "kelvane-cloud stopped\n";
    return served ? 0 : 1;
}
