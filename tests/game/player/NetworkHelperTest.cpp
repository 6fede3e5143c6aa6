/*
 * Sends uploads and queries through NetworkHelper to a local HTTP service and checks both ends,
 * the reply the callback gets and the request the server recorded. The answers come later, so
 * upload() and query() run frames until the callback has filled a Reply and then return it like a
 * plain function. CloudTest's SetUp gives the host a valid token for UID; a test that needs a
 * refusal, a silent service or a missing address changes the host or the server first.
 */
#include "game/player/NetworkHelper.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "tests/game/player/CloudTest.h"

namespace {

// The -1 is what a test sees when no callback came in time.
struct Reply {
    int result = -1;
    std::string text;
};

class NetworkHelperTest : public CloudTest {
  protected:
    // The callback writes through a reference, so the optional has to outlive the exchange.
    NetworkHelper::Callback into(std::optional<Reply>& reply) {
        return [&reply](int result, const std::string& text) { reply = Reply{result, text}; };
    }
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value; without an
    // answer the default Reply goes back.
    Reply upload(const std::string& text, int uid = UID) {
        std::optional<Reply> reply;
        NetworkHelper::postGameData(into(reply), text, NetworkHelper::GAME_ID, uid);
        EXPECT_TRUE(pumpUntil([&] { return reply.has_value(); }));
        return reply.value_or(Reply{});
    }
    Reply query(int uid = UID) {
        std::optional<Reply> reply;
        NetworkHelper::getGameData(into(reply), NetworkHelper::GAME_ID, uid);
        EXPECT_TRUE(pumpUntil([&] { return reply.has_value(); }));
        return reply.value_or(Reply{});
    }
};

TEST_F(NetworkHelperTest, UploadSendsTheProtocolsRequestAndTheServiceKeepsTheText) {
    // The quotes and backslashes are there to show that the text survives being escaped into the
    // request's JSON and parsed out again unchanged.
    const std::string document = R"({"money":5,"note":"a \"quoted\" word"})";
    const Reply reply = upload(document);
    EXPECT_EQ(reply.result, REQUEST_OK);
    EXPECT_EQ(reply.text, "");
    EXPECT_EQ(server.stored(UID), document);

    // ASSERT, because the next line reads element 0.
    ASSERT_EQ(server.received().size(), 1u);
    const CloudServer::Received sent = server.received()[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.path, "/api/player/kv/update");
    EXPECT_EQ(sent.query, (std::map<std::string, std::string>{
                              {"gameId", "kelvaneDefense"}, {"uid", "4711"}, {"key", "user_info"}}));
    EXPECT_EQ(sent.contentType, "application/json; charset=utf-8");
    EXPECT_EQ(sent.authorization, "Bearer " + host.authToken);
    EXPECT_EQ(sent.body, NetworkHelper::getUploadBody(document, UID, "kelvaneDefense"));
    EXPECT_EQ(NetworkHelper::getBaseUrl(), server.url() + "/");
}

TEST_F(NetworkHelperTest, UploadBodyIsCompactInTheProtocolsOrder) {
    // The uid is a number in the body, though the query string carries it as text, and the
    // document is a string value, not nested JSON.
    EXPECT_EQ(NetworkHelper::getUploadBody(R"({"a":1})", 12, "kelvaneDefense"),
              R"({"gameId":"kelvaneDefense","key":"user_info","uid":12,"value":"{\"a\":1}"})");
}

TEST_F(NetworkHelperTest, QueryGivesTheStoredTextOrNothing) {
    const Reply nothing = query();
    EXPECT_EQ(nothing.result, REQUEST_OK);
    EXPECT_EQ(nothing.text, "");

    // Stored behind the protocol's back, so this query does not depend on an upload having worked.
    server.store(UID, R"({"money":77})");
    const Reply stored = query();
    EXPECT_EQ(stored.result, REQUEST_OK);
    EXPECT_EQ(stored.text, R"({"money":77})");

    const CloudServer::Received sent = server.received().back();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.path, "/api/player/kv/query");
    EXPECT_EQ(sent.query.at("uid"), "4711");
    EXPECT_EQ(sent.body, "");
    EXPECT_EQ(sent.authorization, "Bearer " + host.authToken);
}

TEST_F(NetworkHelperTest, RefusedRequestsFail) {
    host.authToken = "";  // not logged in: no header, and the service says 401
    EXPECT_EQ(query().result, REQUEST_FAILED);
    EXPECT_EQ(server.received().back().authorization, "");

    // The token is valid but belongs to 4712, while upload() still asks for 4711.
    host.authToken = server.addAccount("someone-else", "password-2", UID + 1);  // 403
    const Reply other = upload("{}");
    EXPECT_EQ(other.result, REQUEST_FAILED);
    EXPECT_EQ(other.text, "error");
    EXPECT_FALSE(server.stored(UID).has_value());
}

TEST_F(NetworkHelperTest, AnswersAreReadByTheirCodeAndData) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        int result;
        const char* text;
    };
    // Success needs a numeric code of 200 and data that is absent, null, empty or holds a
    // non-empty string value. So {} is a success without text, while {"other":"x"} and an empty
    // value are failures.
    const Case cases[] = {
        {"document", 200, R"({"code":200,"data":{"value":"{}"}})", REQUEST_OK, "{}"},
        {"data empty", 200, R"({"code":200,"data":{}})", REQUEST_OK, ""},
        {"data null", 200, R"({"code":200,"data":null})", REQUEST_OK, ""},
        {"data absent", 200, R"({"code":200})", REQUEST_OK, ""},
        {"code 500 in a 200", 200, R"({"code":500,"data":{"value":"{}"}})", REQUEST_FAILED, "error"},
        {"status 500", 500, R"({"code":500})", REQUEST_FAILED, "error"},
        {"status 401", 401, R"({"code":401})", REQUEST_FAILED, "error"},
        {"not JSON", 200, "<html>gateway</html>", REQUEST_FAILED, "error"},
        {"code out of every range", 200, R"({"code":1e300,"data":null})", REQUEST_FAILED, "error"},
        {"code not a number", 200, R"({"code":"200","data":null})", REQUEST_FAILED, "error"},
        {"value not a string", 200, R"({"code":200,"data":{"value":{"money":1}}})", REQUEST_FAILED, "error"},
        {"data without value", 200, R"({"code":200,"data":{"other":"x"}})", REQUEST_FAILED, "error"},
        {"value empty", 200, R"({"code":200,"data":{"value":""}})", REQUEST_FAILED, "error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.answerWith({c.status, c.body});
        // Both kinds of request have to read an answer by the same rules.
        for (bool uploading : {false, true}) {
            const Reply reply = uploading ? upload("{}") : query();
            EXPECT_EQ(reply.result, c.result) << (uploading ? "upload" : "query");
            EXPECT_EQ(reply.text, c.text) << (uploading ? "upload" : "query");
        }
    }
}

TEST_F(NetworkHelperTest, AServiceThatDoesNotAnswerInTimeIsAFailure) {
    server.holdAnswers();
    // Far below pumpUntil's 20 seconds, so it is the client's timeout that ends the exchange.
    // TearDown sets the timeout back for later tests.
    NetworkHelper::setTimeout(std::chrono::milliseconds(200));
    const Reply reply = query();
    EXPECT_EQ(reply.result, REQUEST_FAILED);
    EXPECT_EQ(reply.text, "error");
}

TEST_F(NetworkHelperTest, WithoutAUserNothingIsSentOrAnswered) {
    bool answered = false;
    auto callback = [&answered](int, const std::string&) { answered = true; };
    NetworkHelper::postGameData(callback, "{}", NetworkHelper::GAME_ID, NetworkHelper::NO_USER);
    NetworkHelper::getGameData(callback, NetworkHelper::GAME_ID, NetworkHelper::NO_USER);
    // Waiting until nothing is in flight comes before looking at answered, or a late callback
    // could be missed.
    EXPECT_TRUE(receivedOnceSettled(0));
    EXPECT_FALSE(answered);
}

TEST_F(NetworkHelperTest, WithoutAnAddressNothingIsSentAndTheHostIsAskedAgain) {
    host.baseUrl = "";
    EXPECT_EQ(upload("{}").result, REQUEST_FAILED);
    EXPECT_TRUE(receivedOnceSettled(0));
    // No purgeBaseUrl() in between: the second upload works only if the empty address was not
    // kept.
    host.baseUrl = server.url();
    EXPECT_EQ(upload("{}").result, REQUEST_OK);
}

TEST_F(NetworkHelperTest, TheTokenIsNeverLogged) {
    host.authToken = server.addAccount("logger", "password-3", UID);
    upload(R"({"money":1})");
    query();
    // From here on the service fails, so the log of a failed upload is searched as well.
    server.answerWith({500, "{}"});
    upload("{}");
    const std::string log = logText();
    EXPECT_NE(log.find("onPostCompleted"), std::string::npos);  // the log was written
    EXPECT_EQ(log.find(host.authToken), std::string::npos);
    EXPECT_EQ(log.find("Bearer"), std::string::npos);
}

}  // namespace
