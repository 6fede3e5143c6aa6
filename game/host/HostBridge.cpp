/*
 * Keeps one bridge pointer for the whole process, which install() replaces and current() returns.
 */
#include "game/host/HostBridge.h"

namespace {
HostBridge* installedBridge = nullptr;
}

// Passing nullptr uninstalls the bridge; the previous one is neither deleted nor returned.
void HostBridge::install(HostBridge* bridge) {
    installedBridge = bridge;
}

HostBridge* HostBridge::current() {
    return installedBridge;
}
