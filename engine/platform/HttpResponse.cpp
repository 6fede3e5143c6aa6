#include "engine/platform/HttpResponse.h"

#include "engine/platform/HttpRequest.h"

namespace ke {

HttpResponse::HttpResponse(HttpRequest* request, long responseCode, std::vector<char> data, std::string error)
    : request_(request), responseCode_(responseCode), data_(std::move(data)), error_(std::move(error)) {
    request_->retain();
}

HttpResponse::~HttpResponse() { request_->release(); }

}  // namespace ke
