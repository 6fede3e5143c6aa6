/*
 * Handlers run on httplib's threads while the test seeds and reads the same maps from its own, so
 * both sides take m_mutex before they touch accounts, tokens, documents or the request log. A
 * handler records its request before judging it, which is why refused ones show up in received()
 * too. The bearer token leads to a uid, and the uid to the document. On the key-value paths a held
 * answer goes before a scripted one, and a scripted one before the service's own rules. The
 * destructor has to release held requests before it can stop the server and join the listener.
 */
#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A cloud-save service on an ephemeral loopback port that speaks the game's protocol: accounts with
// bearer tokens, and the two key-value requests, kept in memory. A test can replace every answer of
// the key-value paths with one of its own, or hold them until the server goes down.
class CloudServer {
  public:
    // One request as it came in, copied so that a test can look at it after the exchange is over.
    // A header the client left out is an empty string here.
    struct Received {
        std::string method;
        std::string path;
        std::map<std::string, std::string> query;
        std::string authorization;
        std::string contentType;
        std::string body;
    };
    // Status and body are independent, so a test can send a 200 whose JSON says 500, or text that
    // is no JSON.
    struct Scripted {
        int status;
        std::string body;
    };

    CloudServer() {
        m_server.Post("/api/account/register",
                      [this](const httplib::Request& q, httplib::Response& a) { account(q, a, true); });
        m_server.Post("/api/account/login",
                      [this](const httplib::Request& q, httplib::Response& a) { account(q, a, false); });
        m_server.Post("/api/account/logout",
                      [this](const httplib::Request& q, httplib::Response& a) { signOut(q, a, false); });
        m_server.Post("/api/account/password",
                      [this](const httplib::Request& q, httplib::Response& a) { changePassword(q, a); });
        m_server.Post("/api/account/delete",
                      [this](const httplib::Request& q, httplib::Response& a) { signOut(q, a, true); });
        m_server.Post("/api/player/kv/update",
                      [this](const httplib::Request& q, httplib::Response& a) { keyValue(q, a, true); });
        m_server.Get("/api/player/kv/query",
                     [this](const httplib::Request& q, httplib::Response& a) { keyValue(q, a, false); });
        // Binding here and not in the thread makes the port known before the constructor returns,
        // so url() needs no lock.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // Listening blocks until stop(), hence a thread of its own. m_listenerDone ends the wait
        // below if listening fails at once; is_running() alone would stay false and the loop would
        // spin for good.
        m_listener = std::thread([this] {
            m_server.listen_after_bind();
            m_listenerDone = true;
        });
        while (!m_server.is_running() && !m_listenerDone) std::this_thread::yield();
    }

    ~CloudServer() {
        {
            // The flag changes under the mutex, or a handler could test it, miss the notification
            // and then sleep for good.
            std::lock_guard lock(m_mutex);
            m_letGo = true;
        }
        // Waking comes before stopping: the listener returns only when its workers have finished,
        // and a handler still waiting in keyValue would keep join() from ending.
        m_released.notify_all();
        m_server.stop();
        m_listener.join();
    }

    // Without a trailing "/", the way a host hands the address over.
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    // An account the test logs in with; returns its token.
    std::string addAccount(const std::string& name, const std::string& password, int uid) {
        // The password length is not checked here. A name used before gets the new password and
        // uid, while tokens given out earlier stay valid.
        std::lock_guard lock(m_mutex);
        m_accounts[name] = {password, uid};
        return issueToken(uid);
    }
    // Puts the document in place without a request, so nothing is added to received().
    void store(int uid, const std::string& value) {
        std::lock_guard lock(m_mutex);
        m_values[uid] = value;
    }
    // nullopt means that no document is stored, which an empty text could not tell.
    std::optional<std::string> stored(int uid) {
        std::lock_guard lock(m_mutex);
        auto found = m_values.find(uid);
        if (found == m_values.end()) return std::nullopt;
        return found->second;
    }
    // Stays in force for later key-value requests, whatever their token or uid; another call
    // replaces it.
    void answerWith(Scripted answer) {
        std::lock_guard lock(m_mutex);
        m_scripted = std::move(answer);
    }
    void holdAnswers() {
        std::lock_guard lock(m_mutex);
        m_hold = true;
    }
    // A copy, since a handler may add to the log while the test reads.
    std::vector<Received> received() {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

  private:
    // Inclusive: 7 characters are refused, 8 pass.
    static constexpr std::size_t MIN_PASSWORD = 8;

    struct Account {
        std::string password;
        int uid;
    };

    // A refusal with the service's reason, as it gives one for a bad registration.
    static void refuse(httplib::Response& a, int code, const std::string& message) {
        a.status = code;
        a.set_content(nlohmann::json{{"code", code}, {"message", message}}.dump(), "application/json");
    }

    // The code goes out twice, as HTTP status and in the JSON. Data is added only to a 200, so the
    // {} passed with a refusal is dropped, while a 200 with nullptr becomes
    // {"code":200,"data":null}.
    static void answer(httplib::Response& a, int code, const nlohmann::json& data) {
        a.status = code;
        nlohmann::json body = {{"code", code}};
        if (code == 200) body["data"] = data;
        a.set_content(body.dump(), "application/json");
    }

    // The caller holds m_mutex. The running number keeps the tokens of one uid apart: the first
    // two issued for 4711 would be token-4711-1 and token-4711-2, both valid.
    std::string issueToken(int uid) {
        const std::string token = "token-" + std::to_string(uid) + "-" + std::to_string(++m_issued);
        m_tokens[token] = uid;
        return token;
    }

    // Also called with m_mutex held. The query becomes a plain map, so of a repeated parameter the
    // last value remains.
    void record(const httplib::Request& q) {
        Received r{
            q.method, q.path, {}, q.get_header_value("Authorization"), q.get_header_value("Content-Type"),
            q.body};
        for (const auto& [name, value] : q.params) r.query[name] = value;
        m_received.push_back(std::move(r));
    }

    void account(const httplib::Request& q, httplib::Response& a, bool registering) {
        std::lock_guard lock(m_mutex);
        record(q);
        // With these arguments parse gives a discarded value instead of throwing; is_object() is
        // false for it, so bad JSON ends as a 400.
        const nlohmann::json body = nlohmann::json::parse(q.body, nullptr, false);
        if (!body.is_object() || !body.contains("name") || !body.contains("password"))
            return answer(a, 400, {});
        const std::string name = body["name"].get<std::string>();
        const std::string password = body["password"].get<std::string>();
        auto found = m_accounts.find(name);
        if (registering) {
            // Length is checked before the name: a short password for a taken name gets 400, not
            // 409.
            if (password.size() < MIN_PASSWORD) return refuse(a, 400, "a password has at least 8 characters");
            if (found != m_accounts.end()) return answer(a, 409, {});
            // emplace hands back the new entry, so found points at an account whichever branch was
            // taken.
            found = m_accounts.emplace(name, Account{password, m_nextUid++}).first;
        } else if (found == m_accounts.end() || found->second.password != password) {
            return answer(a, 401, {});
        }
        const int uid = found->second.uid;
        answer(a, 200, {{"uid", uid}, {"token", issueToken(uid)}});
    }

    // Logout drops the token; deleting, with the account's password, drops the account, its
    // tokens and its document.
    void signOut(const httplib::Request& q, httplib::Response& a, bool deleting) {
        std::lock_guard lock(m_mutex);
        record(q);
        const std::string bearer = "Bearer ";
        const std::string authorization = q.get_header_value("Authorization");
        // rfind at position 0 is a test for the prefix. "Bearer token-4711-1" leaves token-4711-1
        // to look up; a missing header is "" and ends as 401.
        const auto token = authorization.rfind(bearer, 0) == 0
                               ? m_tokens.find(authorization.substr(bearer.size()))
                               : m_tokens.end();
        if (token == m_tokens.end()) return answer(a, 401, {});
        // Copied, because the entry it comes from is erased further down.
        const int uid = token->second;
        if (!deleting) {
            m_tokens.erase(token);
            return answer(a, 200, nullptr);
        }
        const nlohmann::json body = nlohmann::json::parse(q.body, nullptr, false);
        // Accounts are keyed by name and the token knows only the uid, so this is a search.
        auto account = m_accounts.begin();
        while (account != m_accounts.end() && account->second.uid != uid) ++account;
        // The order matters: the account is looked at only when found, and value() throws on JSON
        // that is no object.
        if (account == m_accounts.end() || !body.is_object() ||
            body.value("password", "") != account->second.password)
            return answer(a, 401, {});
        m_accounts.erase(account);
        m_values.erase(uid);
        std::erase_if(m_tokens, [uid](const auto& entry) { return entry.second == uid; });
        answer(a, 200, nullptr);
    }

    // With the right password: every token of the account goes and the caller gets a new one.
    void changePassword(const httplib::Request& q, httplib::Response& a) {
        std::lock_guard lock(m_mutex);
        record(q);
        const std::string bearer = "Bearer ";
        const std::string authorization = q.get_header_value("Authorization");
        const auto token = authorization.rfind(bearer, 0) == 0
                               ? m_tokens.find(authorization.substr(bearer.size()))
                               : m_tokens.end();
        if (token == m_tokens.end()) return answer(a, 401, {});
        const int uid = token->second;
        const nlohmann::json body = nlohmann::json::parse(q.body, nullptr, false);
        auto account = m_accounts.begin();
        while (account != m_accounts.end() && account->second.uid != uid) ++account;
        if (account == m_accounts.end() || !body.is_object() ||
            body.value("password", "") != account->second.password)
            return answer(a, 401, {});
        // A missing newPassword reads as "" and is refused as too short. The present password has
        // been checked by then, so a wrong one gets 401 whatever the new one is.
        const std::string next = body.value("newPassword", "");
        if (next.size() < MIN_PASSWORD) return refuse(a, 400, "a password has at least 8 characters");
        account->second.password = next;
        // Erase first, issue second: the other way round the new token would be dropped with the
        // old ones.
        std::erase_if(m_tokens, [uid](const auto& entry) { return entry.second == uid; });
        answer(a, 200, {{"uid", uid}, {"token", issueToken(uid)}});
    }

    void keyValue(const httplib::Request& q, httplib::Response& a, bool updating) {
        // A unique_lock, since waiting on m_released must give the mutex up; holding it would
        // block the test's calls and the destructor that sets m_letGo.
        std::unique_lock lock(m_mutex);
        record(q);
        if (m_hold) {
            m_released.wait(lock, [this] { return m_letGo; });
            return answer(a, 503, {});
        }
        if (m_scripted) {
            a.status = m_scripted->status;
            return a.set_content(m_scripted->body, "application/json");
        }
        const std::string bearer = "Bearer ";
        const std::string authorization = q.get_header_value("Authorization");
        const auto token = authorization.rfind(bearer, 0) == 0
                               ? m_tokens.find(authorization.substr(bearer.size()))
                               : m_tokens.end();
        if (token == m_tokens.end()) return answer(a, 401, {});
        // Compared as text: 4711 matches, 04711 does not. A valid token used for another uid gets
        // 403, not 401.
        if (!q.has_param("uid") || std::to_string(token->second) != q.get_param_value("uid"))
            return answer(a, 403, {});
        const int uid = token->second;
        if (updating) {
            const nlohmann::json body = nlohmann::json::parse(q.body, nullptr, false);
            if (!body.is_object() || !body.contains("value") || !body["value"].is_string())
                return answer(a, 400, {});
            m_values[uid] = body["value"].get<std::string>();
            return answer(a, 200, nullptr);
        }
        const auto value = m_values.find(uid);
        // No document is a success with null data, not an error.
        if (value == m_values.end()) return answer(a, 200, nullptr);
        answer(a, 200, {{"value", value->second}});
    }

    httplib::Server m_server;
    int m_port = 0;
    // Atomic because the constructor reads it without the mutex.
    std::atomic<bool> m_listenerDone{false};
    std::thread m_listener;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_letGo = false;
    bool m_hold = false;
    std::optional<Scripted> m_scripted;
    std::map<std::string, Account> m_accounts;
    std::map<std::string, int> m_tokens;
    // One document per uid; the gameId and key of a request are recorded but do not choose it.
    std::map<int, std::string> m_values;
    std::vector<Received> m_received;
    int m_issued = 0;
    int m_nextUid = 100;
};
