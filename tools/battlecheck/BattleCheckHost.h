#pragma once

#include <string>
#include <vector>

#include "engine/render/NullRenderer.h"
#include "game/host/HostBridge.h"

namespace ke {
class GLView;
}

// The engine around the checked battles, as the desktop program sets it up but on the null renderer:
// the view of the design size, every screen the battle leads to registered, a writable folder of its
// own, and a host that writes down the data points the game sends.
class BattleCheckHost : public HostBridge {
  public:
    BattleCheckHost();
    ~BattleCheckHost() override;
    BattleCheckHost(const BattleCheckHost&) = delete;
    BattleCheckHost& operator=(const BattleCheckHost&) = delete;

    // A fresh save and no scene: every battle starts from the same place.
    void startOver();

    bool callStaticVoidMethod(const std::string& className, const std::string& method,
                              const std::string& signature, const std::vector<Argument>& args) override;
    bool callStaticStringMethod(const std::string& className, const std::string& method,
                                const std::string& signature, std::string& result) override;

    // (code, a, b) of every data point since the last startOver.
    const std::vector<std::vector<int>>& dataPoints() const { return m_dataPoints; }

  private:
    ke::NullRenderer m_null;
    ke::GLView* m_view = nullptr;
    std::string m_ownDataDir;
    std::vector<std::vector<int>> m_dataPoints;
};
