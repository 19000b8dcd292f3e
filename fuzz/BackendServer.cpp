// The backend server's request handlers. The first byte of the input picks the route, the second
// whether the request carries the session of a signed-in player; the rest is the request's body,
// sent over loopback to the server (its database in a temporary folder) as a client would.
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/backend/BackendServer.h"
#include "platform/backend/SqliteBackendStore.h"

namespace {

struct Backend {
    Backend() {
        folder = fuzzsupport::ScratchFolder("shelfwise-fuzz-backend");
        platform::BackendServerOptions options;
        options.titleId = "T1TLE";
        options.maxAccountsPerMinute = 1 << 30;
        options.clock = [] { return int64_t{1'800'000'000}; };
        server = std::make_unique<platform::BackendServer>(
            std::make_shared<platform::SqliteBackendStore>(folder / "backend.db"),
            "0123456789abcdef0123456789abcdef", options);
        client = std::make_unique<httplib::Client>("127.0.0.1", server->Start());
        const std::string token = Body("/identity/token", R"({"provider":"google","account":"fuzz"})", "")
                                      .value("token", std::string());
        ticket =
            Body("/client/login",
                 nlohmann::json{
                     {"titleId", "T1TLE"}, {"provider", "google"}, {"token", token}, {"createAccount", true}}
                     .dump(),
                 "")
                .value("sessionTicket", std::string());
    }
    static Backend& Instance() {
        static Backend* backend = new Backend();  // serves until the program ends
        return *backend;
    }
    httplib::Result Post(const std::string& path, const std::string& body, const std::string& session) {
        httplib::Headers headers;
        if (!session.empty()) headers.emplace("X-Authorization", session);
        return client->Post(path, headers, body, "application/json");
    }
    nlohmann::json Body(const std::string& path, const std::string& body, const std::string& session) {
        auto result = Post(path, body, session);
        auto json = nlohmann::json::parse(result ? result->body : "", nullptr, false);
        return json.is_object() ? json : nlohmann::json::object();
    }

    std::filesystem::path folder;
    std::unique_ptr<platform::BackendServer> server;
    std::unique_ptr<httplib::Client> client;
    std::string ticket;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Init();
    if (size < 2) return 0;
    static const char* const kRoutes[] = {
        "/identity/token",       "/client/login",  "/client/link", "/client/user-data/update",
        "/client/user-data/get", "/client/logout", "/api/ip",      "/api/geo"};
    Backend& backend = Backend::Instance();
    const std::string route = kRoutes[data[0] % std::size(kRoutes)];
    const std::string body(fuzzsupport::Text(data + 2, size - 2));
    // Logging out would end the session the other inputs use.
    const bool withSession = (data[1] & 1) != 0 && route != "/client/logout";
    if (route.rfind("/api/", 0) == 0)
        (void)backend.client->Get(route);
    else
        (void)backend.Post(route, body, withSession ? backend.ticket : std::string());
    return 0;
}
