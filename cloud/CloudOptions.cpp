#include "cloud/CloudOptions.h"

#include <charconv>
#include <optional>

#ifndef KELVANE_CLOUD_VERSION
#define KELVANE_CLOUD_VERSION "0"
#endif

namespace cloud {
namespace {

struct Setting {
    const char* flag;
    const char* env;
};

constexpr Setting kListen{"--listen", "KELVANE_CLOUD_LISTEN"};
constexpr Setting kPort{"--port", "KELVANE_CLOUD_PORT"};
constexpr Setting kStore{"--store", "KELVANE_CLOUD_STORE"};
constexpr Setting kIterations{"--pbkdf2-iterations", "KELVANE_CLOUD_PBKDF2_ITERATIONS"};
constexpr Setting kTokenDays{"--token-days", "KELVANE_CLOUD_TOKEN_DAYS"};
constexpr Setting kSettings[] = {kListen, kPort, kStore, kIterations, kTokenDays};

std::optional<int> parseInt(const std::string& text, int min, int max) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty() || value < min || value > max) return std::nullopt;
    return value;
}

std::string defaultStore(const EnvLookup& env) {
    const char* xdg = env("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string("sqlite:") + xdg + "/kelvane-cloud/cloud.db";
    const char* home = env("HOME");
    std::string base = home && *home ? home : ".";
    return "sqlite:" + base + "/.local/share/kelvane-cloud/cloud.db";
}

bool isStoreUrl(const std::string& url) {
    if (url.rfind("sqlite:", 0) == 0) return url.size() > 7;
    if (url.rfind("postgresql:", 0) == 0) return url.size() > 11;
    return false;
}

// Applies one setting's text; returns what was wrong, or an empty string.
std::string apply(CloudOptions& o, const char* flag, const std::string& value) {
    const std::string name = flag;
    if (name == kListen.flag) {
        if (value.empty()) return "--listen needs an address";
        o.listen = value;
    } else if (name == kPort.flag) {
        auto port = parseInt(value, 0, 65535);
        if (!port) return "--port must be a number from 0 to 65535";
        o.port = *port;
    } else if (name == kStore.flag) {
        if (!isStoreUrl(value)) return "--store must be sqlite:PATH or postgresql:CONNINFO";
        o.store = value;
    } else if (name == kIterations.flag) {
        auto n = parseInt(value, 1, 100000000);
        if (!n) return "--pbkdf2-iterations must be a positive number";
        o.pbkdf2Iterations = *n;
    } else if (name == kTokenDays.flag) {
        auto n = parseInt(value, 1, 3650);
        if (!n) return "--token-days must be a number from 1 to 3650";
        o.tokenDays = *n;
    }
    return {};
}

const Setting* findSetting(const std::string& flag) {
    for (const Setting& s : kSettings) {
        if (flag == s.flag) return &s;
    }
    return nullptr;
}

ParsedOptions error(std::string message) {
    ParsedOptions parsed;
    parsed.action = ParsedOptions::Action::Error;
    parsed.message = std::move(message);
    return parsed;
}

}  // namespace

ParsedOptions parseCloudOptions(const std::vector<std::string>& args, const EnvLookup& env) {
    ParsedOptions parsed;
    for (const Setting& s : kSettings) {
        if (const char* value = env(s.env)) {
            std::string wrong = apply(parsed.options, s.flag, value);
            if (!wrong.empty()) return error(std::string(s.env) + ": " + wrong);
        }
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            parsed.action = ParsedOptions::Action::Help;
            parsed.message = cloudUsage();
            return parsed;
        }
        if (arg == "--version") {
            parsed.action = ParsedOptions::Action::Version;
            parsed.message = cloudVersion();
            return parsed;
        }
        std::string flag = arg;
        std::optional<std::string> value;
        if (auto eq = arg.find('='); eq != std::string::npos) {
            flag = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const Setting* setting = findSetting(flag);
        if (!setting) return error("unknown option " + flag + " (see --help)");
        if (!value) {
            if (i + 1 >= args.size()) return error(flag + " needs a value");
            value = args[++i];
        }
        std::string wrong = apply(parsed.options, setting->flag, *value);
        if (!wrong.empty()) return error(wrong);
    }
    if (parsed.options.store.empty()) parsed.options.store = defaultStore(env);
    return parsed;
}

std::string cloudUsage() {
    return "Usage: kelvane-cloud [options]\n"
           "Keeps Kelvane Defense cloud saves: accounts, tokens and one document per game, user and key.\n"
           "\n"
           "  --listen ADDR             address to listen on (default 127.0.0.1)\n"
           "  --port N                  port (default 8787; 0 picks a free port and prints it)\n"
           "  --store URL               sqlite:PATH or postgresql:CONNINFO\n"
           "                            (default sqlite:$XDG_DATA_HOME/kelvane-cloud/cloud.db)\n"
           "  --pbkdf2-iterations N     password hashing rounds for new hashes (default 200000)\n"
           "  --token-days N            days a login token stays valid (default 30)\n"
           "  --help                    show this text\n"
           "  --version                 show the version\n"
           "\n"
           "Each option can also be set through KELVANE_CLOUD_LISTEN, KELVANE_CLOUD_PORT,\n"
           "KELVANE_CLOUD_STORE, KELVANE_CLOUD_PBKDF2_ITERATIONS or KELVANE_CLOUD_TOKEN_DAYS;\n"
           "a flag wins over its variable.\n";
}

std::string cloudVersion() {
    return std::string("kelvane-cloud ") + KELVANE_CLOUD_VERSION + "\n";
}

}  // namespace cloud
