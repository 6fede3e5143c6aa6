#include "cloud/KvService.h"

#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <variant>

#include "cloud/Validation.h"

namespace cloud {
namespace {

constexpr size_t kMaxName = 64;

std::optional<std::string> single(const QueryParams& query, const std::string& name) {
    if (query.count(name) != 1) return std::nullopt;
    return query.find(name)->second;
}

ApiAnswer notYours() {
    return ApiAnswer::error(403, "this token belongs to another uid");
}

ApiAnswer notLoggedIn() {
    return ApiAnswer::error(401, "not logged in");
}

// The (gameId, uid, key) of a request's query, or the answer that refuses it.
std::variant<KvKey, ApiAnswer> readKey(const QueryParams& query) {
    auto gameId = single(query, "gameId");
    auto key = single(query, "key");
    auto uidText = single(query, "uid");
    if (!gameId || !isPlainName(*gameId, 1, kMaxName)) {
        return ApiAnswer::error(400, "gameId must be 1 to 64 characters of A-Z a-z 0-9 . _ -");
    }
    if (!key || !isPlainName(*key, 1, kMaxName)) {
        return ApiAnswer::error(400, "key must be 1 to 64 characters of A-Z a-z 0-9 . _ -");
    }
    auto uid = uidText ? parseUid(*uidText) : std::nullopt;
    if (!uid) return ApiAnswer::error(400, "uid must be a positive integer");
    return KvKey{*gameId, *uid, *key};
}

// RapidJSON rather than nlohmann: an upload's body and its document are each read once, and this
// parse was the largest share of an upload's processor time. Iterative: a client's nesting depth
// must not decide how deep the stack goes.
constexpr unsigned kStrict = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag;
// Text of plain ASCII is valid UTF-8 already, and checking each character as it is read was most of
// the parse; escapes that RapidJSON decodes always come out as valid UTF-8.
constexpr unsigned kAscii = rapidjson::kParseIterativeFlag;

bool isAscii(std::string_view text) {
    std::uint64_t seen = 0;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        seen |= word;
    }
    for (; i < text.size(); ++i) seen |= static_cast<unsigned char>(text[i]);
    return (seen & 0x8080808080808080ull) == 0;
}

std::string_view stringOf(const rapidjson::Value& value) {
    return {value.GetString(), value.GetStringLength()};
}

bool sameString(const rapidjson::Value& body, const char* member, const std::string& expected) {
    auto it = body.FindMember(member);
    return it != body.MemberEnd() && it->value.IsString() && stringOf(it->value) == expected;
}

bool sameInteger(const rapidjson::Value& body, const char* member, std::int64_t expected) {
    auto it = body.FindMember(member);
    return it != body.MemberEnd() && it->value.IsInt64() && it->value.GetInt64() == expected;
}

// Checks the text without building it: a document is only stored, never looked into.
bool isJsonObject(std::string_view text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || text[first] != '{') return false;
    rapidjson::MemoryStream stream(text.data(), text.size());
    rapidjson::BaseReaderHandler<> ignore;
    rapidjson::Reader reader;
    if (isAscii(text)) return !reader.Parse<kAscii>(stream, ignore).IsError();
    return !reader.Parse<kStrict>(stream, ignore).IsError();
}

// A well-formed upload: the key of its query and the document of its body, which must agree.
std::variant<KvService::Upload, ApiAnswer> readUpload(const QueryParams& query, const std::string& body) {
    auto key = readKey(query);
    if (auto* refused = std::get_if<ApiAnswer>(&key)) return *refused;
    const KvKey& where = std::get<KvKey>(key);
    // An upload's body fits these, so parsing it takes nothing from the heap; a bigger one goes on there.
    char values[16 * 1024];
    char parse[2 * 1024];
    rapidjson::MemoryPoolAllocator<> valueAllocator(values, sizeof values);
    rapidjson::MemoryPoolAllocator<> parseAllocator(parse, sizeof parse);
    using PoolDocument =
        rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<>, rapidjson::MemoryPoolAllocator<>>;
    PoolDocument j(&valueAllocator, sizeof parse, &parseAllocator);
    if (isAscii(body)) {
        j.Parse<kAscii>(body.data(), body.size());
    } else {
        j.Parse<kStrict>(body.data(), body.size());
    }
    if (j.HasParseError() || !j.IsObject()) return ApiAnswer::error(400, "the body must be a JSON object");
    if (!sameString(j, "gameId", where.gameId) || !sameString(j, "key", where.key) ||
        !sameInteger(j, "uid", where.uid)) {
        return ApiAnswer::error(400, "the body's gameId, key and uid must match the query");
    }
    const rapidjson::Value& document = j;  // a const iterator: clang finds the mutable one's == ambiguous
    auto value = document.FindMember("value");
    if (value == document.MemberEnd() || !value->value.IsString()) return ApiAnswer::error(400, "value must be a string");
    const std::string_view text = stringOf(value->value);
    // JSON can carry U+0000 but PostgreSQL text cannot, and a save document never holds one.
    if (text.find('\0') != std::string::npos) return ApiAnswer::error(400, "value must not contain U+0000");
    // An empty or broken document would be handed back to the game as the player's save.
    if (!isJsonObject(text)) return ApiAnswer::error(400, "value must be the text of a JSON object");
    return KvService::Upload{where, std::string(text)};
}

}  // namespace

KvService::KvService(Store& store, Clock clock, Quota quota)
    : store_(store), clock_(std::move(clock)), quota_(quota) {}

ApiAnswer KvService::update(const QueryParams& query, const std::string& tokenHash, const std::string& body) {
    auto upload = check(query, tokenHash, body);
    if (auto* refused = std::get_if<ApiAnswer>(&upload)) return *refused;
    const Upload& checked = std::get<Upload>(upload);
    return answerFor(store_.putValue(tokenHash, checked.key, checked.value, clock_(), quota_));
}

bool KvService::queueUpdate(const QueryParams& query, const std::string& tokenHash, const std::string& body,
                            Answered answered) {
    auto upload = readUpload(query, body);
    if (std::holds_alternative<ApiAnswer>(upload)) return false;
    Upload& checked = std::get<Upload>(upload);
    store_.queuePut(tokenHash, checked.key, std::move(checked.value), clock_(), quota_,
                    [this, answered = std::move(answered)](PutOutcome outcome, std::exception_ptr error) {
                        if (error) return answered(ApiAnswer::error(500, "the service failed"), error);
                        answered(answerFor(outcome), nullptr);
                    });
    return true;
}

std::variant<KvService::Upload, ApiAnswer> KvService::check(const QueryParams& query, const std::string& tokenHash,
                                                             const std::string& body) {
    auto upload = readUpload(query, body);
    if (auto* refused = std::get_if<ApiAnswer>(&upload)) return refusalFor(query, tokenHash, *refused);
    return upload;
}

ApiAnswer KvService::answerFor(PutOutcome outcome) const {
    switch (outcome) {
        case PutOutcome::Stored:
            return ApiAnswer::ok();
        case PutOutcome::NotLoggedIn:
            return notLoggedIn();
        case PutOutcome::NotYours:
            return notYours();
        case PutOutcome::OverQuota:
            break;
    }
    return ApiAnswer::error(507, "this account's storage is full: at most " + std::to_string(quota_.maxDocuments) +
                                     " documents and " + std::to_string(quota_.maxBytes) + " bytes");
}

// The body is read before the token is looked up, so a good upload costs one statement. A bad one
// is answered as if the token came first: a stranger hears 401, and another account's uid 403,
// before anything about the body.
ApiAnswer KvService::refusalFor(const QueryParams& query, const std::string& tokenHash, const ApiAnswer& refused) {
    auto owner = store_.tokenOwner(tokenHash, clock_());
    if (!owner) return notLoggedIn();
    auto key = readKey(query);
    if (auto* badQuery = std::get_if<ApiAnswer>(&key)) return *badQuery;
    if (std::get<KvKey>(key).uid != *owner) return notYours();
    return refused;
}

ApiAnswer KvService::query(const QueryParams& query, const std::string& tokenHash) {
    auto key = readKey(query);
    if (auto* refused = std::get_if<ApiAnswer>(&key)) {
        // A stranger is told to log in before being told what is wrong with the request.
        return store_.tokenOwner(tokenHash, clock_()) ? *refused : notLoggedIn();
    }
    const KvKey& where = std::get<KvKey>(key);
    return answerFor(where, store_.valueForToken(tokenHash, clock_(), where));
}

bool KvService::queueQuery(const QueryParams& query, const std::string& tokenHash, Answered answered) {
    auto key = readKey(query);
    if (std::holds_alternative<ApiAnswer>(key)) return false;
    const KvKey& where = std::get<KvKey>(key);
    store_.queueValueForToken(tokenHash, clock_(), where,
                              [where, answered = std::move(answered)](std::optional<OwnedValue> found,
                                                                      std::exception_ptr error) {
                                  if (error) return answered(ApiAnswer::error(500, "the service failed"), error);
                                  answered(answerFor(where, std::move(found)), nullptr);
                              });
    return true;
}

ApiAnswer KvService::answerFor(const KvKey& key, std::optional<OwnedValue> found) {
    if (!found) return notLoggedIn();
    if (found->owner != key.uid) return notYours();
    if (!found->value) return ApiAnswer::ok();
    return ApiAnswer::okValue(std::move(*found->value));
}

}  // namespace cloud
