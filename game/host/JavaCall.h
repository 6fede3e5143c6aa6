#pragma once

#include <string>

// Data point codes, the set-1 code of each pair; the level-set-2 code is one more.
enum SEND_POINT_TYPE {
    SEND_POINT_LEVEL_START = 9000,
    SEND_POINT_ENTER_MAP = 9002,
    SEND_POINT_LEVEL_RESULT = 9004,
    SEND_POINT_LEVEL_GRADE = 9006,
    SEND_POINT_ITEM_USED = 9008,
    SEND_POINT_RESULT_BUTTON = 9010,
};

// The game's calls into the host application. Every call goes through the installed HostBridge to a
// static method of the host class; a method the host does not offer is skipped without a word.
class JavaCall {
  public:
    static constexpr const char* HOST_CLASS = "com/morvik/kelvane/KelvaneDefensive";
    // The value a data point sends for "nothing here".
    static constexpr int ABSENT = -1;

    // The cloud service's base address, "" when the host cannot tell.
    static std::string getBaseUrl();
    // The bearer token of the logged-in player for the cloud service, "" when there is none.
    static std::string getAuthToken();
    static void androidToast(const std::string& text);
    static void changeBg(int background);
    static void showSetting();
    static void uploadDataPointThree(int code, int a, int b);
    // What the player typed into the account panel.
    struct AccountEntry {
        std::string name;
        std::string password;
        std::string newPassword;
    };
    // The player's account on the cloud service: the host logs in, registers, changes the password,
    // logs out or deletes ("login", "register", "password", "logout", "delete") with what was typed,
    // and tells the outcome with a toast. The copies made on the way are wiped after the call.
    static void accountAction(const std::string& action, const AccountEntry& typed);
    // The name of the account the host is logged in with, "" when none.
    static std::string getAccountName();
    // What the host was started with for the panel's fields, "" for none (never logged or shown).
    static std::string getSuggestedAccount();
    static std::string getSuggestedPassword();
    static std::string getSuggestedNewPassword();

    static void send_datapoint(int code, int a, int b) { uploadDataPointThree(code, a, b); }
    static void send_datapoint(int code, int b) { uploadDataPointThree(code, ABSENT, b); }
    static void send_datapoint(int code) { uploadDataPointThree(code, ABSENT, ABSENT); }
};
