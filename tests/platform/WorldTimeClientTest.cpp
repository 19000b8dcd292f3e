// The world-time client over HTTP against the backend stand-in's "/api/ip" answer.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BackendTestSupport.h"
#include "gameplay/startup/MainManager.h"
#include "platform/backend/BackendServer.h"
#include "platform/backend/HttpWorldTimeService.h"

using namespace platform;
using namespace backendtest;

namespace {

struct Outcome {
    bool done = false;
    bool succeeded = false;
    std::string text;
    std::string error;
};

// Sends one GET and waits for it: the client joins its workers when it goes.
Outcome Ask(const std::string& host, const std::string& path) {
    // The request is created outside the inner block so that it outlives the client. Leaving the
    // block destroys the client, whose join makes the reads below see the final state without
    // polling.
    std::unique_ptr<IWorldTimeRequest> request;
    {
        HttpWorldTimeService client(host, 2);
        request = client.Get(path);
    }
    return {request->IsDone(), request->Succeeded(), request->Text(), request->Error()};
}

TEST(WorldTimeClientTest, TheBackendAnswersTheWorldTimeFromItsClockAndFailuresCarryTheirReason) {
    TempFolder folder;
    auto store = std::make_shared<SqliteBackendStore>(folder.path() / "backend.db");
    BackendServerOptions options;
    // A fixed clock lets both forms of the time be checked exactly: 1'800'000'000 seconds after
    // the Unix epoch is 2027-01-15 08:00:00 UTC.
    options.clock = [] { return int64_t{1'800'000'000}; };
    BackendServer server(store, "0123456789abcdef0123456789abcdef", options);
    ASSERT_GT(server.Start(), 0);

    const Outcome answer = Ask(server.Address(), "/api/ip");
    ASSERT_TRUE(answer.done);
    ASSERT_TRUE(answer.succeeded) << answer.error;
    MainManager::WorldTimeData data;
    ASSERT_TRUE(MainManager::WorldTimeData::FromJson(answer.text, data)) << answer.text;
    EXPECT_EQ(data.unixtime, 1'800'000'000);
    EXPECT_EQ(data.utc_datetime, "2027-01-15T08:00:00+00:00");

    struct Failure {
        std::string host;
        std::string path;
        const char* reason;
    };
    // Read while the server still runs, since the last check needs the same port after Stop().
    const int closedPort = server.Port();
    // The first request reaches the server and is turned down there; the second fails on its host
    // text. Both must end as done, with the reason in the error and no text, so a caller can't
    // take an error page for an answer.
    const Failure failures[] = {
        {server.Address(), "/api/nowhere", "HTTP status 404"},
        {"not an address at all", "/api/ip", "is not an address"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.host + f.path);
        const Outcome failed = Ask(f.host, f.path);
        EXPECT_TRUE(failed.done);
        EXPECT_FALSE(failed.succeeded);
        EXPECT_NE(failed.error.find(f.reason), std::string::npos) << failed.error;
        EXPECT_TRUE(failed.text.empty());
    }
    server.Stop();
    // Nobody listens any more: the connection fails with its reason.
    const Outcome refused = Ask("http://127.0.0.1:" + std::to_string(closedPort), "/api/ip");
    // A refused connection still has to finish the request, otherwise a caller polling IsDone()
    // would wait forever.
    EXPECT_TRUE(refused.done);
    EXPECT_FALSE(refused.succeeded);
    EXPECT_FALSE(refused.error.empty());
}

}  // namespace
