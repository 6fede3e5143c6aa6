#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace cloud {

// One SQLite connection with its prepared statements kept for reuse. Not shared between threads
// at the same time: the pool hands it to one request thread after another.
class SqliteConnection {
  public:
    // A prepared statement borrowed from the connection's cache; it is reset on destruction.
    class Statement {
      public:
        Statement(SqliteConnection& connection, sqlite3_stmt* statement);
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        ~Statement();

        Statement& bind(int index, std::string_view text);
        Statement& bind(int index, std::int64_t number);
        // True while a row is available.
        bool step();
        // Runs a statement that returns no rows.
        void run();
        std::string text(int column) const;
        std::int64_t integer(int column) const;
        bool isNull(int column) const;

      private:
        void check(int rc, const char* what) const;

        SqliteConnection& connection_;
        sqlite3_stmt* statement_;
    };

    // A write transaction, rolled back unless committed. IMMEDIATE takes the write lock at once,
    // so two writers wait for each other in the busy timeout instead of failing midway.
    class Transaction {
      public:
        explicit Transaction(SqliteConnection& connection);
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction();
        void commit();

      private:
        SqliteConnection& connection_;
        bool done_ = false;
    };

    explicit SqliteConnection(const std::string& path);
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection();

    void exec(const char* sql);
    // A consistent copy of the whole database in a new file, taken while writers go on.
    void backupTo(const std::string& path);
    Statement prepare(const char* sql);
    std::string lastError() const;
    // Rows inserted, updated or deleted by this connection since it opened.
    std::int64_t totalChanges() const;

  private:
    sqlite3* db_ = nullptr;
    std::map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace cloud
