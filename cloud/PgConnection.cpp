#include "cloud/PgConnection.h"

#include <libpq-fe.h>

#include "cloud/Store.h"

namespace cloud {
namespace {

std::string errorOf(pg_conn* conn) {
    std::string message = conn ? PQerrorMessage(conn) : "out of memory";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message;
}

void clearResult(pg_result* result) {
    PQclear(result);
}

}  // namespace

PgResult::PgResult(pg_result* result) : result_(result, clearResult) {}

int PgResult::rows() const {
    return PQntuples(result_.get());
}

std::string PgResult::text(int row, int column) const {
    return std::string(PQgetvalue(result_.get(), row, column),
                       static_cast<size_t>(PQgetlength(result_.get(), row, column)));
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
    std::vector<const char*> values;
    std::vector<int> lengths;
    values.reserve(params.size());
    for (const std::string& p : params) {
        values.push_back(p.c_str());
        lengths.push_back(static_cast<int>(p.size()));
    }
    const int count = static_cast<int>(params.size());
    return checked(PQexecPrepared(conn_, prepared(sql, count).c_str(), count, values.data(), lengths.data(),
                                  nullptr, 0));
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
