// The backend client's and the identity provider's answers are read with their types checked: an
// answer that cannot be read is a failure delivered to its caller, never an exception out of Poll.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/HttpBackendClient.h"
#include "platform/backend/HttpWorldTimeService.h"
#include "platform/backend/IAccountNamePrompt.h"
#include "platform/backend/LocalIdentityProvider.h"

using namespace Velmora::Libs;

namespace {

// A server on 127.0.0.1 that gives every request the status and body the test chose.
class CannedServer {
public:
    CannedServer() {
        // The lambda reads status and body when a request arrives, not when it is registered, so a
        // test may change them between requests. Nothing locks these fields: set them only while
        // no request is under way.
        const auto answer = [this](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, "application/json");
        };
        server_.Post(".*", answer);
        server_.Get(".*", answer);
        // The port is bound before the thread starts, so Address() is usable as soon as the
        // constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~CannedServer() {
        // Stopping first makes listen_after_bind return; without it the join would wait forever,
        // and destroying a thread that is still joinable ends the process.
        server_.stop();
        thread_.join();
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

    int status = 200;
    std::string body;

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Polls until the client has delivered its answers.
void AwaitAnswers(platform::HttpBackendClient& client) {
    // At most 100 rounds with a wait of 50 ms each, about 5 s. Running out of rounds is not
    // reported here; the caller's expectations fail on the missing answers.
    for (int i = 0; i < 100 && client.InFlight() > 0; ++i) {
        client.WaitForAnswer(std::chrono::milliseconds(50));
        client.Poll();
    }
    // With nothing in flight on entry the loop body never runs, so this call delivers answers that
    // have already come in.
    client.Poll();
}

struct AnswerCase {
    const char* name;
    int status;
    std::string body;
    std::string expectedError;  // the error delivered; "" for a success
};

class BackendAnswersTest : public ::testing::TestWithParam<AnswerCase> {
protected:
    CannedServer server;
};

TEST_P(BackendAnswersTest, LoginAndUploadAnswersOfTheWrongShapeAreFailuresOfTheirCall) {
    const AnswerCase& c = GetParam();
    // The canned answer is set before the first request goes out, so all three calls below get the
    // same one and each must reject it by its own reading.
    server.status = c.status;
    server.body = c.body;
    platform::HttpBackendClient client(server.Address());
    std::optional<std::string> loginError, uploadError, downloadError;
    bool loggedIn = false, uploaded = false, downloaded = false;
    client.LoginWithProvider(
        BackendProvider::Google, "token", true, [&](const LoginResult&) { loggedIn = true; },
        [&](const PlayFabError& e) { loginError = e.Error; });
    client.UpdateUserData(
        {}, [&](const UpdateUserDataResult&) { uploaded = true; },
        [&](const PlayFabError& e) { uploadError = e.Error; });
    client.GetUserData(
        "P1", [&](const GetUserDataResult&) { downloaded = true; },
        [&](const PlayFabError& e) { downloadError = e.Error; });
    ASSERT_NO_THROW(AwaitAnswers(client));
    // Each call hears back exactly once.
    EXPECT_NE(loggedIn, loginError.has_value());
    // Comparing the two flags works as an exclusive or: it fails when neither callback ran (false,
    // false) and when both did (true, true).
    EXPECT_NE(uploaded, uploadError.has_value());
    EXPECT_NE(downloaded, downloadError.has_value());
    if (!c.expectedError.empty()) {
        // A missing error compares as empty text and fails the check, instead of reading an empty
        // optional.
        EXPECT_EQ(uploadError.value_or(""), c.expectedError);
        EXPECT_EQ(downloadError.value_or(""), c.expectedError);
        EXPECT_EQ(loginError.value_or(""), c.expectedError);
    }
}

// The lambda at the end names each test after its case, so names must be unique and made of
// letters and digits. 1e20 is valid JSON but exceeds a 64-bit integer, whose unsigned maximum is
// about 1.8e19. The nested arrays are well formed too, so only their depth of 100000 can make them
// unreadable.
INSTANTIATE_TEST_SUITE_P(
    Answers, BackendAnswersTest,
    ::testing::Values(
        AnswerCase{"VersionTooLarge", 200, R"({"dataVersion": 1e20})", "InvalidResponse"},
        AnswerCase{"VersionNegative", 200, R"({"dataVersion": -3, "data": {}})", "InvalidResponse"},
        AnswerCase{"IdOfTheWrongType", 200, R"({"playFabId": 5, "sessionTicket": "t", "dataVersion": "1"})",
                   "InvalidResponse"},
        AnswerCase{"ErrorOfTheWrongType", 500, R"({"error": 500, "errorMessage": ["x"]})", "RequestFailed"},
        AnswerCase{"NestedTooDeep", 200, std::string(100000, '[') + std::string(100000, ']'),
                   "InvalidResponse"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IdentityAnswersTest, ATokenOfTheWrongTypeIsAFailedSignIn) {
    CannedServer server;
    server.body = R"({"token": 7})";
    platform::LocalIdentityProvider identity(server.Address(),
                                             std::make_shared<platform::FixedAccountNamePrompt>("alice"));
    std::optional<platform::LocalIdentityProvider::Answer> answer;
    identity.SignIn("google", [&](const auto& a) { answer = a; });
    // The callback runs inside Poll, so the loop ends on the round that delivers the answer, or
    // after 100 rounds.
    for (int i = 0; i < 100 && !answer; ++i) {
        identity.WaitForAnswer(50);
        ASSERT_NO_THROW(identity.Poll());
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->outcome, platform::LocalIdentityProvider::Outcome::Failed);
    // rfind from position 0 tests only how the text begins, so the message may go on with details.
    EXPECT_EQ(answer->error.rfind("the answer has no token", 0), 0u) << answer->error;
}

// The service's worker ends with the service, so the answer is in once the service is gone.
std::unique_ptr<IWorldTimeRequest> AnswerOf(const std::string& address) {
    // The returned request is made before the local service is destroyed, so it must stay valid
    // without the service.
    platform::HttpWorldTimeService service(address);
    return service.Get("/api/ip");
}

TEST(WorldTimeAnswersTest, AnAnswerLargerThanTheCapIsRefused) {
    CannedServer server;
    // One byte over the cap, 65537 for a cap of 65536, is the smallest body that must be refused.
    server.body = std::string(platform::HttpWorldTimeService::kMaxAnswerBytes + 1, ' ');
    const auto large = AnswerOf(server.Address());
    ASSERT_TRUE(large->IsDone());
    EXPECT_FALSE(large->Succeeded());
    EXPECT_EQ(large->Error(), "the answer is larger than 65536 bytes");

    server.body = R"({"unixtime": 1800000000})";
    const auto small = AnswerOf(server.Address());
    EXPECT_TRUE(small->Succeeded()) << small->Error();
    EXPECT_EQ(small->Text(), server.body);
}

}  // namespace
