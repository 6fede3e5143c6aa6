#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "cloud/ApiAnswer.h"
#include "cloud/Clock.h"
#include "cloud/Store.h"

namespace cloud {

using QueryParams = std::multimap<std::string, std::string>;

// The game's two key-value requests, for a caller whose token has already been checked.
class KvService {
  public:
    KvService(Store& store, Clock clock);

    // POST update: the body {"gameId","key","uid","value"} must match the query.
    ApiAnswer update(const QueryParams& query, std::int64_t caller, const std::string& body);
    // GET query: {"value": text}, or null when nothing is stored.
    ApiAnswer query(const QueryParams& query, std::int64_t caller);

  private:
    Store& store_;
    Clock clock_;
};

}  // namespace cloud
