#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace cloud {

// Database connections shared by the request threads. A thread leases one for the length of a
// call; new ones are opened only when every existing one is leased, so the pool never grows past
// the number of threads that use it at once. A lease marked broken is closed instead of returned.
template <class Connection>
class ConnectionPool {
  public:
    using Opener = std::function<std::unique_ptr<Connection>()>;

    class Lease {
      public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection, bool reused)
            : pool_(&pool), connection_(std::move(connection)), reused_(reused) {}
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (connection_ && !broken_) pool_->giveBack(std::move(connection_));
        }

        Connection& operator*() { return *connection_; }
        Connection* operator->() { return connection_.get(); }
        void markBroken() { broken_ = true; }
        // Whether the connection served earlier calls, and so may have been dropped meanwhile.
        bool reused() const { return reused_; }

      private:
        ConnectionPool* pool_;
        std::unique_ptr<Connection> connection_;
        bool reused_;
        bool broken_ = false;
    };

    explicit ConnectionPool(Opener opener) : opener_(std::move(opener)) {}

    Lease lease() {
        {
            std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                auto connection = std::move(idle_.back());
                idle_.pop_back();
                return Lease(*this, std::move(connection), true);
            }
        }
        // Opened outside the lock: a slow connect must not hold up threads that find an idle one.
        return Lease(*this, opener_(), false);
    }

  private:
    void giveBack(std::unique_ptr<Connection> connection) {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }

    Opener opener_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace cloud
