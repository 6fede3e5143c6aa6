#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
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
    // Told the answer to a queued request; when `error` is set the store failed and the answer is 500.
    using Answered = std::function<void(const ApiAnswer& answer, std::exception_ptr error)>;
    // update through the store's queue: `answered` is called once, from the store's thread or from
    // here. False, and nothing called, for a malformed upload: its refusal looks the token up first
    // and belongs to update().
    bool queueUpdate(const QueryParams& query, const std::string& tokenHash, const std::string& body,
                     Answered answered);
    // GET query for the holder of the token with this digest: {"value": text}, or null when nothing
    // is stored.
    ApiAnswer query(const QueryParams& query, const std::string& tokenHash);
    // query through the store's queue, as queueUpdate: false for a malformed query.
    bool queueQuery(const QueryParams& query, const std::string& tokenHash, Answered answered);

    struct Upload {
        KvKey key;
        std::string value;
    };

  private:
    std::variant<Upload, ApiAnswer> check(const QueryParams& query, const std::string& tokenHash,
                                          const std::string& body);
    ApiAnswer answerFor(PutOutcome outcome) const;
    static ApiAnswer answerFor(const KvKey& key, std::optional<OwnedValue> found);
    ApiAnswer refusalFor(const QueryParams& query, const std::string& tokenHash, const ApiAnswer& refused);

    Store& store_;
    Clock clock_;
    Quota quota_;
};

}  // namespace cloud
