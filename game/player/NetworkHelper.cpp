/*
 * Uploads and fetches a player's save document over HTTP. postGameData and getGameData turn away
 * NO_USER, make sure s_baseUrl is filled from the host, and pass the URL, headers and body to
 * send. send gives the engine's client a request tied to one of the two completion handlers, and
 * that handler lets interpret reduce the answer to a result and a text for the caller's callback.
 * The address and the timeout are shared by both kinds of request and stay until changed.
 */
#include "game/player/NetworkHelper.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "game/host/JavaCall.h"

namespace {

// Empty means not known yet. Otherwise it ends in a slash, which initBaseUrl adds and requestUrl
// relies on.
std::string s_baseUrl;
std::chrono::milliseconds s_timeout{30000};
constexpr std::chrono::milliseconds CONNECT_TIMEOUT{10000};
constexpr int CODE_OK = 200;
const char* const FAILED_TEXT = "error";

std::string requestUrl(const char* operation, const std::string& gameId, int uid) {
    return s_baseUrl + "api/player/kv/" + operation + "?gameId=" + gameId + "&uid=" + std::to_string(uid) +
           "&key=" + NetworkHelper::DOCUMENT_KEY;
}

// The token the host logged in with; the header itself is never written to the log.
void addAuthorization(std::vector<std::string>& headers) {
    // Asked for anew with each request, so a changed token is used from the next request on.
    // Without a token the request goes out with no such header.
    const std::string token = JavaCall::getAuthToken();
    if (!token.empty()) headers.push_back("Authorization: Bearer " + token);
}

bool ensureBaseUrl() {
    if (s_baseUrl.empty()) NetworkHelper::initBaseUrl();
    return !s_baseUrl.empty();
}

void send(ke::HttpRequest::Type type, const std::string& url, std::vector<std::string> headers,
          std::string body, NetworkHelper::Callback callback,
          void (*completed)(ke::HttpClient*, ke::HttpResponse*, const NetworkHelper::Callback&)) {
    addAuthorization(headers);
    ke::HttpRequest* request = ke::HttpRequest::create();
    request->setRequestType(type);
    request->setUrl(url);
    request->setHeaders(std::move(headers));
    if (type == ke::HttpRequest::Type::POST) request->setRequestData(std::move(body));
    // With the default of 30 seconds the connect limit is 10 seconds; after setTimeout with 5
    // seconds it is 5, so connecting is never allowed longer than the whole exchange.
    request->setConnectTimeout(std::min(CONNECT_TIMEOUT, s_timeout));
    request->setTimeout(s_timeout);
    // The callback is moved into the lambda because it has to outlive this call.
    request->setResponseCallback(
        [callback = std::move(callback), completed](ke::HttpClient* client, ke::HttpResponse* response) {
            completed(client, response, callback);
        });
    ke::HttpClient::getInstance()->send(request);
}

// What an answer means: (REQUEST_OK, document text or "") or (REQUEST_FAILED, "error"). Anything that is
// not the service's answer format counts as a failure, never as "no document": a new-player start
// would replace the local save.
int interpret(ke::HttpResponse* response, std::string& text, long& code, const char* handler) {
    // Preset so that each failure return below already carries the failure text. The code starts
    // as the HTTP status, or 0 when there is no answer.
    text = FAILED_TEXT;
    code = response ? response->getResponseCode() : 0;
    if (!response || !response->isSucceed()) {
        ke::log("%s: the exchange failed (%s)", handler, response ? response->getErrorBuffer() : "no answer");
        return REQUEST_FAILED;
    }
    // The last argument turns exceptions off: text that is not JSON gives a discarded value, which
    // then fails the is_object test.
    const nlohmann::json answer = nlohmann::json::parse(response->getResponseDataString(), nullptr, false);
    if (!answer.is_object() || !answer.contains("code") || !answer["code"].is_number()) {
        ke::log("%s: the answer is not the service's", handler);
        return REQUEST_FAILED;
    }
    const double answered = answer["code"].get<double>();
    // Only a code the log can show as a number replaces the HTTP status; 1e300 is no code at all.
    if (answered > -1e9 && answered < 1e9) code = static_cast<long>(answered);
    // Compared as a double, so 200.5 fails although the code kept for the log is cut to 200.
    if (answered != CODE_OK) return REQUEST_FAILED;
    const auto data = answer.find("data");
    // Missing data, null, an empty object or array and an empty string all count as no document.
    // The string needs its own test because empty() on a JSON string value returns false.
    if (data == answer.end() || data->is_null() || data->empty() ||
        (data->is_string() && data->get_ref<const std::string&>().empty())) {
        text.clear();
        return REQUEST_OK;
    }
    // Data of another kind, such as a number, has no members to search and ends in the failure
    // below.
    const auto value = data->is_object() ? data->find("value") : data->end();
    if (value == data->end() || !value->is_string()) {
        ke::log("%s: the answer carries no document text", handler);
        return REQUEST_FAILED;
    }
    // A stored empty text is no save and no "no document" either: reading it as a new player would
    // wipe the local save and then the cloud copy.
    if (value->get_ref<const std::string&>().empty()) {
        ke::log("%s: the answer carries an empty document", handler);
        return REQUEST_FAILED;
    }
    text = value->get<std::string>();
    return REQUEST_OK;
}

}  // namespace

void NetworkHelper::initBaseUrl() {
    const std::string host = JavaCall::getBaseUrl();
    s_baseUrl = host.empty() ? "" : host + "/";
}

const std::string& NetworkHelper::getBaseUrl() {
    return s_baseUrl;
}

void NetworkHelper::purgeBaseUrl() {
    s_baseUrl.clear();
}

void NetworkHelper::setTimeout(std::chrono::milliseconds limit) {
    s_timeout = limit;
}

std::string NetworkHelper::getUploadBody(const std::string& documentText, int uid,
                                         const std::string& gameId) {
    // The document goes in as one JSON string, not as nested JSON, which is also the form
    // interpret expects in value. dump throws on a string that is not valid UTF-8, so documentText
    // has to be UTF-8.
    nlohmann::ordered_json body;
    body["gameId"] = gameId;
    body["key"] = DOCUMENT_KEY;
    body["uid"] = uid;
    body["value"] = documentText;
    return body.dump();
}

void NetworkHelper::postGameData(Callback callback, const std::string& documentText,
                                 const std::string& gameId, int uid) {
    if (uid == NO_USER) return;
    // Without an address the callback runs before this call returns, so a caller must be ready for
    // it at once.
    if (!ensureBaseUrl()) {
        ke::log("postGameData: the host gave no cloud address");
        if (callback) callback(REQUEST_FAILED, FAILED_TEXT);
        return;
    }
    send(ke::HttpRequest::Type::POST, requestUrl("update", gameId, uid),
         {"Content-Type: application/json; charset=utf-8"}, getUploadBody(documentText, uid, gameId),
         std::move(callback), &NetworkHelper::onPostCompleted);
}

void NetworkHelper::getGameData(Callback callback, const std::string& gameId, int uid) {
    if (uid == NO_USER) return;
    if (!ensureBaseUrl()) {
        ke::log("getGameData: the host gave no cloud address");
        if (callback) callback(REQUEST_FAILED, FAILED_TEXT);
        return;
    }
    send(ke::HttpRequest::Type::GET, requestUrl("query", gameId, uid), {}, "", std::move(callback),
         &NetworkHelper::onGetCompleted);
}

void NetworkHelper::onPostCompleted(ke::HttpClient*, ke::HttpResponse* response, const Callback& callback) {
    std::string text;
    long code = 0;
    const int result = interpret(response, text, code, "onPostCompleted");
    ke::log("onPostCompleted  :%ld", code);
    if (result == REQUEST_OK) ke::log("REQUEST_OK");
    if (callback) callback(result, text);
}

void NetworkHelper::onGetCompleted(ke::HttpClient*, ke::HttpResponse* response, const Callback& callback) {
    std::string text;
    long code = 0;
    const int result = interpret(response, text, code, "onGetCompleted");
    if (result != REQUEST_OK) ke::log("onGetCompleted: code %ld", code);
    if (result == REQUEST_OK) ke::log("REQUEST_OK");
    if (callback) callback(result, text);
}
