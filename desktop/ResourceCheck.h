#pragma once

#include <string>

namespace kelvane {

// Why the game cannot start from the resources folder `root` ("" when it can): a folder that is
// missing, is not a folder, or holds nothing would otherwise give a black window.
std::string resourceProblem(const std::string& root);

}  // namespace kelvane
