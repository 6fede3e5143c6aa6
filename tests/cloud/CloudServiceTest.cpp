// The service over real HTTP, once per store: SQLite always, PostgreSQL when scripts/with-postgres
// (which ./test.sh uses) has started one.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <thread>
#include <vector>

#include "CloudHarness.h"
#include "cloud/PgConnection.h"
#include "cloud/SqliteConnection.h"

namespace cloudtest {
namespace {

constexpr const char* kGame = "kelvaneDefense";
constexpr const char* kKey = "user_info";
// In seconds, the unit of the test clock now_.
constexpr std::int64_t kDay = 24 * 60 * 60;

// Gives every pair of player and round its own text, so a comparison reveals both another player's
// document and an older one.
std::string roundDocument(int player, int round) {
    return nlohmann::json{{"player", player}, {"round", round}}.dump();
}

// Runs each TEST_P once per store kind, the parameter being the string StoreUnderTest::make takes.
// Each test gets its own service, client and clock.
class CloudServiceTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        store_ = std::make_unique<StoreUnderTest>(StoreUnderTest::make(GetParam()));
        // FAIL and GTEST_SKIP both return from SetUp, and GoogleTest then leaves out the test
        // body, so no test runs with a null api_.
        if (store_->url.empty()) {
            if (postgresRequired()) FAIL() << "KELVANE_REQUIRE_POSTGRES is set but KELVANE_TEST_POSTGRES is not";
            GTEST_SKIP() << "no PostgreSQL: set KELVANE_TEST_POSTGRES or run through scripts/with-postgres";
        }
        start();
    }

    // Also serves as a restart in the middle of a test: the store and the clock stay, while the
    // service is replaced. The old service is destroyed before the new one opens the same store,
    // and the Api is rebuilt because its client belongs to the old service.
    void start() {
        service_.reset();
        service_ = std::make_unique<RunningService>(store_->url, &now_);
        api_ = std::make_unique<Api>(*service_);
    }

    // Declared before service_, which gets its address. Members are destroyed in reverse order, so
    // the clock and the store both outlive the service.
    std::atomic<std::int64_t> now_{1'800'000'000};
    std::unique_ptr<StoreUnderTest> store_;
    std::unique_ptr<RunningService> service_;
    std::unique_ptr<Api> api_;
};

TEST_P(CloudServiceTest, RegisterLoginAndLogoutHandOutTokensThatWorkUntilLoggedOut) {
    std::string name = uniqueName("ana");
    Session first = api_->newPlayer(name, "s3cret-pass");
    EXPECT_GT(first.uid, 0);
    EXPECT_EQ(first.token.size(), 64u);

    Reply login = api_->login(name, "s3cret-pass");
    ASSERT_EQ(login.status, 200) << login.body.dump();
    Session second{login.body["data"]["uid"].get<std::int64_t>(),
                   login.body["data"]["token"].get<std::string>()};
    // Logging in again reaches the same account but hands out a new token, so each device holds
    // one of its own.
    EXPECT_EQ(second.uid, first.uid);
    EXPECT_NE(second.token, first.token);

    EXPECT_EQ(api_->logout(first.token).status, 200);
    EXPECT_EQ(api_->query(first, kGame, kKey).status, 401);
    // A token that was logged out counts as unknown, even for another logout.
    EXPECT_EQ(api_->logout(first.token).status, 401);
    EXPECT_EQ(api_->query(second, kGame, kKey).status, 200) << "logging out one device keeps the other";
}

TEST_P(CloudServiceTest, WrongPasswordAndUnknownNameGetTheSameAnswer) {
    std::string name = uniqueName("ben");
    api_->newPlayer(name, "right-password");
    Reply wrongPassword = api_->login(name, "wrong-password");
    Reply unknownName = api_->login(uniqueName("nobody"), "right-password");
    EXPECT_EQ(wrongPassword.status, 401);
    // The whole bodies are compared, because any difference would tell a caller which names exist.
    EXPECT_EQ(wrongPassword.body, unknownName.body);
    EXPECT_FALSE(wrongPassword.body.contains("data"));
}

TEST_P(CloudServiceTest, ATakenNameIsRefusedAndKeepsItsPassword) {
    std::string name = uniqueName("cleo");
    Session owner = api_->newPlayer(name, "first-password");
    EXPECT_EQ(api_->registerAccount(name, "second-password").status, 409);
    // The refused registration must leave the account untouched: the second password does not
    // work, and the first still leads to the owner's uid.
    EXPECT_EQ(api_->login(name, "second-password").status, 401);
    EXPECT_EQ(api_->login(name, "first-password").body["data"]["uid"], owner.uid);
}

TEST_P(CloudServiceTest, RegistrationRefusesBadNamesPasswordsAndBodies) {
    struct Case {
        const char* what;
        std::string body;
    };
    auto creds = [](const std::string& name, const std::string& password) {
        return nlohmann::json{{"name", name}, {"password", password}}.dump();
    };
    // Each case breaks one rule and keeps the rest valid. The é takes two bytes in UTF-8, so seven
    // of them make 14 bytes but still only 7 characters, one short of the minimum of 8.
    const std::vector<Case> cases = {
        {"name of two characters", creds("ab", "long enough")},
        {"name of 65 characters", creds(std::string(65, 'n'), "long enough")},
        {"name with a space", creds("an na", "long enough")},
        {"name with a slash", creds("an/na", "long enough")},
        {"password of 7 characters", creds(uniqueName("dan"), "1234567")},
        {"7 characters in 14 bytes", creds(uniqueName("dan"), "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9")},
        {"not JSON", "name=dan&password=12345678"},
        {"a JSON array", "[\"dan\", \"12345678\"]"},
        {"password missing", R"({"name":"dan-x"})"},
        {"name not a string", R"({"name":5,"password":"12345678"})"},
        {"invalid UTF-8", std::string("{\"name\":\"dan-y\",\"password\":\"12345678\xff\"}")},
    };
    for (const Case& c : cases) {
        Reply r = api_->post("/api/account/register", c.body);
        EXPECT_EQ(r.status, 400) << c.what;
        EXPECT_TRUE(r.body["message"].is_string()) << c.what;
    }
    // The counterpart to the refused case: eight é are 16 bytes and pass. The name also shows that
    // dots and underscores are allowed.
    EXPECT_EQ(
        api_->registerAccount(uniqueName("e.v_a"), "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9").status,
        200)
        << "eight characters are enough whatever their bytes";
}

TEST_P(CloudServiceTest, UpdateThenQueryReturnsTheLatestDocument) {
    Session s = api_->newPlayer(uniqueName("fay"));
    Reply empty = api_->query(s, kGame, kKey);
    ASSERT_EQ(empty.status, 200);
    // An absent document is a 200 with data present and null, not a 404, so the key is checked
    // before its value.
    ASSERT_TRUE(empty.body.contains("data"));
    EXPECT_TRUE(empty.body["data"].is_null()) << "nothing stored yet";

    const std::string document = R"({"lastlevel":7,"money":120,"sound_on":true,"quote":"\"hi\" \u00e9"})";
    Reply stored = api_->update(s, kGame, kKey, document);
    EXPECT_EQ(stored.status, 200);
    EXPECT_TRUE(stored.body["data"].is_null());
    // The value comes back as a JSON string holding the document's text, so this compares
    // characters and not parsed JSON.
    EXPECT_EQ(api_->query(s, kGame, kKey).body["data"]["value"], document);

    // Parsing and writing this text again would lose its line breaks and tabs, so it only matches
    // if the service keeps the text as it was sent.
    const std::string spaced = "{\n\t\"lastlevel\": 8,\r\n \"name\": \"Zo\xc3\xab \\\\ \\u0001\"}\n";
    api_->update(s, kGame, kKey, spaced);
    EXPECT_EQ(api_->query(s, kGame, kKey).body["data"]["value"], spaced) << "whitespace, UTF-8 and escapes";
    EXPECT_TRUE(api_->query(s, kGame, "other_key").body["data"].is_null());
    EXPECT_TRUE(api_->query(s, "otherGame", kKey).body["data"].is_null());
}

TEST_P(CloudServiceTest, ADocumentNearTheBodyLimitIsKeptWhole) {
    Session s = api_->newPlayer(uniqueName("gil"));
    // The JSON around the x's adds 8 bytes, so the document is kMaxBody - 202 bytes long. Those
    // 202 bytes leave room for the other fields of the upload and for the backslashes that escape
    // the document's quotes.
    std::string document = "{\"x\":\"" + std::string(cloud::CloudServer::kMaxBody - 210, 'x') + "\"}";
    ASSERT_EQ(api_->update(s, kGame, kKey, document).status, 200);
    EXPECT_EQ(api_->query(s, kGame, kKey).body["data"]["value"], document);
}

// Separates the two refusals: 401 when the token stands for no session, 403 when it is valid but
// belongs to another uid than the one in the request.
TEST_P(CloudServiceTest, TokensAreCheckedOnEveryKeyValueRequest) {
    Session ida = api_->newPlayer(uniqueName("ida"));
    Session jon = api_->newPlayer(uniqueName("jon"));
    std::string query = Api::kvTarget("query", kGame, ida.uid, kKey);
    std::string update = Api::kvTarget("update", kGame, ida.uid, kKey);
    std::string body = Api::uploadBody(kGame, kKey, ida.uid, "{}");

    EXPECT_EQ(api_->get(query).status, 401) << "no token";
    EXPECT_EQ(api_->post(update, body).status, 401) << "no token";
    EXPECT_EQ(api_->get(query, std::string(64, 'a')).status, 401) << "unknown token";
    EXPECT_EQ(api_->get(query, "not-a-token").status, 401) << "malformed token";
    EXPECT_EQ(api_->get(query, jon.token).status, 403) << "another account's token";
    EXPECT_EQ(api_->post(update, body, jon.token).status, 403) << "another account's token";

    // Uses a client directly to write the Authorization header by hand, as Api takes only the
    // token.
    auto client = service_->client();
    auto basic = client.Get(query.c_str(), {{"Authorization", "Basic " + ida.token}});
    ASSERT_TRUE(basic);
    EXPECT_EQ(basic->status, 401) << "only bearer tokens count";
    auto lowerCase = client.Get(query.c_str(), {{"Authorization", "bearer " + ida.token}});
    ASSERT_TRUE(lowerCase);
    EXPECT_EQ(lowerCase->status, 200) << "the scheme's case does not matter";
}

TEST_P(CloudServiceTest, ATokenRunsOutAfterThirtyDays) {
    Session s = api_->newPlayer(uniqueName("kim"));
    // Moves to the last second in which the token is valid. One second later exactly 30 days have
    // passed and it is refused, so the end of the period is exclusive.
    now_ += 30 * kDay - 1;
    EXPECT_EQ(api_->query(s, kGame, kKey).status, 200);
    now_ += 1;
    EXPECT_EQ(api_->query(s, kGame, kKey).status, 401);
    EXPECT_EQ(api_->logout(s.token).status, 401);
}

TEST_P(CloudServiceTest, MalformedKeyValueRequestsAreRefusedWith400) {
    Session s = api_->newPlayer(uniqueName("lia"));
    const std::string uid = std::to_string(s.uid);
    const std::string good = "?gameId=kelvaneDefense&uid=" + uid + "&key=user_info";
    struct Case {
        const char* what;
        std::string query;
        std::string body;
    };
    // The uid and the value are taken as JSON values so that a case can pass the wrong type.
    // ordered_json keeps the fields in the order written here.
    auto body = [&](const std::string& gameId, const std::string& key, const nlohmann::json& uidValue,
                    const nlohmann::json& value) {
        return nlohmann::ordered_json{{"gameId", gameId}, {"key", key}, {"uid", uidValue}, {"value", value}}
            .dump();
    };
    const std::string okBody = body(kGame, kKey, s.uid, "{}");
    // The value's JSON string exactly as given, bytes that no encoder would write included.
    auto rawValue = [&](const std::string& quoted) {
        return R"({"gameId":"kelvaneDefense","key":"user_info","uid":)" + uid + R"(,"value":")" + quoted + "\"}";
    };
    const std::vector<Case> cases = {
        {"body names another game", good, body("otherGame", kKey, s.uid, "{}")},
        {"body names another key", good, body(kGame, "other", s.uid, "{}")},
        {"body names another uid", good, body(kGame, kKey, s.uid + 1, "{}")},
        {"body uid is a string", good, body(kGame, kKey, uid, "{}")},
        {"body uid is a fraction", good, body(kGame, kKey, static_cast<double>(s.uid) + 0.5, "{}")},
        {"value is an object", good, body(kGame, kKey, s.uid, nlohmann::json::object())},
        {"value is a number", good, body(kGame, kKey, s.uid, 5)},
        {"value is null", good, body(kGame, kKey, s.uid, nullptr)},
        {"value holds U+0000", good, body(kGame, kKey, s.uid, std::string("a\0b", 3))},
        {"value missing", good, R"({"gameId":"kelvaneDefense","key":"user_info","uid":)" + uid + "}"},
        {"body is not JSON", good, "{\"gameId\":"},
        {"body is empty", good, ""},
        {"body is deeply nested", good, std::string(100000, '[') + std::string(100000, ']')},
        {"value is not UTF-8", good, rawValue(R"({\"a\":\")" + std::string("\xff") + R"(\"})")},
        {"value escapes half a surrogate pair", good, rawValue(R"({\"a\":\"\\ud800\"})")},
        {"gameId missing", "?uid=" + uid + "&key=user_info", okBody},
        {"gameId with a space", "?gameId=kelvane%20Defense&uid=" + uid + "&key=user_info", okBody},
        {"key of 65 characters", "?gameId=kelvaneDefense&uid=" + uid + "&key=" + std::string(65, 'k'),
         okBody},
        {"key given twice", good + "&key=other", okBody},
        {"uid not a number", "?gameId=kelvaneDefense&uid=abc&key=user_info", okBody},
        {"uid with a leading zero", "?gameId=kelvaneDefense&uid=0" + uid + "&key=user_info", okBody},
        {"uid negative", "?gameId=kelvaneDefense&uid=-1&key=user_info", okBody},
    };
    for (const Case& c : cases) {
        Reply r = api_->post("/api/player/kv/update" + c.query, c.body, s.token);
        EXPECT_EQ(r.status, 400) << c.what;
        EXPECT_TRUE(r.body["message"].is_string()) << c.what;
    }
    // The refused uploads with the good query aimed at this key, so one that slipped through would
    // be visible here.
    EXPECT_TRUE(api_->query(s, kGame, kKey).body["data"].is_null()) << "nothing refused was stored";
    EXPECT_EQ(api_->get("/api/player/kv/query?gameId=kelvaneDefense&uid=" + uid, s.token).status, 400);
}

TEST_P(CloudServiceTest, ABodyOverOneMebibyteIsRefusedWith413) {
    Session s = api_->newPlayer(uniqueName("max"));
    // The value alone already fills kMaxBody, so the fields around it push the body over the
    // limit.
    std::string body = Api::uploadBody(kGame, kKey, s.uid, std::string(cloud::CloudServer::kMaxBody, 'x'));
    Reply r = api_->post(Api::kvTarget("update", kGame, s.uid, kKey), body, s.token);
    EXPECT_EQ(r.status, 413);
    EXPECT_TRUE(api_->query(s, kGame, kKey).body["data"].is_null());
}

TEST_P(CloudServiceTest, UnknownRequestsGetAJsonAnswer) {
    Reply r = api_->get("/api/player/kv/delete");
    EXPECT_EQ(r.status, 404);
    // A known path with the wrong method is answered like an unknown path, with 404 and not 405.
    EXPECT_EQ(api_->get("/api/account/register").status, 404) << "register is POST only";
}

TEST_P(CloudServiceTest, TwoPlayersNeverSeeEachOthersDocuments) {
    Session nia = api_->newPlayer(uniqueName("nia"));
    Session oto = api_->newPlayer(uniqueName("oto"));
    ASSERT_NE(nia.uid, oto.uid);
    // Both players use the same game and key, so only the uid keeps their documents apart.
    api_->update(nia, kGame, kKey, R"({"who":"nia"})");
    EXPECT_TRUE(api_->query(oto, kGame, kKey).body["data"].is_null());
    api_->update(oto, kGame, kKey, R"({"who":"oto"})");
    EXPECT_EQ(api_->query(nia, kGame, kKey).body["data"]["value"], R"({"who":"nia"})");
    EXPECT_EQ(api_->query(oto, kGame, kKey).body["data"]["value"], R"({"who":"oto"})");
    // Pairs the other player's uid with a valid token of one's own. The upload must be refused and
    // the stored document must stay as it was.
    Session spoof{oto.uid, nia.token};
    EXPECT_EQ(api_->update(spoof, kGame, kKey, R"({"who":"nia"})").status, 403);
    EXPECT_EQ(api_->query(oto, kGame, kKey).body["data"]["value"], R"({"who":"oto"})");
}

TEST_P(CloudServiceTest, AccountsTokensAndDocumentsOutliveARestart) {
    std::string name = uniqueName("pia");
    Session s = api_->newPlayer(name, "restart-pass");
    api_->update(s, kGame, kKey, "{\"lastlevel\":12}");
    // Only the store carries over, so whatever still works afterwards was read from it and not
    // from the old service's memory.
    start();
    EXPECT_EQ(api_->query(s, kGame, kKey).body["data"]["value"], "{\"lastlevel\":12}")
        << "the old token still works";
    EXPECT_EQ(api_->login(name, "restart-pass").status, 200);
    EXPECT_EQ(api_->registerAccount(name, "restart-pass").status, 409);
}

// Eight players write 20 rounds each at the same time and read every write back at once, so a
// mix-up between requests shows up in the round where it happens.
TEST_P(CloudServiceTest, ConcurrentPlayersAllSucceedAndKeepTheirOwnLastWrite) {
    constexpr int kPlayers = 8;
    constexpr int kRounds = 20;
    std::vector<Session> players;
    for (int i = 0; i < kPlayers; ++i)
        players.push_back(api_->newPlayer(uniqueName("q" + std::to_string(i))));
    // The threads only count failures and the main thread does the check after joining them.
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i) {
        // i is captured by value because the loop changes it while the threads run. The players
        // vector is shared by reference and no longer changes once the first thread starts.
        threads.emplace_back([&, i] {
            // Each thread has a client of its own, so the requests travel on separate connections
            // and can overlap at the server.
            auto client = service_->client();
            httplib::Headers auth = {{"Authorization", "Bearer " + players[i].token}};
            for (int round = 0; round < kRounds; ++round) {
                std::string value = roundDocument(i, round);
                auto up =
                    client.Post(Api::kvTarget("update", kGame, players[i].uid, kKey).c_str(), auth,
                                Api::uploadBody(kGame, kKey, players[i].uid, value), "application/json");
                auto back = client.Get(Api::kvTarget("query", kGame, players[i].uid, kKey).c_str(), auth);
                // A request that got no answer gives an empty result, so that is tested before the
                // status or the body is read.
                if (!up || up->status != 200 || !back || back->status != 200 ||
                    nlohmann::json::parse(back->body)["data"]["value"] != value) {
                    ++failures;
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures, 0);
    for (int i = 0; i < kPlayers; ++i) {
        // Round 19 was the last one written, so nothing older may be left.
        EXPECT_EQ(api_->query(players[i], kGame, kKey).body["data"]["value"], roundDocument(i, kRounds - 1));
    }
}

TEST_P(CloudServiceTest, TheLogNamesEachRequestButNoSecret) {
    std::string name = uniqueName("rua");
    const std::string password = "hunter2-but-longer";
    Session s = api_->newPlayer(name, password);
    api_->login(name, password);
    api_->update(s, kGame, kKey, "{}");
    // The log may only be read once the service has stopped, as its threads write to the same
    // stream.
    service_->stop();
    std::string log = service_->log();
    EXPECT_NE(log.find("POST /api/account/register 200 "), std::string::npos) << log;
    EXPECT_NE(log.find("POST /api/player/kv/update 200 "), std::string::npos) << log;
    EXPECT_EQ(log.find(password), std::string::npos);
    EXPECT_EQ(log.find(s.token), std::string::npos);
    // Request lines carry the path without the query, which would otherwise put the uid in the
    // log.
    EXPECT_EQ(log.find("uid="), std::string::npos) << "no query strings";
}

TEST_P(CloudServiceTest, AnEmptyOrBrokenDocumentIsRefusedAndTheStoredOneKept) {
    Session s = api_->newPlayer(uniqueName("emy"));
    const std::string saved = R"({"money":54321,"uplevel_star_2":3})";
    ASSERT_EQ(api_->update(s, kGame, kKey, saved).status, 200);
    // These are empty, cut short, valid JSON of another type, or two objects in a row. Only a
    // single object counts as a document, though whitespace around it is accepted below.
    for (const char* broken : {"", "   ", "{", "{\"money\":", "[1,2]", "\"text\"", "null", "5", "{} {}"}) {
        Reply r = api_->update(s, kGame, kKey, broken);
        EXPECT_EQ(r.status, 400) << "'" << broken << "'";
    }
    EXPECT_EQ(api_->query(s, kGame, kKey).body["data"]["value"], saved);
    EXPECT_EQ(api_->update(s, kGame, kKey, " {} ").status, 200)
        << "an object with nothing in it is a document";
}

TEST_P(CloudServiceTest, AnAccountKeepsAtMostItsQuotaOfDocumentsAndBytes) {
    Session s = api_->newPlayer(uniqueName("qta"));
    // Each document is 1,000,008 bytes. Four make 4,000,032, which fits into 4 MiB (4,194,304),
    // and a fifth would make 5,000,040.
    const std::string big = "{\"x\":\"" + std::string(1000 * 1000, 'x') + "\"}";
    int stored = 0;
    Reply refused;
    // refused.status stays 0 until an upload is turned down, which ends the loop. The bound of 50
    // ends it as well if no quota applies.
    for (int i = 0; i < 50 && refused.status == 0; ++i) {
        Reply r = api_->update(s, kGame, "slot" + std::to_string(i), big);
        if (r.status == 200) {
            ++stored;
        } else {
            refused = r;
        }
    }
    EXPECT_EQ(stored, 4) << "4 MiB per account";
    EXPECT_EQ(refused.status, 507);
    EXPECT_TRUE(refused.body["message"].is_string());
    EXPECT_EQ(api_->update(s, kGame, "slot0", "{\"small\":1}").status, 200)
        << "replacing a document frees its bytes";
    // Shrinking slot0 brought the total down to about 3 MB, so a new key is accepted again.
    EXPECT_EQ(api_->update(s, kGame, "slot9", "{}").status, 200);

    Session many = api_->newPlayer(uniqueName("qtb"));
    // Fills k0 to k15 with tiny documents, so only their number can reach a limit. k16 would be
    // the seventeenth, while writing k3 again replaces a document and adds none.
    for (int i = 0; i < 16; ++i)
        ASSERT_EQ(api_->update(many, kGame, "k" + std::to_string(i), "{}").status, 200);
    EXPECT_EQ(api_->update(many, kGame, "k16", "{}").status, 507) << "16 documents per account";
    EXPECT_EQ(api_->update(many, kGame, "k3", "{\"again\":true}").status, 200);
    EXPECT_EQ(api_->update(s, kGame, kKey, "{}").status, 200) << "a full account leaves the others alone";
}

TEST_P(CloudServiceTest, DeletingAnAccountTakesItsTokensAndDocumentsWithIt) {
    std::string name = uniqueName("del");
    Session s = api_->newPlayer(name, "delete-me-pass");
    Reply otherDevice = api_->login(name, "delete-me-pass");
    ASSERT_EQ(api_->update(s, kGame, kKey, "{\"money\":9}").status, 200);
    const std::string target = "/api/account/delete";

    // A valid token is not enough to delete the account: the password is needed too, and a body
    // without that field is a 400.
    EXPECT_EQ(api_->post(target, R"({"password":"delete-me-pass"})").status, 401) << "no token";
    EXPECT_EQ(api_->post(target, R"({"password":"wrong-password"})", s.token).status, 401);
    EXPECT_EQ(api_->post(target, R"({"pass":"delete-me-pass"})", s.token).status, 400);
    EXPECT_EQ(api_->query(s, kGame, kKey).body["data"]["value"], "{\"money\":9}")
        << "nothing refused deleted it";

    EXPECT_EQ(api_->post(target, R"({"password":"delete-me-pass"})", s.token).status, 200);
    EXPECT_EQ(api_->query(s, kGame, kKey).status, 401);
    // The uid is the same as before, so the 401 comes from the second device's token having gone
    // with the account.
    Session second{s.uid, otherDevice.body["data"]["token"].get<std::string>()};
    EXPECT_EQ(api_->query(second, kGame, kKey).status, 401) << "every device is logged out";
    EXPECT_EQ(api_->login(name, "delete-me-pass").status, 401);

    // The name is free again, but the new account gets another uid, so neither old tokens nor old
    // documents can lead into it.
    Session again = api_->newPlayer(name, "a-new-password");
    EXPECT_NE(again.uid, s.uid);
    EXPECT_TRUE(api_->query(again, kGame, kKey).body["data"].is_null()) << "the old documents are gone";
}

TEST_P(CloudServiceTest, ChangingThePasswordLogsEveryDeviceOutButThisOne) {
    std::string name = uniqueName("pwd");
    Session s = api_->newPlayer(name, "old-password");
    Reply otherDevice = api_->login(name, "old-password");
    const std::string target = "/api/account/password";

    EXPECT_EQ(
        api_->post(target, R"({"password":"wrong-password","newPassword":"new-password"})", s.token).status,
        401);
    // The current password is right here, so the 400 is for the new one, which has only 5
    // characters.
    EXPECT_EQ(api_->post(target, R"({"password":"old-password","newPassword":"short"})", s.token).status,
              400);
    EXPECT_EQ(api_->post(target, R"({"password":"old-password","newPassword":"new-password"})").status, 401);
    Reply changed =
        api_->post(target, R"({"password":"old-password","newPassword":"new-password"})", s.token);
    ASSERT_EQ(changed.status, 200) << changed.body.dump();

    // The answer carries a new token, and this device goes on with that one. The token that made
    // the request ends along with those of the other devices.
    Session fresh{s.uid, changed.body["data"]["token"].get<std::string>()};
    EXPECT_EQ(api_->query(fresh, kGame, kKey).status, 200);
    EXPECT_EQ(api_->query(s, kGame, kKey).status, 401);
    Session second{s.uid, otherDevice.body["data"]["token"].get<std::string>()};
    EXPECT_EQ(api_->query(second, kGame, kKey).status, 401);
    EXPECT_EQ(api_->login(name, "old-password").status, 401);
    EXPECT_EQ(api_->login(name, "new-password").status, 200);
}

TEST_P(CloudServiceTest, GuessingPasswordsIsHeldBackPerAccountAndTheFailuresLogged) {
    std::string name = uniqueName("vic");
    api_->newPlayer(name, "the-right-one");
    // The test clock stands still during these ten failures, so they share one time and the
    // waiting times below come out exactly.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(api_->login(name, "guess-" + std::to_string(i)).status, 401);

    auto client = service_->client();
    // Posted through a client because Reply keeps only the status and the body, and the
    // Retry-After header is needed here.
    auto held = client.Post("/api/account/login", R"({"name":")" + name + R"(","password":"the-right-one"})",
                            "application/json");
    ASSERT_TRUE(held);
    EXPECT_EQ(held->status, 429) << "not even the right password is checked now";
    ASSERT_TRUE(held->has_header("Retry-After"));
    EXPECT_EQ(held->get_header_value("Retry-After"), "900");
    EXPECT_EQ(api_->login(uniqueName("bystander"), "whatever-pass").status, 401) << "other names go on";

    // 600 of the 900 seconds have passed, so the answer must say 300. Had the refused login above
    // been counted as a failure, the wait would have started anew.
    now_ += 600;
    auto later = client.Post("/api/account/login", R"({"name":")" + name + R"(","password":"the-right-one"})",
                             "application/json");
    ASSERT_TRUE(later);
    EXPECT_EQ(later->get_header_value("Retry-After"), "300");
    now_ += 300;
    EXPECT_EQ(api_->login(name, "the-right-one").status, 200) << "the window has passed";
    EXPECT_EQ(api_->login(name, "one-more-guess").status, 401) << "a good login starts the count again";

    service_->stop();
    // The name and the address are logged so that an operator can see who is being guessed at, but
    // neither the wrong passwords nor the right one may appear.
    const std::string log = service_->log();
    EXPECT_NE(log.find("login failed for name \"" + name + "\" from 127.0.0.1"), std::string::npos) << log;
    EXPECT_NE(log.find("login held back: too many failures for name \"" + name + "\" from 127.0.0.1"),
              std::string::npos);
    EXPECT_EQ(log.find("guess-"), std::string::npos) << "no password in the log";
    EXPECT_EQ(log.find("the-right-one"), std::string::npos);
}

TEST_P(CloudServiceTest, GuessingAcrossManyNamesIsHeldBackPerAddress) {
    // Every test's failures come from 127.0.0.1 and PostgreSQL keeps them across tests: this one
    // runs at a time of its own, so neither it nor the others count each other's.
    now_ = 2'500'000'000 + static_cast<std::int64_t>(std::random_device{}() % 100000) * 10000;
    std::string name = uniqueName("net");
    api_->newPlayer(name, "the-right-one");
    // Each name fails only once, well below the ten allowed per name, so what adds up to 50 is the
    // count for the address.
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(api_->login(uniqueName("spray" + std::to_string(i)), "guess").status, 401);
    }
    // This name has no failures of its own and the password is right, so the 429 can only come
    // from the address.
    EXPECT_EQ(api_->login(name, "the-right-one").status, 429);
    now_ += 15 * 60;
    EXPECT_EQ(api_->login(name, "the-right-one").status, 200);
}

// The parameter is also the suffix of the test's name, so a failure shows at once which store it
// belongs to.
INSTANTIATE_TEST_SUITE_P(Stores, CloudServiceTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

// Only digests reach the database: a stolen copy of the file holds no password and no token.
TEST(SqliteFile, HoldsNeitherPasswordsNorTokens) {
    StoreUnderTest store = StoreUnderTest::make("sqlite");
    const std::string password = "plain-text-password";
    Session s;
    {
        // The inner block destroys the service before the files are read, so its connections are
        // closed and its writes are finished.
        RunningService service(store.url);
        Api api(service);
        s = api.newPlayer(uniqueName("sam"), password);
        api.login(uniqueName("sam"), password);
    }
    std::string bytes;
    // Reads every file in the folder, since SQLite may keep a journal beside the database that
    // holds the same rows.
    for (const auto& entry : std::filesystem::directory_iterator(store.folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(in), {});
    }
    // Without this check an empty read would let both searches below pass.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find(password), std::string::npos);
    EXPECT_EQ(bytes.find(s.token), std::string::npos);
}

// Every connection syncs each commit: an acknowledged upload survives a power cut, not only a crash.
TEST(SqliteFile, EveryConnectionSyncsEachCommit) {
    StoreUnderTest store = StoreUnderTest::make("sqlite");
    // SQLite creates a missing database file but not a missing folder.
    std::filesystem::create_directories(store.folder);
    cloud::SqliteConnection db((store.folder / "cloud.db").string());
    // SQLite keeps this setting per connection and not in the file, so it is asked on a connection
    // that SqliteConnection itself has opened.
    auto mode = db.prepare("PRAGMA synchronous");
    ASSERT_TRUE(mode.step());
    EXPECT_EQ(mode.integer(0), 2) << "FULL";
}

// The pool must not keep handing out connections the server has closed, as after a database restart.
TEST(PostgresStore, RecoversWhenTheServerDropsItsConnections) {
    const char* conninfo = std::getenv("KELVANE_TEST_POSTGRES");
    if (!conninfo || !*conninfo) {
        if (postgresRequired()) FAIL() << "KELVANE_REQUIRE_POSTGRES is set but KELVANE_TEST_POSTGRES is not";
        GTEST_SKIP() << "no PostgreSQL: set KELVANE_TEST_POSTGRES";
    }
    // Gives this service's connections a name of their own on the server, so that the query below
    // ends these and no others.
    const std::string application = "kelvane-" + uniqueName("drop");
    RunningService service(std::string("postgresql:") + conninfo + " application_name=" + application);
    Api api(service);
    Session s = api.newPlayer(uniqueName("uma"));
    ASSERT_EQ(api.update(s, kGame, kKey, R"({"at":"before"})").status, 200);

    // Connects without that application name, so it does not end its own connection.
    cloud::PgConnection admin(conninfo);
    auto dropped = admin.run(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = $1", {application});
    // At least one connection must really have been dropped, otherwise the requests below would
    // show nothing about recovery.
    ASSERT_GE(dropped.rows(), 1);

    // The very first request after the drop has to succeed, so the player never notices the lost
    // connection. The upload that follows shows that writing works again too.
    Reply back = api.query(s, kGame, kKey);
    EXPECT_EQ(back.status, 200);
    EXPECT_EQ(back.body["data"]["value"], R"({"at":"before"})");
    EXPECT_EQ(api.update(s, kGame, kKey, R"({"at":"after"})").status, 200);
    EXPECT_EQ(api.query(s, kGame, kKey).body["data"]["value"], R"({"at":"after"})");
}

}  // namespace
}  // namespace cloudtest
