// What an operator runs the service with: the health and metrics pages, the access log, the web
// build's files on the API's origin, and backups of the store.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <memory>

#include "CloudHarness.h"
#include "cloud/PgConnection.h"
#include "cloud/Secrets.h"
#include "cloud/SqliteStore.h"
#include "cloud/StoreFactory.h"

namespace cloudtest {
namespace {

// Starts services on scratch stores and checks what surrounds the game's API: metrics and log
// lines, static files with their compression and caching, and backups. OperatingTest's tests call
// start() before any request, and the log is read only after stop(). Both backup tests follow one
// path: store 777, back up, store 1, then open the copy or the restored store and expect 777 with
// the old token. gunzip() unpacks bytes taken raw from a socket and returns a marker text unless
// the whole stream unpacks, so a bad answer fails the comparison with the page.
std::string gunzip(const std::string& packed) {
    z_stream zs{};
    // 15 is zlib's largest window, and adding 16 makes it accept only the gzip wrapper, so plain
    // zlib data is refused.
    inflateInit2(&zs, 15 + 16);
    // Output space is fixed in advance: 100 packed bytes get 3024. A stream that needs more does
    // not reach Z_STREAM_END and counts as not gzip.
    std::string out(packed.size() * 20 + 1024, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    zs.avail_in = static_cast<uInt>(packed.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = inflate(&zs, Z_FINISH);
    // Cuts off the unused zero bytes, which would otherwise make the text differ from the page.
    out.resize(zs.total_out);
    inflateEnd(&zs);
    return rc == Z_STREAM_END ? out : std::string("(not gzip)");
}

// Binary mode keeps the bytes as given, and the temporary stream closes within its statement, so
// the file is complete when this returns.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class OperatingTest : public ::testing::Test {
  protected:
    void start(const cloud::CloudOptions& options = testOptions()) {
        service_ = std::make_unique<RunningService>(store_.url, nullptr, options);
        api_ = std::make_unique<Api>(*service_);
    }

    // Declared first and so destroyed last, after the service that uses it.
    StoreUnderTest store_ = StoreUnderTest::make("sqlite");
    std::unique_ptr<RunningService> service_;
    std::unique_ptr<Api> api_;
};

TEST_F(OperatingTest, HealthAndMetricsTellHowTheServiceIsDoing) {
    start();
    Reply health = api_->get("/healthz");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body["data"]["status"], "ok");
    EXPECT_EQ(health.body["data"]["store"], "sqlite");

    Session s = api_->newPlayer(uniqueName("ops"));
    // The two updates differ only in the value: "{}" is accepted with 200 and the empty text is
    // refused with 400. The metrics below count them apart by status.
    api_->update(s, "kelvaneDefense", "user_info", "{}");
    api_->update(s, "kelvaneDefense", "user_info", "");
    api_->get("/no/such/page");
    auto metrics = service_->client().Get("/metrics");
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics->status, 200);
    EXPECT_EQ(metrics->get_header_value("Content-Type").rfind("text/plain; version=0.0.4", 0), 0u);
    const std::string& text = metrics->body;
    // The +Inf bucket takes in requests of any duration and the histogram has no status label, so
    // the 200 and the 400 update together make 2. The unknown page is counted under the route
    // "other".
    for (const char* line : {
             "# TYPE kelvane_requests_total counter",
             "kelvane_requests_total{route=\"/api/player/kv/update\",status=\"200\"} 1",
             "kelvane_requests_total{route=\"/api/player/kv/update\",status=\"400\"} 1",
             "kelvane_requests_total{route=\"/healthz\",status=\"200\"} 1",
             "kelvane_requests_total{route=\"other\",status=\"404\"} 1",
             "# TYPE kelvane_request_duration_seconds histogram",
             "kelvane_request_duration_seconds_bucket{route=\"/api/player/kv/update\",le=\"+Inf\"} 2",
             "kelvane_request_duration_seconds_count{route=\"/api/account/register\"} 1",
             "# TYPE kelvane_request_errors_total counter",
             "# TYPE kelvane_open_connections gauge",
         }) {
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
    // A label for each path asked for would let clients add time series without limit.
    EXPECT_EQ(text.find("/no/such/page"), std::string::npos) << "unknown paths do not become labels";

    // The access log is written by a thread of its own, so the service is stopped before the text
    // is read.
    service_->stop();
    const std::string log = service_->log();
    EXPECT_NE(log.find("127.0.0.1 GET /healthz 200 "), std::string::npos) << log;
    EXPECT_NE(log.find("127.0.0.1 POST /api/player/kv/update 400 "), std::string::npos) << log;
    EXPECT_NE(log.find("127.0.0.1 GET /metrics 200 "), std::string::npos) << log;
}

TEST_F(OperatingTest, TheWebBuildIsServedBesideTheApi) {
    const std::filesystem::path site = store_.folder / "site";
    // 2048 bytes, nearly all spaces, so gzip has much to save; the size check below then asks for
    // fewer than 512 bytes on the wire.
    const std::string page = "<!doctype html><title>Kelvane</title>" + std::string(2000, ' ') + "<p>play</p>";
    writeFile(site / "index.html", page);
    writeFile(site / "js" / "game.js", "console.log('kelvane');");
    // Repeated bytes would pack well, so when the icon comes without Content-Encoding it is not
    // for want of savings.
    writeFile(site / "icon.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(600, 'p'));
    // Lies one level above the served folder, just where a path with ".." would lead.
    writeFile(store_.folder / "secret.txt", "not for the web");
    cloud::CloudOptions options = testOptions();
    options.staticDir = site.string();
    start(options);
    auto client = service_->client();

    auto index = client.Get("/", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(index);
    EXPECT_EQ(index->status, 200);
    EXPECT_EQ(index->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(index->get_header_value("Cache-Control"), "no-cache");
    EXPECT_EQ(index->get_header_value("Content-Encoding"), "gzip");
    // The HTTP library unpacks by itself; what went over the wire is read raw.
    RawConnection raw(service_->port());
    raw.send("GET / HTTP/1.1\r\nHost: x\r\nAccept-Encoding: gzip\r\n\r\n");
    const std::string answer = raw.receive(std::chrono::milliseconds(5000));
    // The body starts after the blank line, whose four characters are skipped. The comparison
    // needs it sent in one piece: chunk sizes in between would spoil the gzip data.
    const std::string sent = answer.substr(answer.find("\r\n\r\n") + 4);
    EXPECT_EQ(gunzip(sent), page);
    EXPECT_LT(sent.size(), page.size() / 4);

    auto plain = client.Get("/index.html");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->body, page) << "no gzip for a client that does not ask";
    const std::string tag = plain->get_header_value("ETag");
    ASSERT_FALSE(tag.empty());
    // Sending the tag back asks for the page only if it has changed; it has not, so a 304 with no
    // body is enough.
    auto again = client.Get("/index.html", {{"If-None-Match", tag}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    EXPECT_TRUE(again->body.empty());

    auto script = client.Get("/js/game.js", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(script);
    EXPECT_EQ(script->body, "console.log('kelvane');") << "too small to be worth compressing";
    EXPECT_EQ(script->get_header_value("Cache-Control"), "public, max-age=3600");
    auto icon = client.Get("/icon.png", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->get_header_value("Content-Type"), "image/png");
    EXPECT_FALSE(icon->has_header("Content-Encoding")) << "pictures are compressed already";

    // Plain dots, dots written as %2e, a climb out of a folder that exists, and a file that does
    // not exist. All get the same 404, so the answer does not tell that secret.txt is there.
    for (const char* outside :
         {"/../secret.txt", "/%2e%2e/secret.txt", "/js/../../secret.txt", "/nothing.html"}) {
        auto r = client.Get(outside);
        ASSERT_TRUE(r) << outside;
        EXPECT_EQ(r->status, 404) << outside;
        EXPECT_EQ(r->body.find("not for the web"), std::string::npos) << outside;
    }
    EXPECT_EQ(api_->get("/api/nothing").status, 404) << "the API's paths stay the API's";
    EXPECT_EQ(api_->get("/healthz").status, 200);
}

TEST_F(OperatingTest, AnOnlineBackupHoldsEverythingUpToItsMoment) {
    start();
    Session s = api_->newPlayer(uniqueName("bak"), "backup-pass");
    ASSERT_EQ(api_->update(s, "kelvaneDefense", "user_info", R"({"money":777})").status, 200);

    const std::string copy = (store_.folder / "copy.db").string();
    // substr(7) drops the "sqlite:" prefix and leaves the file's path. A second SqliteStore opens
    // that file while the service is still running on it.
    cloud::SqliteStore(store_.url.substr(7)).backupTo(copy);
    ASSERT_EQ(api_->update(s, "kelvaneDefense", "user_info", R"({"money":1})").status, 200);

    // Runs on the copy while the first service is still up. No one logs in again: the query uses
    // the token from before the backup, so the copy has to hold tokens as well as documents.
    RunningService restored("sqlite:" + copy);
    Api onCopy(restored);
    EXPECT_EQ(onCopy.query(s, "kelvaneDefense", "user_info").body["data"]["value"], R"({"money":777})");
}

// cloud/store-backup, as an operator runs it: a backup taken while the service runs, a later change,
// then a restore with the service stopped brings the backup's documents and tokens back.
class StoreBackupTest : public ::testing::TestWithParam<std::string> {
  protected:
    // Returns what std::system gives, so 0 means the script ran and succeeded. The single quotes
    // keep paths and connection strings with spaces in one piece.
    static int script(const std::string& action, const std::string& store, const std::string& file) {
        const std::string command = "KELVANE_CLOUD='" + std::string(KELVANE_CLOUD_PROGRAM) + "' '" +
                                    KE_TEST_DIR + "/../cloud/store-backup' " + action + " '" + store + "' '" +
                                    file + "' >/dev/null 2>&1";
        return std::system(command.c_str());
    }
};

TEST_P(StoreBackupTest, ARestoreBringsBackWhatTheBackupHeld) {
    StoreUnderTest scratch = StoreUnderTest::make("sqlite");
    // Needed for PostgreSQL as well, since the backup file is written to this folder whichever
    // store is tested.
    std::filesystem::create_directories(scratch.folder);
    std::string url = scratch.url;
    std::unique_ptr<cloud::PgConnection> admin;
    std::string database;
    if (GetParam() == "postgresql") {
        const char* conninfo = std::getenv("KELVANE_TEST_POSTGRES");
        if (!conninfo || !*conninfo) GTEST_SKIP() << "no PostgreSQL: set KELVANE_TEST_POSTGRES";
        // A database of its own: a restore replaces every table of the database it goes into.
        admin = std::make_unique<cloud::PgConnection>(conninfo);
        // The random ending keeps test runs on the same server from choosing the same name.
        database = "kelvane_backup_" + cloud::randomHex(6);
        admin->script(("CREATE DATABASE " + database).c_str());
        // dbname is added in libpq's keyword form, where the last value given for a keyword
        // counts, so KELVANE_TEST_POSTGRES has to be a keyword string and not a URI.
        url = std::string("postgresql:") + conninfo + " dbname=" + database;
    }
    const std::string file = (scratch.folder / "backup").string();
    // Declared outside the block because its token is used again after the restore.
    Session s;
    {
        // Lives only to the end of this block, so the service is gone before the restore starts.
        RunningService service(url);
        Api api(service);
        s = api.newPlayer(uniqueName("rst"), "restore-pass");
        ASSERT_EQ(api.update(s, "kelvaneDefense", "user_info", R"({"money":777})").status, 200);
        ASSERT_EQ(script("backup", url, file), 0);
        // Without this later change, a restore that did nothing would still pass.
        ASSERT_EQ(api.update(s, "kelvaneDefense", "user_info", R"({"money":1})").status, 200);
    }
    ASSERT_EQ(script("restore", url, file), 0);
    {
        RunningService service(url);
        Api api(service);
        EXPECT_EQ(api.query(s, "kelvaneDefense", "user_info").body["data"]["value"], R"({"money":777})");
    }
    // PostgreSQL refuses to drop a database that has connections, so this waits until the block
    // above has ended its service. For SQLite admin is null and there is nothing to drop.
    if (admin) admin->script(("DROP DATABASE " + database).c_str());
}

// The store's name becomes the ending of the test's name, where GoogleTest allows only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, StoreBackupTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace cloudtest
