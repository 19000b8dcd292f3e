// The backend client's and the identity provider's answers. The first byte of the input picks the
// call (login, link, upload, download, an identity token), the second the answer's status; the rest
// is the answer's body, given by a server on 127.0.0.1 to the real client, whose answer is then
// delivered by Poll as the game's frame would.
#include <httplib.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "fuzz/FuzzSupport.h"
#include "platform/backend/HttpBackendClient.h"
#include "platform/backend/IAccountNamePrompt.h"
#include "platform/backend/LocalIdentityProvider.h"

using namespace Velmora::Libs;

namespace {

class CannedServer {
public:
    CannedServer() {
        const auto answer = [this](const httplib::Request&, httplib::Response& response) {
            std::lock_guard lock(mutex);
            response.status = status;
            response.set_content(body, "application/json");
        };
        server_.Post(".*", answer);
        server_.Get(".*", answer);
        port_ = server_.bind_to_any_port("127.0.0.1");
        std::thread([this] { server_.listen_after_bind(); }).detach();
    }
    static CannedServer& Instance() {
        static CannedServer* server = new CannedServer();  // serves until the program ends
        return *server;
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

    std::mutex mutex;
    int status = 200;
    std::string body;

private:
    httplib::Server server_;
    int port_ = 0;
};

template <class Poller>
void AwaitAnswer(Poller& poller, const bool& answered) {
    for (int i = 0; i < 200 && !answered; ++i) {
        poller.WaitForAnswer(std::chrono::milliseconds(25));
        poller.Poll();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Init();
    if (size < 2) return 0;
    static const int kStatuses[] = {200, 400, 401, 404, 500, 503, 204, 302};
    CannedServer& server = CannedServer::Instance();
    {
        std::lock_guard lock(server.mutex);
        server.status = kStatuses[data[1] % std::size(kStatuses)];
        server.body = std::string(fuzzsupport::Text(data + 2, size - 2));
    }
    bool answered = false;
    const auto done = [&answered](const auto&) { answered = true; };
    const int call = data[0] % 5;
    if (call == 4) {
        platform::LocalIdentityProvider identity(server.Address(),
                                                 std::make_shared<platform::FixedAccountNamePrompt>("fuzz"));
        identity.SignIn("google", done);
        for (int i = 0; i < 200 && !answered; ++i) {
            identity.WaitForAnswer(25);
            identity.Poll();
        }
        return 0;
    }
    platform::HttpBackendClient client(server.Address());
    switch (call) {
        case 0:
            client.LoginWithProvider(BackendProvider::Google, "token", true, done, done);
            break;
        case 1:
            client.LinkProvider(BackendProvider::Facebook, "token", false, done, done);
            break;
        case 2:
            client.UpdateUserData({{"UserData", "{}"}}, done, done);
            break;
        default:
            client.GetUserData("P1", done, done);
            break;
    }
    AwaitAnswer(client, answered);
    return 0;
}
