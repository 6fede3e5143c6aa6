/*
 * Picks the storage backend from the scheme in front of a URL and throws StoreError for an unknown
 * one.
 */
#include "cloud/StoreFactory.h"

#include "cloud/PostgresStore.h"
#include "cloud/SqliteStore.h"

namespace cloud {

std::unique_ptr<Store> openStore(const std::string& url) {
    const std::string sqlite = "sqlite:";
    const std::string postgres = "postgresql:";
    if (url.rfind(sqlite, 0) == 0) return std::make_unique<SqliteStore>(url.substr(sqlite.size()));
    // Tested before the bare prefix, which would match a URI too: a URI is passed on whole, while
    // "postgresql:dbname=x" becomes "dbname=x".
    if (url.rfind("postgresql://", 0) == 0) return std::make_unique<PostgresStore>(url);
    if (url.rfind(postgres, 0) == 0) return std::make_unique<PostgresStore>(url.substr(postgres.size()));
    throw StoreError("unknown store " + url.substr(0, url.find(':')) +
                     " (use sqlite:PATH or postgresql:CONNINFO)");
}

}  // namespace cloud
