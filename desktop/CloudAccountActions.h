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
struct AccountRequest;

// The game's account panel on the desktop and in the browser: logs in or registers the account the
// player typed, changes its password, logs it out, or deletes it on the service. Each outcome is
// told with a toast; after a logout or a deletion nothing is uploaded until the next login.
class CloudAccountActions {
  public:
    explicit CloudAccountActions(DesktopHostBridge& bridge);
    ~CloudAccountActions();
    CloudAccountActions(const CloudAccountActions&) = delete;
    CloudAccountActions& operator=(const CloudAccountActions&) = delete;

    void run(const AccountRequest& request);

  private:
    void logIn(const AccountRequest& request, bool mayRegister);
    void changePassword(const AccountRequest& request);
    void onPasswordChanged(ke::HttpResponse* response);
    void signOut(const AccountRequest& request, bool deleting);
    // A POST to the service with the device's token; the answer goes to done while this lives.
    void post(const std::string& path, std::string body, std::function<void(ke::HttpResponse*)> done);
    void onSignedOut(bool deleting, ke::HttpResponse* response);

    DesktopHostBridge& _bridge;
    std::unique_ptr<CloudLogin> _login;
    // Answers that arrive after this object is gone must not reach it.
    std::shared_ptr<bool> _alive;
};

}  // namespace kelvane
