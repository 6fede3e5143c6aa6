#pragma once

#include <memory>
#include <string>

namespace ke {
class HttpResponse;
}

namespace kelvane {

class CloudLogin;
class DesktopHostBridge;

// The game's account panel on the desktop: logs in or registers the account the program was
// given (--account or KELVANE_CLOUD_ACCOUNT, the password from KELVANE_CLOUD_PASSWORD), logs it out,
// or deletes it on the service. Each outcome is told with a toast; after a logout or a deletion
// nothing is uploaded until the next login.
class CloudAccountActions {
  public:
    explicit CloudAccountActions(DesktopHostBridge& bridge);
    ~CloudAccountActions();
    CloudAccountActions(const CloudAccountActions&) = delete;
    CloudAccountActions& operator=(const CloudAccountActions&) = delete;

    // "login", "register", "logout" or "delete".
    void run(const std::string& action);

  private:
    void logIn(bool mayRegister);
    void signOut(bool deleting);
    void onSignedOut(bool deleting, ke::HttpResponse* response);

    DesktopHostBridge& _bridge;
    std::unique_ptr<CloudLogin> _login;
    // Answers that arrive after this object is gone must not reach it.
    std::shared_ptr<bool> _alive;
};

}  // namespace kelvane
