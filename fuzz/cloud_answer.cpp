// The cloud service's answer as the game reads it, and the save document it carries, applied to a
// scratch save the way a login applies it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"
#include "fuzz/support/FuzzScratch.h"
#include "game/player/NetworkHelper.h"
#include "game/player/Userdata.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::scratch();
    // What the Director drains after every frame.
    ke::AutoreleasePool::getInstance()->clear();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    auto* request = new ke::HttpRequest();
    auto* response = new ke::HttpResponse(request, 200, std::vector<char>(input.begin(), input.end()), "");
    request->release();
    int result = REQUEST_FAILED;
    std::string document;
    NetworkHelper::onGetCompleted(nullptr, response, [&](int r, const std::string& text) {
        result = r;
        document = text;
    });
    NetworkHelper::onPostCompleted(nullptr, response, [](int, const std::string&) {});
    response->release();
    // The document an answer carried, then the input itself as the document a host hands over.
    if (result == REQUEST_OK && !document.empty()) Userdata::onGetDataComplete(REQUEST_OK, document);
    if (!input.empty()) Userdata::onGetDataComplete(REQUEST_OK, input);
    // What the Director drains after every frame.
    ke::AutoreleasePool::getInstance()->clear();
    return 0;
}
