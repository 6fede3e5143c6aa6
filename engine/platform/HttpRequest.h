#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace ke {

class HttpClient;
class HttpResponse;

// What to ask a web server and whom to tell the answer. The client copies the address, data, headers
// and limits when the request is sent; the callback is the one set when the answer arrives.
class HttpRequest : public Ref {
  public:
    enum class Type { GET, POST };
    using ResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

    static HttpRequest* create();

    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }

    void setUrl(std::string url) { _url = std::move(url); }
    const std::string& getUrl() const { return _url; }

    void setRequestData(const char* data, size_t size) { _data.assign(data ? data : "", data ? size : 0); }
    void setRequestData(std::string data) { _data = std::move(data); }
    const std::string& getRequestData() const { return _data; }

    // Whole header lines, "Name: value".
    void setHeaders(std::vector<std::string> headers) { _headers = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return _headers; }

    void setTag(std::string tag) { _tag = std::move(tag); }
    const std::string& getTag() const { return _tag; }

    void setResponseCallback(ResponseCallback callback) { _callback = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return _callback; }

    // Limits for this request alone; unset, the client's defaults apply.
    void setConnectTimeout(std::chrono::milliseconds limit) { _connectTimeout = limit; }
    std::optional<std::chrono::milliseconds> getConnectTimeout() const { return _connectTimeout; }
    void setTimeout(std::chrono::milliseconds limit) { _timeout = limit; }
    std::optional<std::chrono::milliseconds> getTimeout() const { return _timeout; }

  private:
    Type _type = Type::GET;
    std::string _url;
    std::string _data;
    std::vector<std::string> _headers;
    std::string _tag;
    ResponseCallback _callback;
    std::optional<std::chrono::milliseconds> _connectTimeout;
    std::optional<std::chrono::milliseconds> _timeout;
};

}  // namespace ke
