/*
 * Lets tests talk to a backend over plain HTTP and read its answers as a status and parsed JSON.
 * Token fetches an identity token, Login trades it for a session, and SignIn does both; Upload and
 * Download then send that session's ticket, and all of them go through Post.
 */
#pragma once

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/backend/BackendServer.h"
#include "platform/backend/SqliteBackendStore.h"
#include "tests/foundation/SaveTestSupport.h"

namespace backendtest {

using savetest::TempFolder;

// Status 0 means that no HTTP answer arrived; the body is then null, and calling value() on it
// throws.
struct Reply {
    int status = 0;
    nlohmann::json body;
};

// Plain HTTP calls to a backend at `port`, as any program could send them.
class RawClient {
public:
    explicit RawClient(int port) : client_("127.0.0.1", port) {
        // Fifteen seconds each to connect, read and write, so a server that hangs fails a test
        // instead of blocking it.
        client_.set_connection_timeout(15, 0);
        client_.set_read_timeout(15, 0);
        client_.set_write_timeout(15, 0);
    }
    Reply Post(const std::string& path, const std::string& body, const std::string& ticket = "") {
        httplib::Headers headers;
        if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
        auto result = client_.Post(path.c_str(), headers, body, "application/json");
        Reply reply;
        if (!result) return reply;
        reply.status = result->status;
        // With exceptions off, a body that is not JSON becomes a discarded value instead of
        // throwing.
        reply.body = nlohmann::json::parse(result->body, nullptr, false);
        return reply;
    }
    // Serialises and forwards to the text overload; a test that wants to send malformed JSON calls
    // that one with a std::string.
    Reply Post(const std::string& path, const nlohmann::json& body, const std::string& ticket = "") {
        return Post(path, body.dump(), ticket);
    }
    std::string Token(const std::string& account, const std::string& provider = "google") {
        return Post("/identity/token", nlohmann::json{{"provider", provider}, {"account", account}})
            .body.value("token", std::string());
    }
    Reply Login(const std::string& token, const std::string& provider = "google", bool create = true,
                const std::string& title = "T1TLE") {
        return Post(
            "/client/login",
            nlohmann::json{
                {"titleId", title}, {"provider", provider}, {"token", token}, {"createAccount", create}});
    }
    struct Session {
        std::string ticket;
        std::string playerId;
    };
    // A refused login with a JSON object as its body gives empty strings, so callers check the
    // ticket or let a later request fail.
    Session SignIn(const std::string& account) {
        Reply reply = Login(Token(account));
        return Session{reply.body.value("sessionTicket", std::string()),
                       reply.body.value("playFabId", std::string())};
    }
    Reply Upload(const Session& session, const nlohmann::json& data) {
        return Post("/client/user-data/update", nlohmann::json{{"data", data}}, session.ticket);
    }
    // The player is given apart from the session, so a test can ask for somebody else's data.
    Reply Download(const Session& session, const std::string& playerId) {
        return Post("/client/user-data/get", nlohmann::json{{"playFabId", playerId}}, session.ticket);
    }

private:
    httplib::Client client_;
};

}  // namespace backendtest
