#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace ke {
class HttpClient;
class HttpResponse;
}  // namespace ke

enum RequestResult {
    REQUEST_OK = 0,
    REQUEST_FAILED = 1,
};

// The two requests of the cloud save: upload the save document, and ask for it. Each goes out at once
// through the engine's HTTP client; its answer comes back on the main thread as (result, text): a
// success carries the stored document's text ("" when the service holds none), a failure "error".
// A request for user -1 (nobody logged in) is never sent and never answered.
class NetworkHelper {
  public:
    using Callback = std::function<void(int result, const std::string& text)>;

    static constexpr const char* GAME_ID = "kelvaneDefense";
    static constexpr const char* DOCUMENT_KEY = "user_info";
    static constexpr int NO_USER = -1;

    // Takes the service's address from the host, once; a host that cannot tell leaves it empty, and
    // the next request asks again.
    static void initBaseUrl();
    static const std::string& getBaseUrl();
    // Forgets the address, so that the next request asks the host again.
    static void purgeBaseUrl();

    static void postGameData(Callback callback, const std::string& documentText, const std::string& gameId,
                             int uid);
    static void getGameData(Callback callback, const std::string& gameId, int uid);
    // {"gameId":…,"key":"user_info","uid":…,"value":…}, compact, in that order.
    static std::string getUploadBody(const std::string& documentText, int uid, const std::string& gameId);

    static void onPostCompleted(ke::HttpClient* client, ke::HttpResponse* response, const Callback& callback);
    static void onGetCompleted(ke::HttpClient* client, ke::HttpResponse* response, const Callback& callback);

    // How long one exchange may take in all before it counts as failed.
    static void setTimeout(std::chrono::milliseconds limit);
};
