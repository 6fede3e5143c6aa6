#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace cloud {

// The rows of one PostgreSQL statement, all as text.
class PgResult {
  public:
    explicit PgResult(pg_result* result);
    int rows() const;
    std::string text(int row, int column) const;
    bool isNull(int row, int column) const;

  private:
    std::unique_ptr<pg_result, void (*)(pg_result*)> result_;
};

// One libpq connection. Statements go out with bound parameters only; a failed one throws
// StoreError, and a connection that dropped says so through healthy() so the pool can close it.
class PgConnection {
  public:
    explicit PgConnection(const std::string& conninfo);
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;
    ~PgConnection();

    // Each statement is prepared on its first run on this connection and reused after, so the
    // server parses and plans it once rather than on every request.
    PgResult run(const char* sql, const std::vector<std::string>& params = {});
    // Several statements without parameters, for the schema and transaction control.
    void script(const char* sql);
    bool healthy() const;

  private:
    PgResult checked(pg_result* raw);
    const std::string& prepared(const char* sql, int parameters);

    pg_conn* conn_ = nullptr;
    std::map<const char*, std::string> prepared_;  // statement text (always a constant) to its name
};

}  // namespace cloud
