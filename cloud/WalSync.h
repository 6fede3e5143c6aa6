#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cloud {

// Makes commits durable after the fact, on a thread of its own. A commit made with
// synchronous=NORMAL is written to the WAL but not synced, and the write lock is free again at
// once; one sync of the WAL afterwards makes every commit written before it durable. So the next
// group of uploads commits while the last one's sync runs, and one sync serves every group that
// committed meanwhile.
class WalSync {
  public:
    // Told that what was committed before whenDurable() is on disk, or why it may not be.
    using Durable = std::function<void(std::exception_ptr error)>;

    // The database's WAL must exist (the file is in WAL mode and has been written); throws StoreError
    // when it cannot be opened.
    explicit WalSync(const std::string& databasePath);
    // Syncs and answers what is still waiting.
    ~WalSync();
    WalSync(const WalSync&) = delete;
    WalSync& operator=(const WalSync&) = delete;

    // Call after a commit: `durable` is called, on the sync's thread, once that commit is on disk.
    void whenDurable(Durable durable);
    // Whether the sync's thread has nothing to do: then a lone commit is quicker synced by its own
    // thread, without waking another one.
    bool idle();
    // Syncs the WAL that the database uses now, reopening it should it have been replaced; throws
    // StoreError when it cannot.
    void sync();

  private:
    void run();

    std::string walPath_;
    std::mutex fileMutex_;
    int fd_ = -1;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Durable> waiting_;
    bool syncing_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace cloud
