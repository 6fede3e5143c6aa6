/*
 * Builds the JSON text for a scene in two steps: the dumper registered for its class, or a minimal
 * default, supplies the object, then the shared sections are spliced in before its closing brace.
 * Both maps hold callbacks that run at dump time, so the text reflects the scene at that moment.
 */
#include "engine/host/StateDumpRegistry.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace ke {

StateDumpRegistry& StateDumpRegistry::getInstance() {
    static StateDumpRegistry registry;
    return registry;
}

void StateDumpRegistry::add(const std::string& sceneClass, Dumper dumper) {
    _dumpers[sceneClass] = std::move(dumper);
}

bool StateDumpRegistry::has(const std::string& sceneClass) const {
    return _dumpers.count(sceneClass) > 0;
}

void StateDumpRegistry::addSection(const std::string& member, Dumper value) {
    _sections[member] = std::move(value);
}

std::string StateDumpRegistry::dump(const std::string& sceneClass, Scene* scene) const {
    // Returning here means that no dumper or section is called with a null scene, so callbacks
    // need not check for it.
    if (!scene) return "{\"scene\": null}";
    auto it = _dumpers.find(sceneClass);
    std::string object = it != _dumpers.end() ? it->second(scene) : "{\"scene\": " + quoted(sceneClass) + "}";
    // The last brace closes the outer object even when it holds nested ones. A section "fps"
    // returning 60 turns {"scene": "Title"} into {"scene": "Title", "fps": 60}. The leading comma
    // relies on the object already having a member.
    const auto close = object.find_last_of('}');
    if (close == std::string::npos) return object;
    std::string members;
    for (const auto& [member, value] : _sections) members += ", " + quoted(member) + ": " + value(scene);
    object.insert(close, members);
    return object;
}

bool StateDumpRegistry::write(const std::string& path, const std::string& sceneClass, Scene* scene) const {
    std::ofstream file(path, std::ios::trunc);
    file << dump(sceneClass, scene) << '\n';
    // A failed open or write leaves the stream in a failed state, so this one test after flushing
    // covers both.
    return static_cast<bool>(file.flush());
}

std::string StateDumpRegistry::className(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter. If it fails, the
    // raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

std::string StateDumpRegistry::quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

}  // namespace ke
