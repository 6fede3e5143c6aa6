// The service over real HTTP, once per store: SQLite always, PostgreSQL when scripts/with-postgres
// (which ./test.sh uses) has started one.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "CloudHarness.h"
#include "cloud/PgConnection.h"

namespace cloudtest {
namespace {

constexpr const char* kGame = "kelvaneDefense";
constexpr const char* kKey = "user_info";
constexpr std::int64_t kDay = 24 * 60 * 60;

class CloudServiceTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        store_ = std::make_unique<StoreUnderTest>(StoreUnderTest::make(GetParam()));
        if (store_->url.empty()) {
            if (postgresRequired()) FAIL() << "KELVANE_REQUIRE_POSTGRES is set but KELVANE_TEST_POSTGRES is not";
            GTEST_SKIP() << "no PostgreSQL: set KELVANE_TEST_POSTGRES or run through scripts/with-postgres";
        }
        start();
    }

    void start() {
        service_.reset();
        service_ = std::make_unique<RunningService>(store_->url, &now_);
        api_ = std::make_unique<Api>(*service_);
    }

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
    EXPECT_EQ(second.uid, first.uid);
    EXPECT_NE(second.token, first.token);

    EXPECT_EQ(api_->logout(first.token).status, 200);
    EXPECT_EQ(api_->query(first, kGame, kKey).status, 401);
    EXPECT_EQ(api_->logout(first.token).status, 401);
    EXPECT_EQ(api_->query(second, kGame, kKey).status, 200) << "logging out one device keeps the other";
}

TEST_P(CloudServiceTest, WrongPasswordAndUnknownNameGetTheSameAnswer) {
    std::string name = uniqueName("ben");
    api_->newPlayer(name, "right-password");
    Reply wrongPassword = api_->login(name, "wrong-password");
    Reply unknownName = api_->login(uniqueName("nobody"), "right-password");
    EXPECT_EQ(wrongPassword.status, 401);
    EXPECT_EQ(wrongPassword.body, unknownName.body);
    EXPECT_FALSE(wrongPassword.body.contains("data"));
}

TEST_P(CloudServiceTest, ATakenNameIsRefusedAndKeepsItsPassword) {
    std::string name = uniqueName("cleo");
    Session owner = api_->newPlayer(name, "first-password");
    EXPECT_EQ(api_->registerAccount(name, "second-password").status, 409);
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
    EXPECT_EQ(
        api_->registerAccount(uniqueName("e.v_a"), "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9").status,
        200)
        << "eight characters are enough whatever their bytes";
}

TEST_P(CloudServiceTest, UpdateThenQueryReturnsTheLatestDocument) {
    Session s = api_->newPlayer(uniqueName("fay"));
    Reply empty = api_->query(s, kGame, kKey);
    ASSERT_EQ(empty.status, 200);
    ASSERT_TRUE(empty.body.contains("data"));
    EXPECT_TRUE(empty.body["data"].is_null()) << "nothing stored yet";

    const std::string document = R"({"lastlevel":7,"money":120,"sound_on":true,"quote":"\"hi\" \u00e9"})";
    Reply stored = api_->update(s, kGame, kKey, document);
    EXPECT_EQ(stored.status, 200);
    EXPECT_TRUE(stored.body["data"].is_null());
    EXPECT_EQ(api_->query(s, kGame, kKey).body["data"]["value"], document);

    api_->update(s, kGame, kKey, "{\"lastlevel\":8}");
    EXPECT_EQ(api_->query(s, kGame, kKey).body["data"]["value"], "{\"lastlevel\":8}");
    EXPECT_TRUE(api_->query(s, kGame, "other_key").body["data"].is_null());
    EXPECT_TRUE(api_->query(s, "otherGame", kKey).body["data"].is_null());
}

TEST_P(CloudServiceTest, ADocumentNearTheBodyLimitIsKeptWhole) {
    Session s = api_->newPlayer(uniqueName("gil"));
    std::string document(cloud::CloudServer::kMaxBody - 200, 'x');
    ASSERT_EQ(api_->update(s, kGame, kKey, document).status, 200);
    EXPECT_EQ(api_->query(s, kGame, kKey).body["data"]["value"], document);
}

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
    auto body = [&](const std::string& gameId, const std::string& key, const nlohmann::json& uidValue,
                    const nlohmann::json& value) {
        return nlohmann::ordered_json{{"gameId", gameId}, {"key", key}, {"uid", uidValue}, {"value", value}}
            .dump();
    };
    const std::string okBody = body(kGame, kKey, s.uid, "{}");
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
    EXPECT_TRUE(api_->query(s, kGame, kKey).body["data"].is_null()) << "nothing refused was stored";
    EXPECT_EQ(api_->get("/api/player/kv/query?gameId=kelvaneDefense&uid=" + uid, s.token).status, 400);
}

TEST_P(CloudServiceTest, ABodyOverOneMebibyteIsRefusedWith413) {
    Session s = api_->newPlayer(uniqueName("max"));
    std::string body = Api::uploadBody(kGame, kKey, s.uid, std::string(cloud::CloudServer::kMaxBody, 'x'));
    Reply r = api_->post(Api::kvTarget("update", kGame, s.uid, kKey), body, s.token);
    EXPECT_EQ(r.status, 413);
    EXPECT_TRUE(api_->query(s, kGame, kKey).body["data"].is_null());
}

TEST_P(CloudServiceTest, UnknownRequestsGetAJsonAnswer) {
    Reply r = api_->get("/api/player/kv/delete");
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(api_->get("/api/account/register").status, 404) << "register is POST only";
}

TEST_P(CloudServiceTest, TwoPlayersNeverSeeEachOthersDocuments) {
    Session nia = api_->newPlayer(uniqueName("nia"));
    Session oto = api_->newPlayer(uniqueName("oto"));
    ASSERT_NE(nia.uid, oto.uid);
    api_->update(nia, kGame, kKey, "nia's save");
    EXPECT_TRUE(api_->query(oto, kGame, kKey).body["data"].is_null());
    api_->update(oto, kGame, kKey, "oto's save");
    EXPECT_EQ(api_->query(nia, kGame, kKey).body["data"]["value"], "nia's save");
    EXPECT_EQ(api_->query(oto, kGame, kKey).body["data"]["value"], "oto's save");
    Session spoof{oto.uid, nia.token};
    EXPECT_EQ(api_->update(spoof, kGame, kKey, "overwritten").status, 403);
    EXPECT_EQ(api_->query(oto, kGame, kKey).body["data"]["value"], "oto's save");
}

TEST_P(CloudServiceTest, AccountsTokensAndDocumentsOutliveARestart) {
    std::string name = uniqueName("pia");
    Session s = api_->newPlayer(name, "restart-pass");
    api_->update(s, kGame, kKey, "{\"lastlevel\":12}");
    start();
    EXPECT_EQ(api_->query(s, kGame, kKey).body["data"]["value"], "{\"lastlevel\":12}")
        << "the old token still works";
    EXPECT_EQ(api_->login(name, "restart-pass").status, 200);
    EXPECT_EQ(api_->registerAccount(name, "restart-pass").status, 409);
}

TEST_P(CloudServiceTest, ConcurrentPlayersAllSucceedAndKeepTheirOwnLastWrite) {
    constexpr int kPlayers = 8;
    constexpr int kRounds = 20;
    std::vector<Session> players;
    for (int i = 0; i < kPlayers; ++i)
        players.push_back(api_->newPlayer(uniqueName("q" + std::to_string(i))));
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i) {
        threads.emplace_back([&, i] {
            auto client = service_->client();
            httplib::Headers auth = {{"Authorization", "Bearer " + players[i].token}};
            for (int round = 0; round < kRounds; ++round) {
                std::string value = "player " + std::to_string(i) + " round " + std::to_string(round);
                auto up =
                    client.Post(Api::kvTarget("update", kGame, players[i].uid, kKey).c_str(), auth,
                                Api::uploadBody(kGame, kKey, players[i].uid, value), "application/json");
                auto back = client.Get(Api::kvTarget("query", kGame, players[i].uid, kKey).c_str(), auth);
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
        EXPECT_EQ(api_->query(players[i], kGame, kKey).body["data"]["value"],
                  "player " + std::to_string(i) + " round " + std::to_string(kRounds - 1));
    }
}

TEST_P(CloudServiceTest, TheLogNamesEachRequestButNoSecret) {
    std::string name = uniqueName("rua");
    const std::string password = "hunter2-but-longer";
    Session s = api_->newPlayer(name, password);
    api_->login(name, password);
    api_->update(s, kGame, kKey, "{}");
    service_->stop();
    std::string log = service_->log();
    EXPECT_NE(log.find("POST /api/account/register 200 "), std::string::npos) << log;
    EXPECT_NE(log.find("POST /api/player/kv/update 200 "), std::string::npos) << log;
    EXPECT_EQ(log.find(password), std::string::npos);
    EXPECT_EQ(log.find(s.token), std::string::npos);
    EXPECT_EQ(log.find("uid="), std::string::npos) << "no query strings";
}

INSTANTIATE_TEST_SUITE_P(Stores, CloudServiceTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

// Only digests reach the database: a stolen copy of the file holds no password and no token.
TEST(SqliteFile, HoldsNeitherPasswordsNorTokens) {
    StoreUnderTest store = StoreUnderTest::make("sqlite");
    const std::string password = "plain-text-password";
    Session s;
    {
        RunningService service(store.url);
        Api api(service);
        s = api.newPlayer(uniqueName("sam"), password);
        api.login(uniqueName("sam"), password);
    }
    std::string bytes;
    for (const auto& entry : std::filesystem::directory_iterator(store.folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find(password), std::string::npos);
    EXPECT_EQ(bytes.find(s.token), std::string::npos);
}

// The pool must not keep handing out connections the server has closed, as after a database restart.
TEST(PostgresStore, RecoversWhenTheServerDropsItsConnections) {
    const char* conninfo = std::getenv("KELVANE_TEST_POSTGRES");
    if (!conninfo || !*conninfo) {
        if (postgresRequired()) FAIL() << "KELVANE_REQUIRE_POSTGRES is set but KELVANE_TEST_POSTGRES is not";
        GTEST_SKIP() << "no PostgreSQL: set KELVANE_TEST_POSTGRES";
    }
    const std::string application = "kelvane-" + uniqueName("drop");
    RunningService service(std::string("postgresql:") + conninfo + " application_name=" + application);
    Api api(service);
    Session s = api.newPlayer(uniqueName("uma"));
    ASSERT_EQ(api.update(s, kGame, kKey, "before").status, 200);

    cloud::PgConnection admin(conninfo);
    auto dropped = admin.run(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = $1", {application});
    ASSERT_GE(dropped.rows(), 1);

    Reply back = api.query(s, kGame, kKey);
    EXPECT_EQ(back.status, 200);
    EXPECT_EQ(back.body["data"]["value"], "before");
    EXPECT_EQ(api.update(s, kGame, kKey, "after").status, 200);
    EXPECT_EQ(api.query(s, kGame, kKey).body["data"]["value"], "after");
}

}  // namespace
}  // namespace cloudtest
