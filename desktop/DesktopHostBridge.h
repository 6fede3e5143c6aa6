#pragma once

#include <functional>
#include <string>
#include <vector>

#include "desktop/AccountRequest.h"
#include "game/host/HostBridge.h"

namespace kelvane {

// The desktop program's side of the host calls. There is no phone around the game here, so each
// method does the desktop's nearest thing: the cloud address is the one the program was given, the
// token the one its login got, a toast is a line on the console, and backgrounds, the settings page
// and data points are logged. The account panel's fields start from what the program was started
// with: KELVANE_CLOUD_ACCOUNT (or --account), KELVANE_CLOUD_PASSWORD and KELVANE_CLOUD_NEW_PASSWORD.
class DesktopHostBridge : public HostBridge {
  public:
    // `cloudUrl`: the cloud service's base address ("" when there is none).
    explicit DesktopHostBridge(std::string cloudUrl);

    bool callStaticVoidMethod(const std::string& className, const std::string& method,
                              const std::string& signature, const std::vector<Argument>& args) override;
    bool callStaticStringMethod(const std::string& className, const std::string& method,
                                const std::string& signature, std::string& result) override;

    // Every line the bridge printed or logged, in order, for a look at the end of a run.
    const std::vector<std::string>& getLines() const { return _lines; }
    int getBackground() const { return _background; }
    // The bearer token of the logged-in account, kept in memory only and never logged.
    void setAuthToken(std::string token) { _authToken = std::move(token); }
    const std::string& getAuthToken() const { return _authToken; }
    // The logged-in account's name, what the game's account panel shows ("" when none).
    void setAccountName(std::string name) { _accountName = std::move(name); }
    // Carries out the account panel's presses with what the player typed.
    void setAccountActions(std::function<void(const AccountRequest&)> actions) {
        _accountActions = std::move(actions);
    }

  private:
    void say(const std::string& line, bool onConsole);

    std::string _cloudUrl;
    std::string _authToken;
    std::string _accountName;
    std::function<void(const AccountRequest&)> _accountActions;
    int _background = 0;
    std::vector<std::string> _lines;
};

}  // namespace kelvane
