#pragma once

#include <memory>
#include <string>

#include "cloud/Store.h"

namespace cloud {

// Opens the store a --store URL names: "sqlite:PATH" or "postgresql:CONNINFO" (a key=value
// string or a postgresql:// URI). Throws StoreError when it cannot.
std::unique_ptr<Store> openStore(const std::string& url);

}  // namespace cloud
