#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ke {
class HttpResponse;
}

namespace kelvane {

class CloudLogin;
class DesktopHostBridge;

// The game's account panel on the desktop: logs in or registers the account the program was
// given (--account or KELVANE_CLOUD_ACCOUNT, the password from KELVANE_CLOUD_PASSWORD), changes its
// password to KELVANE_CLOUD_NEW_PASSWORD, logs it out, or deletes it on the service. Each outcome is
// told with a toast; after a logout or a deletion nothing is uploaded until the next login.
class CloudAccountActions {
  public:
    explicit CloudAccountActions(DesktopHostBridge& bridge);
    ~CloudAccountActions();
    CloudAccountActions(const CloudAccountActions&) = delete;
    CloudAccountActions& operator=(const CloudAccountActions&) = delete;

    // "login", "register", "password", "logout" or "delete".
    void run(const std::string& action);

  private:
    void logIn(bool mayRegister);
    void changePassword();
    void onPasswordChanged(ke::HttpResponse* response);
    void signOut(bool deleting);
    // A POST to the service with the device's token; the answer goes to done while this lives.
    void post(const std::string& path, std::string body, std::function<void(ke::HttpResponse*)> done);
    void onSignedOut(bool deleting, ke::HttpResponse* response);

    DesktopHostBridge& _bridge;
    std::unique_ptr<CloudLogin> _login;
    // Answers that arrive after this object is gone must not reach it.
    std::shared_ptr<bool> _alive;
};

}  // namespace kelvane
