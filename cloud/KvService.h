#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "cloud/ApiAnswer.h"
#include "cloud/Clock.h"
#include "cloud/HttpMessage.h"
#include "cloud/Store.h"

namespace cloud {

// The game's two key-value requests, each for the holder of the token with the given digest.
class KvService {
  public:
    KvService(Store& store, Clock clock, Quota quota);

    // POST update: the body {"gameId","key","uid","value"} must match the query, and the value must be
    // a JSON object (a save document), never empty.
    ApiAnswer update(const QueryParams& query, const std::string& tokenHash, const std::string& body);
    // GET query for the holder of the token with this digest: {"value": text}, or null when nothing
    // is stored.
    ApiAnswer query(const QueryParams& query, const std::string& tokenHash);

    struct Upload {
        KvKey key;
        std::string value;
    };

  private:
    ApiAnswer refusalFor(const QueryParams& query, const std::string& tokenHash, const ApiAnswer& refused);

    Store& store_;
    Clock clock_;
    Quota quota_;
};

}  // namespace cloud
