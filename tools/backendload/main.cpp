// Load test of the game backend on loopback: many devices upload at once, then every device reads
// its data back and checks that no write was lost.
//   backendload [--devices N] [--uploads M] [--rounds R] [--address http://host:port] [--keep-alive 1]
// Without an address it starts a backend of its own in a temporary folder. Prints the requests per
// second and the latency percentiles of the uploads; exits 1 when a write is missing or a request
// failed. Then it runs the same upload transactions on the store alone (SQLite, no HTTP), as many
// threads as devices, and prints that rate and the server's share of it; with several rounds, the
// ranges of them all. By default each request has a connection of its own, as the game's client
// sends them; with --keep-alive 1 a device keeps its connection (the server closes it after its
// request cap, and the device then opens the next).
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/LocalBackend.h"
#include "platform/backend/SqliteBackendStore.h"

using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kSharedKeys = 10;

struct DeviceReport {
    std::vector<double> latenciesMs;
    int failures = 0;
    int lostWrites = 0;
};

json Post(httplib::Client& client, const char* path, const json& body, const std::string& ticket,
          int& status) {
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
    auto result = client.Post(path, headers, body.dump(), "application/json");
    status = result ? result->status : 0;
    if (!result) std::fprintf(stderr, "%s: %s\n", path, httplib::to_string(result.error()).c_str());
    json answer = result ? json::parse(result->body, nullptr, false) : json();
    return answer.is_object() ? answer : json::object();
}

void RunDevice(const std::string& host, int port, int device, int uploads, bool keepAlive,
               DeviceReport& report) {
    httplib::Client client(host, port);
    client.set_keep_alive(keepAlive);
    client.set_connection_timeout(15, 0);
    client.set_read_timeout(15, 0);
    client.set_write_timeout(15, 0);
    client.set_tcp_nodelay(true);  // as the game's client
    int status = 0;
    const std::string account = "load" + std::to_string(device);
    const json token =
        Post(client, "/identity/token", {{"provider", "google"}, {"account", account}}, "", status);
    if (status != 200) std::fprintf(stderr, "device %d: token answered %d\n", device, status);
    const json login = Post(
        client, "/client/login",
        {{"provider", "google"}, {"token", token.value("token", "")}, {"createAccount", true}}, "", status);
    const std::string ticket = login.value("sessionTicket", "");
    const std::string player = login.value("playFabId", "");
    if (ticket.empty()) {
        std::fprintf(stderr, "device %d: login answered %d (%s)\n", device, status, login.dump().c_str());
        report.failures += uploads;
        return;
    }
    for (int i = 0; i < uploads; ++i) {
        json data = json::object();
        for (int k = 0; k < kSharedKeys; ++k) {
            data["Module" + std::to_string(k)] =
                json{{"device", device}, {"upload", i}, {"pad", std::string(300, 'x')}}.dump();
        }
        data["Upload" + std::to_string(i)] = std::to_string(i);  // one key of its own per upload
        const auto start = Clock::now();
        Post(client, "/client/user-data/update", {{"data", data}}, ticket, status);
        report.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (status != 200) {
            ++report.failures;
            if (report.failures == 1)
                std::fprintf(stderr, "device %d: upload %d answered %d\n", device, i, status);
        }
    }
    const json read = Post(client, "/client/user-data/get", {{"playFabId", player}}, ticket, status);
    if (status != 200 || !read.contains("data")) {
        report.lostWrites += uploads;
        return;
    }
    const json& stored = read["data"];
    if (!stored.is_object()) {
        report.lostWrites += uploads;
        return;
    }
    for (int i = 0; i < uploads; ++i) {
        if (!stored.contains("Upload" + std::to_string(i))) ++report.lostWrites;
    }
    for (int k = 0; k < kSharedKeys; ++k) {
        const json record = stored.value("Module" + std::to_string(k), json::object());
        const json value =
            record.is_object() ? json::parse(record.value("value", ""), nullptr, false) : json();
        if (!value.is_object() || value.value("upload", -1) != uploads - 1) ++report.lostWrites;
    }
}

// The devices' uploads straight into a store of their own, one thread per device, through the one
// connection the server uses too: the rate the server would reach with no cost of its own.
double BareStoreRate(int devices, int uploads) {
    std::string folder = (std::filesystem::temp_directory_path() / "shelfwise-bare-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) return 0;
    double rate = 0;
    {
        platform::SqliteBackendStore store(std::filesystem::path(folder) / "backend.db");
        if (store.IsOpen()) {
            std::atomic<int> written{0};
            const auto start = Clock::now();
            std::vector<std::thread> threads;
            for (int d = 0; d < devices; ++d) {
                threads.emplace_back([&store, &written, d, uploads] {
                    const std::string player = "BARE" + std::to_string(d);
                    store.FindOrCreatePlayer("google", player, true, player);
                    for (int i = 0; i < uploads; ++i) {
                        std::map<std::string, std::string> data;
                        for (int k = 0; k < kSharedKeys; ++k)
                            data["Module" + std::to_string(k)] =
                                json{{"device", d}, {"upload", i}, {"pad", std::string(300, 'x')}}.dump();
                        data["Upload" + std::to_string(i)] = std::to_string(i);
                        if (store.WriteUserData(player, data, 100, 4 << 20).status ==
                            platform::IBackendStore::WriteStatus::Written)
                            ++written;
                    }
                });
            }
            for (auto& thread : threads) thread.join();
            rate = written.load() / std::chrono::duration<double>(Clock::now() - start).count();
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return rate;
}

double Percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t index =
        std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    return values[index];
}

}  // namespace

int main(int argc, char** argv) {
    // As the backend server program does; the server started here and the store alone both run
    // under it.
    platform::KeepFreedMemoryForServing();
    int devices = 32;
    int uploads = 50;
    int rounds = 1;
    bool keepAlive = false;
    std::string address;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--devices") devices = std::clamp(std::atoi(argv[i + 1]), 1, 256);
        if (arg == "--uploads") uploads = std::clamp(std::atoi(argv[i + 1]), 1, 80);
        if (arg == "--address") address = argv[i + 1];
        if (arg == "--rounds") rounds = std::clamp(std::atoi(argv[i + 1]), 1, 20);
        if (arg == "--keep-alive") keepAlive = std::atoi(argv[i + 1]) != 0;
    }
    std::string folderPattern = (std::filesystem::temp_directory_path() / "shelfwise-load-XXXXXX").string();
    std::unique_ptr<platform::BackendServer> server;
    std::string host = "127.0.0.1";
    int port = 0;
    if (address.empty()) {
        if (mkdtemp(folderPattern.data()) == nullptr) return 1;
        // Every device of the load comes from this one address.
        platform::BackendServerOptions options;
        options.maxAccountsPerMinute = static_cast<size_t>(devices);
        server = platform::OpenBackendServer(folderPattern, options);
        if (!server || server->Start() < 0) return 1;
        port = server->Port();
    } else {
        const size_t colon = address.rfind(':');
        host = address.substr(address.find("//") + 2, colon - address.find("//") - 2);
        port = std::atoi(address.c_str() + colon + 1);
    }

    // Rounds of the server's load, each followed by the store alone: the machine's load changes
    // from one moment to the next, so each share compares two runs made side by side.
    std::vector<double> rates, bares, shares, p99s;
    int failures = 0;
    int lost = 0;
    for (int round = 0; round < rounds; ++round) {
        std::vector<DeviceReport> reports(static_cast<size_t>(devices));
        const auto start = Clock::now();
        {
            std::vector<std::thread> threads;
            for (int d = 0; d < devices; ++d) {
                threads.emplace_back(RunDevice, host, port, d, uploads, keepAlive,
                                     std::ref(reports[static_cast<size_t>(d)]));
            }
            for (auto& thread : threads) thread.join();
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

        std::vector<double> latencies;
        for (auto& report : reports) {
            latencies.insert(latencies.end(), report.latenciesMs.begin(), report.latenciesMs.end());
            failures += report.failures;
            lost += report.lostWrites;
        }
        const size_t requests = latencies.size();
        const double rate = static_cast<double>(requests) / seconds;
        std::printf("devices %d, uploads each %d, %zu uploads in %.2f s, %s\n", devices, uploads, requests,
                    seconds, keepAlive ? "connections kept" : "a connection per request");
        std::printf("uploads per second: %.0f\n", rate);
        std::printf("latency ms: p50 %.2f  p99 %.2f  max %.2f\n", Percentile(latencies, 0.50),
                    Percentile(latencies, 0.99), Percentile(latencies, 1.0));
        std::printf("failed requests: %d, lost writes: %d\n", failures, lost);
        const double bare = BareStoreRate(devices, uploads);
        std::printf("the same uploads on the store alone: %.0f per second; the server does %.0f%% of that\n",
                    bare, bare > 0 ? 100.0 * rate / bare : 0.0);
        rates.push_back(rate);
        bares.push_back(bare);
        shares.push_back(bare > 0 ? 100.0 * rate / bare : 0.0);
        p99s.push_back(Percentile(latencies, 0.99));
    }
    if (rounds > 1) {
        auto range = [](const char* name, const std::vector<double>& values, const char* unit) {
            const auto [low, high] = std::minmax_element(values.begin(), values.end());
            std::printf("%s %.0f-%.0f%s\n", name, *low, *high, unit);
        };
        std::printf("over %d rounds:\n", rounds);
        range("  server uploads per second", rates, "");
        range("  store alone per second", bares, "");
        range("  server's share", shares, "%");
        range("  p99 latency", p99s, " ms");
    }
    if (server) {
        server->Stop();
        std::error_code ec;
        std::filesystem::remove_all(folderPattern, ec);
    }
    return failures == 0 && lost == 0 ? 0 : 1;
}
