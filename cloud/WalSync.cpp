/*
 * Collects callbacks under mutex_ while one thread takes the whole queue, syncs the log once and
 * hands each callback the result. fileMutex_ guards the descriptor separately, so a direct sync()
 * and the thread's own take turns while queueing goes on.
 */
#include "cloud/WalSync.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cloud/Store.h"

namespace cloud {
namespace {

int openWal(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) throw StoreError("cannot open " + path + ": " + std::strerror(errno));
    return fd;
}

}  // namespace

// thread_ is declared last, so run() starts only after the other members are built.
WalSync::WalSync(const std::string& databasePath)
    : walPath_(databasePath + "-wal"), fd_(openWal(walPath_)), thread_([this] { run(); }) {}

WalSync::~WalSync() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    ::close(fd_);
}

void WalSync::whenDurable(Durable durable) {
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(durable));
    }
    wake_.notify_one();
}

void WalSync::run() {
    std::vector<Durable> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        // Stopping alone does not end the loop: callbacks still queued get their sync and answer
        // first.
        if (waiting_.empty()) return;
        // Callbacks that arrive after this swap wait for the next sync, since this one may have
        // begun before their commit was written.
        batch.swap(waiting_);
        syncing_ = true;
        lock.unlock();
        std::exception_ptr error;
        try {
            sync();
        } catch (...) {
            error = std::current_exception();
        }
        // Called without mutex_, so a callback may call whenDurable() or idle() without deadlock.
        for (Durable& durable : batch) durable(error);
        batch.clear();
        lock.lock();
        syncing_ = false;
    }
}

bool WalSync::idle() {
    std::lock_guard lock(mutex_);
    return !syncing_ && waiting_.empty();
}

void WalSync::sync() {
    // SQLite keeps one WAL file while a connection stays open; should it ever have been replaced,
    // the commits went to the new one.
    std::lock_guard lock(fileMutex_);
    struct stat now{}, held{};
    if (::stat(walPath_.c_str(), &now) != 0) throw StoreError("cannot find " + walPath_ + ": " + std::strerror(errno));
    if (::fstat(fd_, &held) != 0 || held.st_ino != now.st_ino || held.st_dev != now.st_dev) {
        // Opened before the old descriptor is closed, so that a failure here leaves fd_ valid for
        // the next try.
        int fresh = openWal(walPath_);
        ::close(fd_);
        fd_ = fresh;
    }
    if (::fdatasync(fd_) != 0) throw StoreError("cannot sync " + walPath_ + ": " + std::strerror(errno));
}

}  // namespace cloud
