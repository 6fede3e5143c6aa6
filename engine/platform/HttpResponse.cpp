/*
 * Ties a response to its request by holding a reference from construction to destruction, so
 * getHttpRequest() stays valid; the request must not be null.
 */
#include "engine/platform/HttpResponse.h"

#include "engine/platform/HttpRequest.h"

namespace ke {

HttpResponse::HttpResponse(HttpRequest* request, long responseCode, std::vector<char> data, std::string error)
    : _request(request), _responseCode(responseCode), _data(std::move(data)), _error(std::move(error)) {
    _request->retain();
}

HttpResponse::~HttpResponse() {
    _request->release();
}

}  // namespace ke
