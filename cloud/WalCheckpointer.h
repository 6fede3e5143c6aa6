#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace cloud {

class SqliteConnection;

// Copies a SQLite WAL back into the database file on a thread of its own. Left to SQLite, the commit
// that crosses the log's size limit runs the checkpoint itself, two more syncs and megabytes of writes
// while every upload in its group, and every one queued behind it, waits. A passive checkpoint
// never blocks a writer, and a round with nothing new to copy costs no sync; the connections that
// use the file turn their own off.
class WalCheckpointer {
  public:
    // Opens its own connection to the file; throws StoreError when it cannot.
    explicit WalCheckpointer(const std::string& path);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  private:
    void run();

    std::unique_ptr<SqliteConnection> db_;

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace cloud
