#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace kelvane::test {

struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs the built kelvane with the given arguments and the shipped resources, collecting what it
// printed on stdout and stderr.
ProgramRun runKelvane(const std::string& arguments);

// The JSON a --dump-state run wrote, or null when there is none.
nlohmann::json readDump(const std::string& file);

}  // namespace kelvane::test
