#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ke {

// A small option parser: "--name" flags and "--name VALUE" (or "--name=VALUE") options, each with a
// handler that may reject its value with a message. Programs add their own options, so the game
// can extend the desktop program's set without touching its parser.
class CommandLine {
  public:
    using FlagHandler = std::function<void()>;
    // Returns "" when the value is accepted, else why not.
    using ValueHandler = std::function<std::string(const std::string& value)>;

    void addFlag(const std::string& name, const std::string& help, FlagHandler handler);
    void addOption(const std::string& name, const std::string& valueName, const std::string& help,
                   ValueHandler handler);

    // False with a message naming the argument on an unknown option, a missing or rejected value.
    bool parse(const std::vector<std::string>& arguments, std::string& error) const;
    bool parse(int argc, char** argv, std::string& error) const;
    std::string helpText(const std::string& usageLine) const;

  private:
    struct Option {
        std::string name;
        std::string valueName;  // empty for flags
        std::string help;
        FlagHandler flag;
        ValueHandler value;
    };
    const Option* find(const std::string& name) const;

    std::vector<Option> _options;
};

}  // namespace ke
