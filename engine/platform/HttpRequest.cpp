/*
 * Creates requests already handed to the autorelease pool; retain one to keep it.
 */
#include "engine/platform/HttpRequest.h"

namespace ke {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

}  // namespace ke
