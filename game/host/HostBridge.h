#pragma once

#include <string>
#include <variant>
#include <vector>

// The way into the host application around the game: static methods of one host class, found by
// name and signature on every call. The desktop program installs its own; tests install a recorder.
// Without a bridge installed, every method is "not found" and the call does nothing.
class HostBridge {
  public:
    using Argument = std::variant<int, std::string>;

    virtual ~HostBridge() = default;

    // Calls a method that returns nothing; false when the host has no such method.
    virtual bool callStaticVoidMethod(const std::string& className, const std::string& method,
                                      const std::string& signature, const std::vector<Argument>& args) = 0;
    // Calls a method without arguments that returns a string; false when there is no such method.
    virtual bool callStaticStringMethod(const std::string& className, const std::string& method,
                                        const std::string& signature, std::string& result) = 0;

    // The bridge in use, or null. The caller keeps ownership and uninstalls before destroying it.
    static void install(HostBridge* bridge);
    static HostBridge* current();
};
