#pragma once

#include "engine/platform/UserDefault.h"
#include "game/player/NetworkHelper.h"
#include "tests/game/host/RecordingHostBridge.h"

// Counts the save's uploads without a network: a logged-in player and a host that knows no cloud
// address, so every upload asks the host for the address once and goes no further.
class UploadCount {
  public:
    explicit UploadCount(RecordingHostBridge& host) : m_host(host) {
        m_host.baseUrl = "";
        ke::UserDefault::getInstance()->setIntegerForKey("uid", 7);
        NetworkHelper::purgeBaseUrl();
    }
    ~UploadCount() { NetworkHelper::purgeBaseUrl(); }

    int uploads() const { return m_host.count("getBaseUrl"); }

  private:
    RecordingHostBridge& m_host;
};
