/*
 * Parses command-line arguments against a table of registered options, running each option's
 * handler as soon as it is met. Parsing stops at the first error and describes it in `error`, but
 * handlers of earlier arguments have already run by then. The help text is built from the same
 * table, in order of registration.
 */
#include "desktop/CommandLine.h"

#include <algorithm>

namespace ke {

void CommandLine::addFlag(const std::string& name, const std::string& help, FlagHandler handler) {
    // parse() recognises a flag by its non-empty handler, so one must be given.
    _options.push_back({name, "", help, std::move(handler), nullptr});
}

void CommandLine::addOption(const std::string& name, const std::string& valueName, const std::string& help,
                            ValueHandler handler) {
    _options.push_back({name, valueName, help, nullptr, std::move(handler)});
}

const CommandLine::Option* CommandLine::find(const std::string& name) const {
    // If a name is registered twice, the first entry wins.
    auto it = std::find_if(_options.begin(), _options.end(), [&](const Option& o) { return o.name == name; });
    return it == _options.end() ? nullptr : &*it;
}

bool CommandLine::parse(int argc, char** argv, std::string& error) const {
    // Skips the program name; with argc 0 the range stays empty.
    return parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), error);
}

bool CommandLine::parse(const std::vector<std::string>& arguments, std::string& error) const {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::string value;
        bool inlineValue = false;
        // Splits at the first "=" only, so "--set=a=b" gives "--set" and "a=b". "--set=" counts as
        // an inline empty value and does not take the next argument.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const Option* option = find(name);
        if (!option) {
            error = "unknown option " + arguments[i];
            return false;
        }
        if (option->flag) {
            if (inlineValue) {
                error = name + " takes no value";
                return false;
            }
            option->flag();
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= arguments.size()) {
                error = name + " needs a value (" + option->valueName + ")";
                return false;
            }
            // The next argument is taken as it is, even if it starts with "--", and the loop then
            // skips it.
            value = arguments[++i];
        }
        // A value handler returns "" to accept the value, or the reason it refuses it.
        if (std::string reason = option->value(value); !reason.empty()) {
            error = name + " " + value + ": " + reason;
            return false;
        }
    }
    return true;
}

std::string CommandLine::helpText(const std::string& usageLine) const {
    std::string text = usageLine + "\n\nOptions:\n";
    for (const Option& o : _options) {
        std::string left = "  " + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
        // Help starts at column 30: "  --port PORT" has 13 characters and gets 17 spaces, while a
        // left part of 30 or more gets two.
        if (left.size() < 30)
            left.resize(30, ' ');
        else
            left += "  ";
        text += left + o.help + "\n";
    }
    return text;
}

}  // namespace ke
