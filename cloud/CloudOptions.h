#pragma once

#include <functional>
#include <string>
#include <vector>

namespace cloud {

// The service's settings, from flags first and KELVANE_CLOUD_* environment variables second.
struct CloudOptions {
    std::string listen = "127.0.0.1";
    int port = 8787;
    std::string store;  // "sqlite:PATH" or "postgresql:CONNINFO"
    int pbkdf2Iterations = 200000;
    int tokenDays = 30;
    int maxConnections = 10000;
    int workers = 32;
    int ioThreads = 2;
    int headerTimeoutMs = 10000;
    int bodyTimeoutMs = 30000;
    int maxDocuments = 16;
    int maxAccountBytes = 4 * 1024 * 1024;
    int loginLimitAccount = 10;
    int loginLimitAddress = 50;
    int loginWindowSeconds = 15 * 60;
    std::string staticDir;  // served at "/" when set
    bool trustProxy = false;
    std::string backupTo;  // when set: copy the SQLite store to this file and exit instead of serving  //
                           // take the client's address from X-Real-IP (behind our own nginx)
};

struct ParsedOptions {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    CloudOptions options;
    std::string message;  // the help or version text, or what was wrong
};

using EnvLookup = std::function<const char*(const char*)>;

ParsedOptions parseCloudOptions(const std::vector<std::string>& args, const EnvLookup& env);

std::string cloudUsage();
std::string cloudVersion();

}  // namespace cloud
