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

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }

    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }

    void setRequestData(const char* data, size_t size) { data_.assign(data, size); }
    void setRequestData(std::string data) { data_ = std::move(data); }
    const std::string& getRequestData() const { return data_; }

    // Whole header lines, "Name: value".
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& getTag() const { return tag_; }

    void setResponseCallback(ResponseCallback callback) { callback_ = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return callback_; }

    // Limits for this request alone; unset, the client's defaults apply.
    void setConnectTimeout(std::chrono::milliseconds limit) { connectTimeout_ = limit; }
    std::optional<std::chrono::milliseconds> getConnectTimeout() const { return connectTimeout_; }
    void setTimeout(std::chrono::milliseconds limit) { timeout_ = limit; }
    std::optional<std::chrono::milliseconds> getTimeout() const { return timeout_; }

private:
    Type type_ = Type::GET;
    std::string url_;
    std::string data_;
    std::vector<std::string> headers_;
    std::string tag_;
    ResponseCallback callback_;
    std::optional<std::chrono::milliseconds> connectTimeout_;
    std::optional<std::chrono::milliseconds> timeout_;
};

}  // namespace ke
