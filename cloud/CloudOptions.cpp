/*
 * Builds the service's settings from environment variables and then from command-line flags, so a
 * flag overwrites its variable. Both go through apply, which checks one value and writes it into
 * CloudOptions; the first bad value ends the parsing with an Error result that carries the
 * message. Two tables list what can be set: kSettings for those with a branch of their own in
 * apply, kNumbers for plain integers with a range. The store's default is filled in last, when
 * neither source gave one.
 */
#include "cloud/CloudOptions.h"

#include <charconv>
#include <optional>

#ifndef KELVANE_CLOUD_VERSION
// Used when the build defines no version. A build that does must define a quoted string, since
// cloudVersion appends it to text.
#define KELVANE_CLOUD_VERSION "0"
#endif

namespace cloud {
namespace {

struct Setting {
    const char* flag;
    const char* env;
};

// Each of these constants needs a place in kSettings and a branch in apply. Without the first its
// flag is unknown and its variable is not read; without the second its value is accepted and
// dropped.
constexpr Setting kListen{"--listen", "KELVANE_CLOUD_LISTEN"};
constexpr Setting kPort{"--port", "KELVANE_CLOUD_PORT"};
constexpr Setting kStore{"--store", "KELVANE_CLOUD_STORE"};
constexpr Setting kIterations{"--pbkdf2-iterations", "KELVANE_CLOUD_PBKDF2_ITERATIONS"};
constexpr Setting kTokenDays{"--token-days", "KELVANE_CLOUD_TOKEN_DAYS"};
constexpr Setting kStatic{"--static", "KELVANE_CLOUD_STATIC"};
constexpr Setting kTrustProxy{"--trust-proxy", "KELVANE_CLOUD_TRUST_PROXY"};
constexpr Setting kBackupTo{"--backup-to", "KELVANE_CLOUD_BACKUP_TO"};

// The numeric settings past the first few: flag, variable, field, smallest and largest value.
struct NumberSetting {
    Setting setting;
    // A pointer to member lets one loop in apply write whichever field the row names.
    int CloudOptions::*field;
    // Both ends of the range are allowed values.
    int min;
    int max;
};

// A row here is enough for the flag, the variable and the range check. The default belongs in
// CloudOptions, and the help text in cloudUsage is written by hand. No upper bound may exceed what
// an int holds, which is why the account's bytes stop at 2147483647.
constexpr NumberSetting kNumbers[] = {
    {{"--max-connections", "KELVANE_CLOUD_MAX_CONNECTIONS"}, &CloudOptions::maxConnections, 1, 1000000},
    {{"--workers", "KELVANE_CLOUD_WORKERS"}, &CloudOptions::workers, 1, 1024},
    {{"--io-threads", "KELVANE_CLOUD_IO_THREADS"}, &CloudOptions::ioThreads, 1, 256},
    {{"--header-timeout-ms", "KELVANE_CLOUD_HEADER_TIMEOUT_MS"}, &CloudOptions::headerTimeoutMs, 1, 3600000},
    {{"--body-timeout-ms", "KELVANE_CLOUD_BODY_TIMEOUT_MS"}, &CloudOptions::bodyTimeoutMs, 1, 3600000},
    {{"--max-documents", "KELVANE_CLOUD_MAX_DOCUMENTS"}, &CloudOptions::maxDocuments, 1, 1000000},
    {{"--max-account-bytes", "KELVANE_CLOUD_MAX_ACCOUNT_BYTES"},
     &CloudOptions::maxAccountBytes,
     1,
     2147483647},
    {{"--login-limit-account", "KELVANE_CLOUD_LOGIN_LIMIT_ACCOUNT"},
     &CloudOptions::loginLimitAccount,
     1,
     1000000},
    {{"--login-limit-address", "KELVANE_CLOUD_LOGIN_LIMIT_ADDRESS"},
     &CloudOptions::loginLimitAddress,
     1,
     1000000},
    {{"--login-window-seconds", "KELVANE_CLOUD_LOGIN_WINDOW_SECONDS"},
     &CloudOptions::loginWindowSeconds,
     1,
     31536000},
};

// Variables are read in this order, before those of kNumbers, so of several bad ones the first
// listed is reported.
constexpr Setting kSettings[] = {kListen,    kPort,   kStore,      kIterations,
                                 kTokenDays, kStatic, kTrustProxy, kBackupTo};

// The whole text has to be one decimal number within the range. from_chars skips no spaces and
// takes no plus sign; for "80x" it stops at the x, so ptr is not end, and for "99999999999" it
// reports overflow through ec. All of these give nothing.
std::optional<int> parseInt(const std::string& text, int min, int max) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty() || value < min || value > max) return std::nullopt;
    return value;
}

// An empty variable counts as unset. XDG_DATA_HOME=/data gives
// sqlite:/data/kelvane-cloud/cloud.db; with only HOME=/home/u it is
// sqlite:/home/u/.local/share/kelvane-cloud/cloud.db; with neither, the path is relative to the
// working directory.
std::string defaultStore(const EnvLookup& env) {
    const char* xdg = env("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string("sqlite:") + xdg + "/kelvane-cloud/cloud.db";
    const char* home = env("HOME");
    std::string base = home && *home ? home : ".";
    return "sqlite:" + base + "/.local/share/kelvane-cloud/cloud.db";
}

// Looks at the prefix and that something follows it: 7 and 11 are the prefix lengths, so "sqlite:"
// alone is refused. Whether the rest can be opened is not tested here.
bool isStoreUrl(const std::string& url) {
    if (url.rfind("sqlite:", 0) == 0) return url.size() > 7;
    if (url.rfind("postgresql:", 0) == 0) return url.size() > 11;
    return false;
}

// Applies one setting's text; returns what was wrong, or an empty string.
std::string apply(CloudOptions& o, const char* flag, const std::string& value) {
    // A std::string makes the comparisons below compare text; two const char* would compare
    // addresses.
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
    } else if (name == kStatic.flag) {
        if (value.empty()) return "--static needs a folder";
        o.staticDir = value;
    } else if (name == kBackupTo.flag) {
        if (value.empty()) return "--backup-to needs a file";
        o.backupTo = value;
    } else if (name == kTrustProxy.flag) {
        if (value != "on" && value != "off") return "--trust-proxy must be on or off";
        o.trustProxy = value == "on";
    }
    // Also runs after a branch above has matched, which changes nothing because the two tables
    // share no flag. A flag in neither table would come out as success, so callers must pass one
    // that is in a table.
    for (const NumberSetting& number : kNumbers) {
        if (name != number.setting.flag) continue;
        auto n = parseInt(value, number.min, number.max);
        if (!n) {
            return name + " must be a number from " + std::to_string(number.min) + " to " +
                   std::to_string(number.max);
        }
        o.*number.field = *n;
    }
    return {};
}

// The result points into the constant tables, so it stays valid; nullptr means the flag is
// unknown.
const Setting* findSetting(const std::string& flag) {
    for (const Setting& s : kSettings) {
        if (flag == s.flag) return &s;
    }
    for (const NumberSetting& number : kNumbers) {
        if (flag == number.setting.flag) return &number.setting;
    }
    return nullptr;
}

// Starts from a fresh ParsedOptions, so settings applied before the mistake are not passed on.
ParsedOptions error(std::string message) {
    ParsedOptions parsed;
    parsed.action = ParsedOptions::Action::Error;
    parsed.message = std::move(message);
    return parsed;
}

}  // namespace

ParsedOptions parseCloudOptions(const std::vector<std::string>& args, const EnvLookup& env) {
    ParsedOptions parsed;
    // An unset variable leaves the default alone. One that is set but empty goes through apply
    // like any other text, so an empty KELVANE_CLOUD_PORT is an error.
    auto fromEnv = [&](const Setting& s) {
        const char* value = env(s.env);
        return value ? apply(parsed.options, s.flag, value) : std::string();
    };
    // Variables come before flags so that flags win. A bad variable therefore ends the parsing
    // even when a flag would have replaced its value.
    for (const Setting& s : kSettings) {
        if (auto wrong = fromEnv(s); !wrong.empty()) return error(std::string(s.env) + ": " + wrong);
    }
    for (const NumberSetting& number : kNumbers) {
        if (auto wrong = fromEnv(number.setting); !wrong.empty()) {
            return error(std::string(number.setting.env) + ": " + wrong);
        }
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes effect where it stands: later arguments are not read, while a mistake in an
        // earlier one has already been returned.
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
        // Splits at the first equals sign, so the value may hold more of them:
        // --store=postgresql:host=db gives --store and postgresql:host=db. With --port= the value
        // is empty, not missing.
        if (auto eq = arg.find('='); eq != std::string::npos) {
            flag = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const Setting* setting = findSetting(flag);
        if (!setting) return error("unknown option " + flag + " (see --help)");
        if (!value) {
            if (i + 1 >= args.size()) return error(flag + " needs a value");
            // The next argument is the value whatever it looks like; ++i keeps the loop from
            // reading it again as an option.
            value = args[++i];
        }
        std::string wrong = apply(parsed.options, setting->flag, *value);
        if (!wrong.empty()) return error(wrong);
    }
    // Empty can only mean not set, since apply refuses an empty store.
    if (parsed.options.store.empty()) parsed.options.store = defaultStore(env);
    return parsed;
}

// The defaults quoted here repeat the initial values in CloudOptions, so a change to one needs the
// other.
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
           "  --static DIR              serve the files of DIR at / (the web build), beside the API\n"
           "  --trust-proxy on|off      take the client's address from X-Real-IP (only behind a proxy\n"
           "                            of your own that sets it; default off)\n"
           "  --max-connections N       open client connections at most (default 10000)\n"
           "  --workers N               threads answering requests (default 32)\n"
           "  --io-threads N            threads reading and writing connections (default 2)\n"
           "  --header-timeout-ms N     time for a whole request header, and for an idle\n"
           "                            kept-alive connection (default 10000)\n"
           "  --body-timeout-ms N       time for a whole request body (default 30000)\n"
           "  --max-documents N         documents one account may keep (default 16)\n"
           "  --max-account-bytes N     bytes of documents one account may keep (default 4194304)\n"
           "  --login-limit-account N   failed logins of one name per window (default 10)\n"
           "  --login-limit-address N   failed logins from one address per window (default 50)\n"
           "  --login-window-seconds N  the window of the login limits (default 900)\n"
           "  --backup-to FILE          copy the SQLite store into FILE while services use it, and exit\n"
           "                            (cloud/store-backup wraps it, and pg_dump for PostgreSQL)\n"
           "  --help                    show this text\n"
           "  --version                 show the version\n"
           "\n"
           "Each option can also be set through a variable of its name: --max-connections through\n"
           "KELVANE_CLOUD_MAX_CONNECTIONS, --port through KELVANE_CLOUD_PORT and so on;\n"
           "a flag wins over its variable.\n";
}

std::string cloudVersion() {
    return std::string("kelvane-cloud ") + KELVANE_CLOUD_VERSION + "\n";
}

}  // namespace cloud
