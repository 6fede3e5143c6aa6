#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cloud/Store.h"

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
    pg_result* raw() const;

  private:
    std::unique_ptr<pg_result, void (*)(pg_result*)> result_;
};

// One statement with its bound parameters.
struct PgStatement {
    const char* sql = nullptr;  // always a constant: prepared statements are found by its address
    std::vector<std::string> params;
};

// A batch that PostgreSQL refused as a whole: a statement failed, so none of the batch took effect.
// The connection is still good; the statements may be run again one at a time.
class PgBatchRefused : public StoreError {
  public:
    using StoreError::StoreError;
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
    // The statements in one round trip and one transaction, committed before this returns: their
    // results in order, or PgBatchRefused when one failed (then nothing was written).
    std::vector<PgResult> runBatch(const std::vector<const PgStatement*>& statements);
    // Several statements without parameters, for the schema and transaction control.
    void script(const char* sql);
    bool healthy() const;

  private:
    PgResult checked(pg_result* raw);
    void sendBatch(const std::vector<const PgStatement*>& statements);
    void flushAll();
    std::vector<PgResult> batchResults(std::size_t count);
    const std::string& prepared(const char* sql, int parameters);

    pg_conn* conn_ = nullptr;
    std::map<const char*, std::string> prepared_;  // statement text (always a constant) to its name
};

}  // namespace cloud
