#include "cloud/WalCheckpointer.h"

#include <chrono>

#include "cloud/SqliteConnection.h"

namespace cloud {
namespace {

// Often enough that the log stays a few megabytes under a steady stream of uploads.
constexpr std::chrono::milliseconds kRound{100};

}  // namespace

WalCheckpointer::WalCheckpointer(const std::string& path)
    : db_(std::make_unique<SqliteConnection>(path)), thread_([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WalCheckpointer::run() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, kRound, [this] { return stopping_; })) {
        lock.unlock();
        try {
            db_->exec("PRAGMA wal_checkpoint(PASSIVE)");
        } catch (const std::exception&) {
            // A failed round leaves the frames in the log, where they are just as safe; the next
            // round tries again.
        }
        lock.lock();
    }
}

}  // namespace cloud
