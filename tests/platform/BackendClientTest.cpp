/*
 * Checks that destroying a backend client abandons its pending requests: three are sent to a local
 * socket that never replies, then the client is destroyed while the time is taken. The end must
 * come quickly and must run no callback.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "platform/backend/HttpBackendClient.h"

namespace {

// A listening socket on 127.0.0.1 that takes connections (in its backlog) and never answers.
struct SilentPeer {
    SilentPeer() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // Port 0 lets the system pick a free port, which getsockname then reads back. If any step
        // fails, port stays 0 and the test stops at its first assertion. The backlog of 16 leaves
        // room for the three connections, which complete without an accept.
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(fd, 16) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
    }
    ~SilentPeer() { ::close(fd); }
    int fd = -1;
    int port = 0;
};

// Quitting with requests that will never be answered does not wait for their time limit.
TEST(BackendClient, ItsEndCutsOffRequestsStillOnTheirWay) {
    SilentPeer peer;
    ASSERT_GT(peer.port, 0);
    auto client =
        std::make_unique<platform::HttpBackendClient>("http://127.0.0.1:" + std::to_string(peer.port));
    int answers = 0;
    for (int i = 0; i < 3; ++i)
        client->Send("/client/user-data/update", "{}",
                     [&](const platform::HttpBackendClient::Reply&) { ++answers; });
    const auto start = std::chrono::steady_clock::now();
    client.reset();
    const auto took = std::chrono::steady_clock::now() - start;
    // Five seconds leaves slack for a busy machine yet stays well below the time a single request
    // could wait.
    EXPECT_LT(took, std::chrono::seconds(5)) << "the limit of a request is 15 s";
    EXPECT_EQ(answers, 0) << "nothing is delivered after the end";
}

}  // namespace
