#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace ke {

class HttpRequest;

// One HTTP exchange on libcurl. Built on the main thread from a request (everything is copied), run to
// its end on a worker thread with perform(); cancel() may be called from any thread and makes a running
// perform() return at once.
class CurlTransfer {
  public:
    struct Result {
        long responseCode = 0;
        std::vector<char> data;
        // Empty when the exchange completed with a 2xx status.
        std::string error;
    };

    CurlTransfer(const HttpRequest& request, std::chrono::milliseconds connectTimeout,
                 std::chrono::milliseconds timeout);
    ~CurlTransfer();

    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    Result perform();
    void cancel();

  private:
    class State;
    std::unique_ptr<State> _state;
};

}  // namespace ke
