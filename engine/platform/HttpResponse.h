#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace ke {

class HttpRequest;

// The answer to one request. Succeeded means the exchange completed with a 2xx status; otherwise the
// error text says why (the transfer's failure, or the status).
class HttpResponse : public Ref {
public:
    HttpResponse(HttpRequest* request, long responseCode, std::vector<char> data, std::string error);
    ~HttpResponse() override;

    HttpResponse(const HttpResponse&) = delete;
    HttpResponse& operator=(const HttpResponse&) = delete;

    HttpRequest* getHttpRequest() const { return request_; }
    bool isSucceed() const { return error_.empty(); }
    // The HTTP status, or 0 when no answer arrived.
    long getResponseCode() const { return responseCode_; }
    std::vector<char>* getResponseData() { return &data_; }
    std::string getResponseDataString() const { return std::string(data_.begin(), data_.end()); }
    const char* getErrorBuffer() const { return error_.c_str(); }

private:
    HttpRequest* request_;
    long responseCode_;
    std::vector<char> data_;
    std::string error_;
};

}  // namespace ke
