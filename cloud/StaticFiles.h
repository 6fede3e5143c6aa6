#pragma once

#include <filesystem>
#include <optional>

#include "cloud/HttpMessage.h"

namespace cloud {

// The files of one folder served on the API's own origin (the browser build of the game loads from
// it). Only files inside the folder are served; text types go out gzip-compressed to clients that
// accept it; every answer carries an ETag and a Cache-Control, and a matching If-None-Match gets 304.
class StaticFiles {
  public:
    explicit StaticFiles(std::filesystem::path root);

    // The answer to a GET, or nothing when no file of the folder matches the path.
    std::optional<HttpReply> serve(const HttpRequest& request) const;

  private:
    std::optional<std::filesystem::path> resolve(const std::string& path) const;

    std::filesystem::path root_;
};

}  // namespace cloud
