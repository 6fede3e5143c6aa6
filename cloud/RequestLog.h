#pragma once

#include <mutex>
#include <ostream>
#include <string>

namespace cloud {

// One line per request: method, path, status and milliseconds. The query and the headers are
// never written, so neither tokens nor anything a client put there reach the log.
class RequestLog {
  public:
    explicit RequestLog(std::ostream& out);

    // Marks the start of the request this thread is serving.
    void started();
    void finished(const std::string& method, const std::string& path, int status);
    void note(const std::string& line);

  private:
    std::mutex mutex_;
    std::ostream& out_;
};

}  // namespace cloud
