// Load on a running kelvane-cloud: N clients, each with its own account, first query a key that
// was never stored (the reference: the cheapest authenticated request), then upload and query back
// a save-sized document. Prints requests/s and p50/p99 latency of each phase and the ratios.
// Bounded by a round count per client; only meant for a service on this machine (bench/cloud_load.sh).
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The defaults send 8 x 500 = 4000 queries in the reference phase and 8000 requests, half uploads
// and half queries, in the second.
struct Settings {
    std::string host = "127.0.0.1";
    int port = 8787;
    int clients = 8;
    int rounds = 500;
    size_t documentBytes = 4096;
};

// Clients merge into a phase under the mutex. The other methods take no lock, so they are for the
// main thread once the clients have joined.
struct Phase {
    std::vector<double> latenciesMs;
    double seconds = 0;
    int failures = 0;
    std::mutex mutex;

    void add(const std::vector<double>& ms, int failed) {
        std::lock_guard lock(mutex);
        latenciesMs.insert(latenciesMs.end(), ms.begin(), ms.end());
        failures += failed;
    }
    // Divides by the wall time of the whole phase, not by summed latencies, so it gives the
    // throughput of all clients together.
    double perSecond() const { return static_cast<double>(latenciesMs.size()) / seconds; }
    // Sorts in place, then takes the sample at the truncated rank: with 4000 samples, 0.99 * 3999
    // = 3959.01 picks index 3959, and p = 1.0 picks the last, the maximum. The phase must hold at
    // least one sample.
    double percentile(double p) {
        std::sort(latenciesMs.begin(), latenciesMs.end());
        size_t i = static_cast<size_t>(p * static_cast<double>(latenciesMs.size() - 1));
        return latenciesMs[i];
    }
};

// Reads flags in pairs with their values. An unknown flag is skipped along with its value, and a
// last flag without a value is ignored, so its default stays.
Settings parse(int argc, char** argv) {
    Settings s;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        std::string value = argv[i + 1];
        if (flag == "--port") s.port = std::stoi(value);
        if (flag == "--host") s.host = value;
        if (flag == "--clients") s.clients = std::stoi(value);
        if (flag == "--rounds") s.rounds = std::stoi(value);
        if (flag == "--document-bytes") s.documentBytes = std::stoul(value);
    }
    return s;
}

// Nothing is escaped here, so op and key must already be fit for a URL.
std::string target(const char* op, std::int64_t uid, const char* key) {
    return std::string("/api/player/kv/") + op + "?gameId=kelvaneDefense&uid=" + std::to_string(uid) +
           "&key=" + key;
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void report(const char* name, Phase& phase, Phase& reference) {
    std::printf("%-14s %7zu req %9.0f req/s  p50 %7.3f ms  p99 %7.3f ms  max %8.3f ms  failures %d\n", name,
                phase.latenciesMs.size(), phase.perSecond(), phase.percentile(0.50), phase.percentile(0.99),
                phase.percentile(1.0), phase.failures);
    // The reference is recognised by address and gets no ratio line. Above x1, a req/s ratio means
    // faster than the reference, but a latency ratio means slower.
    if (&phase != &reference) {
        std::printf("%-14s ratio to reference: req/s x%.2f  p50 x%.2f  p99 x%.2f\n", "",
                    phase.perSecond() / reference.perSecond(),
                    phase.percentile(0.50) / reference.percentile(0.50),
                    phase.percentile(0.99) / reference.percentile(0.99));
    }
}

}  // namespace

int main(int argc, char** argv) {
    Settings s = parse(argc, argv);
    Phase reference;
    Phase updateQuery;
    // The extra place is the main thread's. Each client waits four times, matching the two waits
    // in each of the two timePhase calls; a changed count on either side would leave the other
    // blocked.
    std::barrier sync(s.clients + 1);
    std::atomic<int> loginFailures{0};
    std::vector<std::thread> clients;
    // A random part in the account names keeps a repeated run from registering the same names
    // again.
    const std::string run = std::to_string(std::random_device{}());

    for (int c = 0; c < s.clients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client(s.host, s.port);
            client.set_read_timeout(30);
            std::string name = "load-" + run + "-" + std::to_string(c);
            auto reg = client.Post("/api/account/register",
                                   nlohmann::json{{"name", name}, {"password", "load-password"}}.dump(),
                                   "application/json");
            std::int64_t uid = 0;
            httplib::Headers auth;
            if (reg && reg->status == 200) {
                auto data = nlohmann::json::parse(reg->body)["data"];
                uid = data["uid"].get<std::int64_t>();
                auth = {{"Authorization", "Bearer " + data["token"].get<std::string>()}};
            } else {
                // The client carries on with uid 0 and no token, because leaving early would leave
                // the barrier short of one arrival.
                ++loginFailures;
            }
            // Latencies stay local to the thread until the phase ends, so the shared lock is taken
            // once per phase and not between requests.
            std::vector<double> ms;
            int failed = 0;

            sync.arrive_and_wait();
            for (int r = 0; r < s.rounds; ++r) {
                auto start = Clock::now();
                auto res = client.Get(target("query", uid, "never_stored").c_str(), auth);
                ms.push_back(msSince(start));
                if (!res || res->status != 200) ++failed;
            }
            reference.add(ms, failed);
            sync.arrive_and_wait();

            ms.clear();
            failed = 0;
            // A separate start for the second phase: main stores the first phase's time before it
            // arrives here.
            sync.arrive_and_wait();
            // The service keeps only JSON objects: a round number and padding up to the size.
            std::string document = "{\"seq\":10000000,\"pad\":\"" +
                                   std::string(s.documentBytes > 30 ? s.documentBytes - 30 : 1, 'x') + "\"}";
            for (int r = 0; r < s.rounds; ++r) {
                const std::string seq = std::to_string(10000000 + r);
                // The number starts at offset 7, right after {"seq": and has eight digits, so each
                // round overwrites it in place and the document keeps its length.
                document.replace(7, 8, seq);
                nlohmann::ordered_json body = {
                    {"gameId", "kelvaneDefense"}, {"key", "user_info"}, {"uid", uid}, {"value", document}};
                auto start = Clock::now();
                auto up = client.Post(target("update", uid, "user_info").c_str(), auth, body.dump(),
                                      "application/json");
                ms.push_back(msSince(start));
                start = Clock::now();
                auto back = client.Get(target("query", uid, "user_info").c_str(), auth);
                ms.push_back(msSince(start));
                // The upload and the query count separately, so one round can add two failures.
                // Finding this round's number in the reply shows that the query returned the
                // document just uploaded.
                if (!up || up->status != 200) ++failed;
                if (!back || back->status != 200 ||
                    back->body.find(seq) == std::string::npos)
                    ++failed;
            }
            updateQuery.add(ms, failed);
            sync.arrive_and_wait();
        });
    }

    // The first wait releases the clients and the second returns once the slowest has merged its
    // results, so the time spans the whole phase.
    auto timePhase = [&](Phase& phase) {
        sync.arrive_and_wait();
        auto start = Clock::now();
        sync.arrive_and_wait();
        phase.seconds = msSince(start) / 1000.0;
    };
    timePhase(reference);
    timePhase(updateQuery);
    for (auto& t : clients) t.join();

    std::printf("clients %d, rounds %d, document %zu bytes\n", s.clients, s.rounds, s.documentBytes);
    report("empty query", reference, reference);
    report("update+query", updateQuery, reference);
    // The exit code reflects failures only; slow results still return 0.
    bool ok = loginFailures == 0 && reference.failures == 0 && updateQuery.failures == 0;
    return ok ? 0 : 1;
}
