/*
 * Turns command-line text into a HostOptions through one table of options, which both the parser
 * and the help text are built from. Each option's handler checks its value and either writes the
 * matching field or returns the reason for refusing it. Numbers go through two strict readers that
 * consume the whole text, and timed screenshots through a parser of their own. The handlers hold a
 * reference to the HostOptions they fill, so that object has to outlive the table.
 */
#include "desktop/HostOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "desktop/CommandLine.h"

namespace kelvane {

namespace {

// Whole-string numbers only: "10x", "" and out-of-range values are refused.
bool readLong(const std::string& text, long& value) {
    // An empty text needs its own test: strtol would stop at once on the terminator and look like
    // a complete parse of 0.
    if (text.empty()) return false;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an older error would otherwise refuse
    // a good number.
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

// strtod accepts "inf" and "nan" without an error, hence the isfinite test. A NaN would slip
// through callers' range checks, since every ordering comparison with it is false.
bool readDouble(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(value);
}

// Handlers capture `o` by reference, so returning the table by value is fine only while the
// caller's HostOptions is alive. Both callers use it within a single expression.
ke::CommandLine makeCommandLine(HostOptions& o) {
    ke::CommandLine cli;
    cli.addFlag("--headless", "run without a visible window (SDL's offscreen driver)",
                [&o] { o.headless = true; });
    cli.addOption("--frames", "N", "stop after N frames", [&o](const std::string& v) -> std::string {
        long n = 0;
        // The bounds are checked on the long, before the cast, so the count fits an int. Refusing
        // negatives keeps -1 for "no limit"; 0 is accepted and draws no frames.
        if (!readLong(v, n) || n < 0 || n > 100000000) return "not a frame count";
        o.frames = static_cast<int>(n);
        return "";
    });
    cli.addFlag("--fixed-step", "advance 1/60 s of game time per frame, as fast as possible",
                [&o] { o.fixedStep = true; });
    cli.addOption("--script", "FILE", "timed key and touch events",
                  [&o](const std::string& v) -> std::string {
                      if (v.empty()) return "needs a file name";
                      o.scriptFile = v;
                      return "";
                  });
    cli.addOption("--screenshot-at", "T:FILE",
                  "write a PNG once T seconds of game time are drawn (repeatable)",
                  [&o](const std::string& v) {
                      TimedScreenshot shot;
                      // Parsed into a local first, so a refused value adds nothing to the list.
                      // Each accepted use appends, which is what makes the option repeatable.
                      std::string reason = parseTimedScreenshot(v, shot);
                      if (reason.empty()) o.screenshots.push_back(shot);
                      return reason;
                  });
    cli.addOption("--start", "SCENE", "the first scene: engine-demo, or a scene of the game such as battle:3",
                  [&o](const std::string& v) -> std::string {
                      // Text after a colon is the scene's argument, as in "battle:3"; ":3" would
                      // have an argument but no name.
                      if (v.empty() || v.front() == ':') return "needs a scene name";
                      o.startScene = v;
                      return "";
                  });
    cli.addOption("--cloud", "URL", "the cloud-save service to talk to",
                  [&o](const std::string& v) -> std::string {
                      // rfind with position 0 can match only at the start, so this is a prefix
                      // test. It is case-sensitive and looks at nothing after the prefix.
                      if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0)
                          return "not an http:// or https:// URL";
                      o.cloudUrl = v;
                      return "";
                  });
    cli.addOption("--account", "NAME",
                  "the cloud account to log in with (or KELVANE_CLOUD_ACCOUNT); the password comes only from "
                  "KELVANE_CLOUD_PASSWORD",
                  [&o](const std::string& v) -> std::string {
                      if (v.empty()) return "needs an account name";
                      o.cloudAccount = v;
                      return "";
                  });
    cli.addFlag("--register", "create the cloud account when the login does not know it",
                [&o] { o.registerAccount = true; });
    cli.addOption("--seed", "N", "replace every time-based random seed with N",
                  [&o](const std::string& v) -> std::string {
                      long seed = 0;
                      if (!readLong(v, seed)) return "not an integer";
                      // The field is an optional, so a seed of 0 is still a given seed and differs
                      // from no --seed at all.
                      o.seed = seed;
                      return "";
                  });
    cli.addOption("--window-scale", "F", "window size as a multiple of 540x960 for this run",
                  [&o](const std::string& v) -> std::string {
                      double scale = 0;
                      // The lower bound also keeps 0 out, which in windowScale means that no scale
                      // was asked for. A scale of 0.5 gives 270x480.
                      if (!readDouble(v, scale) || scale < 0.1 || scale > 8)
                          return "not a scale from 0.1 to 8";
                      o.windowScale = static_cast<float>(scale);
                      return "";
                  });
    cli.addFlag("--fullscreen", "start in fullscreen for this run (F11 or Alt+Enter toggles)",
                [&o] { o.fullscreen = true; });
    cli.addOption("--dump-state", "FILE", "write the running scene's state as JSON at the end",
                  [&o](const std::string& v) -> std::string {
                      if (v.empty()) return "needs a file name";
                      o.dumpStateFile = v;
                      return "";
                  });
    cli.addOption("--replay", "FILE", "play back a battle recorded by kelvane-bot --record",
                  [&o](const std::string& v) -> std::string {
                      if (v.empty()) return "needs a file name";
                      o.replayFile = v;
                      return "";
                  });
    cli.addFlag("--help", "show this text", [&o] { o.help = true; });
    cli.addFlag("--version", "show the version", [&o] { o.version = true; });
    return cli;
}

}  // namespace

// Splits at the first colon, so later ones stay in the file name: "12:a:b.png" has its colon at 2
// and gives 12 seconds and "a:b.png". With ":a.png" the seconds text is empty and readDouble
// refuses it; with "2:" nothing follows the colon and the name is refused.
std::string parseTimedScreenshot(const std::string& value, TimedScreenshot& shot) {
    const auto colon = value.find(':');
    if (colon == std::string::npos) return "expects SECONDS:FILE";
    double time = 0;
    if (!readDouble(value.substr(0, colon), time) || time < 0)
        return "expects SECONDS:FILE with SECONDS >= 0";
    if (colon + 1 == value.size()) return "expects SECONDS:FILE with a file name";
    // Written only after every check has passed, so a refused value leaves `shot` untouched.
    shot.time = time;
    shot.file = value.substr(colon + 1);
    return "";
}

// The handlers write straight into `options`, not into a copy; fields whose option is absent keep
// the values the caller passed in.
bool parseHostOptions(const std::vector<std::string>& arguments, HostOptions& options, std::string& error) {
    return makeCommandLine(options).parse(arguments, error);
}

// The handlers need a HostOptions to refer to, but making the help text only lists the options, so
// a throwaway one will do.
std::string hostHelpText() {
    HostOptions scratch;
    return makeCommandLine(scratch).helpText("usage: kelvane [options]");
}

}  // namespace kelvane

namespace kelvane {

// The std::string on the left makes this a concatenation; two plain character arrays cannot be
// added.
std::string versionText() {
    return std::string("kelvane ") + KELVANE_VERSION;
}

}  // namespace kelvane
