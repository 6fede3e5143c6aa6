#pragma once

#include <algorithm>
#include <string>

namespace kelvane {

// One press of the account panel: the action ("login", "register", "password", "logout" or
// "delete") and what the player typed. The passwords are wiped when the request goes.
struct AccountRequest {
    std::string action;
    std::string name;
    std::string password;
    std::string newPassword;

    ~AccountRequest() {
        for (std::string* secret : {&password, &newPassword}) std::fill(secret->begin(), secret->end(), '\0');
    }
};

}  // namespace kelvane
