#pragma once

#include <memory>
#include <string>

namespace ke {
class HttpResponse;
}

namespace kelvane {

class DesktopHostBridge;

// What the phone's host does at start-up, done by the desktop: log the account in to the cloud
// service (registering it first when asked and the service does not know it), fetch the account's
// save document with the token, and hand both to the game's login entry point. The token goes to
// the bridge, in memory; neither it nor the password is ever logged.
class CloudLogin {
  public:
    enum class State { Idle, LoggingIn, Registering, Fetching, LoggedIn, Failed };

    struct Account {
        std::string name;
        std::string password;
        bool mayRegister = false;
        // Asked for by the player (the account panel): the outcome is told with a toast.
        bool announce = false;
    };

    // `baseUrl` without a trailing "/".
    CloudLogin(DesktopHostBridge& bridge, std::string baseUrl, Account account);
    ~CloudLogin();

    CloudLogin(const CloudLogin&) = delete;
    CloudLogin& operator=(const CloudLogin&) = delete;

    // Sends the login; the rest follows as the answers arrive on the main thread.
    void start();
    State getState() const { return _state; }

  private:
    void sendAccountRequest(const char* path);
    void onAccountAnswer(ke::HttpResponse* response);
    void fetchDocument(int uid);
    void fail(const std::string& why);
    void forgetPassword();

    DesktopHostBridge& _bridge;
    std::string _baseUrl;
    Account _account;
    State _state = State::Idle;
    // Answers that arrive after this object is gone must not reach it.
    std::shared_ptr<bool> _alive;
};

}  // namespace kelvane
