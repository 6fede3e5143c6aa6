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

    HttpRequest* getHttpRequest() const { return _request; }
    bool isSucceed() const { return _error.empty(); }
    // The HTTP status, or 0 when no answer arrived.
    long getResponseCode() const { return _responseCode; }
    std::vector<char>* getResponseData() { return &_data; }
    std::string getResponseDataString() const { return std::string(_data.begin(), _data.end()); }
    const char* getErrorBuffer() const { return _error.c_str(); }

  private:
    HttpRequest* _request;
    long _responseCode;
    std::vector<char> _data;
    std::string _error;
};

}  // namespace ke
