#include "cloud/PgConnection.h"

#include <libpq-fe.h>
#include <poll.h>

#include "cloud/Store.h"

namespace cloud {
namespace {

std::string resultError(const PgResult& result) {
    std::string message = PQresultErrorMessage(result.raw());
    while (!message.empty() && message.back() == '\n') message.pop_back();
    return message;
}

std::string errorOf(pg_conn* conn) {
    std::string message = conn ? PQerrorMessage(conn) : "out of memory";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message;
}

void clearResult(pg_result* result) {
    PQclear(result);
}

// libpq's view of a statement's parameters: pointers into the strings, which must outlive it.
struct BoundParams {
    explicit BoundParams(const std::vector<std::string>& params) {
        values.reserve(params.size());
        lengths.reserve(params.size());
        for (const std::string& p : params) {
            values.push_back(p.c_str());
            lengths.push_back(static_cast<int>(p.size()));
        }
    }
    int count() const { return static_cast<int>(values.size()); }

    std::vector<const char*> values;
    std::vector<int> lengths;
};

}  // namespace

PgResult::PgResult(pg_result* result) : result_(result, clearResult) {}

int PgResult::rows() const {
    return PQntuples(result_.get());
}

std::string PgResult::text(int row, int column) const {
    return std::string(PQgetvalue(result_.get(), row, column),
                       static_cast<size_t>(PQgetlength(result_.get(), row, column)));
}

pg_result* PgResult::raw() const {
    return result_.get();
}

bool PgResult::isNull(int row, int column) const {
    return PQgetisnull(result_.get(), row, column) != 0;
}

PgConnection::PgConnection(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str())) {
    if (PQstatus(conn_) != CONNECTION_OK) {
        std::string message = errorOf(conn_);
        PQfinish(conn_);
        conn_ = nullptr;
        throw StoreError("postgresql: " + message);
    }
    // Notices (such as "relation already exists, skipping") would otherwise go to stderr.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
}

PgConnection::~PgConnection() {
    PQfinish(conn_);
}

PgResult PgConnection::run(const char* sql, const std::vector<std::string>& params) {
    BoundParams bound(params);
    return checked(PQexecPrepared(conn_, prepared(sql, bound.count()).c_str(), bound.count(),
                                  bound.values.data(), bound.lengths.data(), nullptr, 0));
}

// Pipeline mode: every statement goes out before any answer is read, and statements before one
// sync point run as one implicit transaction that commits at it, so the batch costs one round trip
// and, for writes, one WAL flush.
std::vector<PgResult> PgConnection::runBatch(const std::vector<const PgStatement*>& statements) {
    // Statements are prepared before the pipeline starts, where a failure is simple to report.
    for (const PgStatement* statement : statements)
        prepared(statement->sql, static_cast<int>(statement->params.size()));
    if (PQenterPipelineMode(conn_) != 1 || PQsetnonblocking(conn_, 1) != 0)
        throw StoreError("postgresql: " + errorOf(conn_));
    std::vector<PgResult> results;
    try {
        sendBatch(statements);
        flushAll();
        results = batchResults(statements.size());
    } catch (...) {
        PQsetnonblocking(conn_, 0);
        PQexitPipelineMode(conn_);
        throw;
    }
    PQsetnonblocking(conn_, 0);
    if (PQexitPipelineMode(conn_) != 1) throw StoreError("postgresql: " + errorOf(conn_));
    return results;
}

void PgConnection::sendBatch(const std::vector<const PgStatement*>& statements) {
    for (const PgStatement* statement : statements) {
        BoundParams bound(statement->params);
        const std::string& name = prepared_.at(statement->sql);
        if (PQsendQueryPrepared(conn_, name.c_str(), bound.count(), bound.values.data(), bound.lengths.data(),
                                nullptr, 0) != 1)
            throw StoreError("postgresql: " + errorOf(conn_));
    }
    if (PQpipelineSync(conn_) != 1) throw StoreError("postgresql: " + errorOf(conn_));
}

// A non-blocking flush that keeps reading: a server busy writing answers into a full socket would
// otherwise never read the rest of a large batch.
void PgConnection::flushAll() {
    for (;;) {
        const int left = PQflush(conn_);
        if (left == 0) return;
        if (left < 0) throw StoreError("postgresql: " + errorOf(conn_));
        pollfd ready{PQsocket(conn_), POLLIN | POLLOUT, 0};
        if (poll(&ready, 1, -1) < 0) continue;
        if ((ready.revents & POLLIN) && PQconsumeInput(conn_) != 1)
            throw StoreError("postgresql: " + errorOf(conn_));
    }
}

// Reads every answer up to the sync point, even after a failure, so the connection is left idle.
std::vector<PgResult> PgConnection::batchResults(std::size_t count) {
    std::vector<PgResult> results;
    results.reserve(count);
    std::string failure;
    for (std::size_t i = 0; i < count; ++i) {
        PgResult result(PQgetResult(conn_));
        if (!result.raw() || !healthy()) throw StoreError("postgresql: " + errorOf(conn_));
        const ExecStatusType status = PQresultStatus(result.raw());
        if (failure.empty() && status == PGRES_FATAL_ERROR) failure = resultError(result);
        results.push_back(std::move(result));
        // Each statement's answer ends with a null result.
        while (pg_result* extra = PQgetResult(conn_)) PQclear(extra);
    }
    // The commit happens at the sync point; an error there comes before its answer.
    for (;;) {
        PgResult sync(PQgetResult(conn_));
        if (!sync.raw() || !healthy()) throw StoreError("postgresql: " + errorOf(conn_));
        if (PQresultStatus(sync.raw()) == PGRES_PIPELINE_SYNC) break;
        if (failure.empty()) failure = resultError(sync);
    }
    if (!failure.empty()) throw PgBatchRefused("postgresql: " + failure);
    return results;
}

const std::string& PgConnection::prepared(const char* sql, int parameters) {
    auto found = prepared_.find(sql);
    if (found != prepared_.end()) return found->second;
    std::string name = std::to_string(prepared_.size());
    name.insert(0, 1, 'k');
    checked(PQprepare(conn_, name.c_str(), sql, parameters, nullptr));
    return prepared_.emplace(sql, std::move(name)).first->second;
}

void PgConnection::script(const char* sql) {
    checked(PQexec(conn_, sql));
}

PgResult PgConnection::checked(pg_result* raw) {
    PgResult result(raw);
    ExecStatusType status = PQresultStatus(raw);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        std::string message = raw ? PQresultErrorMessage(raw) : errorOf(conn_);
        while (!message.empty() && message.back() == '\n') message.pop_back();
        throw StoreError("postgresql: " + message);
    }
    return result;
}

bool PgConnection::healthy() const {
    return PQstatus(conn_) == CONNECTION_OK;
}

}  // namespace cloud
