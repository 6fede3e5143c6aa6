#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <variant>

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
    // Told the answer to an update; when `error` is set the store failed and there is no answer.
    using Updated = std::function<void(const ApiAnswer& answer, std::exception_ptr error)>;
    // update through the store's queue: `updated` is called once, from the store's writer or from here.
    void queueUpdate(const QueryParams& query, const std::string& tokenHash, const std::string& body,
                     Updated updated);
    // GET query for the holder of the token with this digest: {"value": text}, or null when nothing
    // is stored.
    ApiAnswer query(const QueryParams& query, const std::string& tokenHash);

    struct Upload {
        KvKey key;
        std::string value;
    };

  private:
    std::variant<Upload, ApiAnswer> check(const QueryParams& query, const std::string& tokenHash,
                                          const std::string& body);
    ApiAnswer answerFor(PutOutcome outcome) const;
    ApiAnswer refusalFor(const QueryParams& query, const std::string& tokenHash, const ApiAnswer& refused);

    Store& store_;
    Clock clock_;
    Quota quota_;
};

}  // namespace cloud
