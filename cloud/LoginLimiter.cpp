/*
 * Turns the store's failure records into a wait in seconds, holding no counts of its own. A name
 * and an address are looked up as separate subjects, and both must be under their limits.
 */
#include "cloud/LoginLimiter.h"

#include <algorithm>

namespace cloud {
namespace {

// The prefixes keep a name and an address with the same text from sharing one count.
std::string accountSubject(const std::string& name) {
    return "account:" + name;
}

std::string addressSubject(const std::string& address) {
    return "address:" + address;
}

}  // namespace

LoginLimiter::LoginLimiter(Store& store, LoginLimits limits) : store_(store), limits_(limits) {}

std::optional<std::int64_t> LoginLimiter::wait(const std::string& subject, int limit, std::int64_t now) {
    FailureCount failures = store_.loginFailures(subject, now - limits_.windowSeconds);
    if (failures.count < limit) return std::nullopt;
    // With a 900-second window, an oldest failure at 1000 and now at 1300, the wait is 600. The
    // floor of 1 avoids answering zero seconds while still refusing.
    return std::max<std::int64_t>(1, failures.oldest + limits_.windowSeconds - now);
}

std::optional<std::int64_t> LoginLimiter::retryAfter(const std::string& name, const std::string& address,
                                                     std::int64_t now) {
    auto byAccount = wait(accountSubject(name), limits_.perAccount, now);
    auto byAddress = wait(addressSubject(address), limits_.perAddress, now);
    if (!byAccount) return byAddress;
    if (!byAddress) return byAccount;
    return std::max(*byAccount, *byAddress);
}

void LoginLimiter::failed(const std::string& name, const std::string& address, std::int64_t now) {
    store_.addLoginFailure(accountSubject(name), now);
    store_.addLoginFailure(addressSubject(address), now);
}

void LoginLimiter::succeeded(const std::string& name) {
    // The address keeps its failures, so one good login does not reset its count for other names.
    store_.clearLoginFailures(accountSubject(name));
}

}  // namespace cloud
