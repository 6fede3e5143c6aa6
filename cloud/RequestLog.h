#pragma once

#include <mutex>
#include <ostream>
#include <string>

namespace cloud {

// The access log: one line per answer with the client's address, method, path, status and
// milliseconds. The query and the headers are never written, so neither tokens nor anything a
// client put there reach the log. Each line goes out in one write.
class RequestLog {
  public:
    explicit RequestLog(std::ostream& out);

    void finished(const std::string& client, const std::string& method, const std::string& path, int status,
                  double ms);
    void note(const std::string& line);

  private:
    void write(const std::string& line);

    std::mutex mutex_;
    std::ostream& out_;
};

}  // namespace cloud
