// What the backend refuses of an attacker on 127.0.0.1: bodies over the cap in every framing, forged
// tokens, floods of accounts, players over their quota, forced links without proof, a second server
// on its folder; and what it keeps small or private: its write-ahead log and its files.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "BackendTestSupport.h"
#include "platform/backend/GuardedHttpServer.h"
#include "platform/backend/LocalBackend.h"

using namespace platform;
using namespace backendtest;
using nlohmann::json;

namespace {

constexpr size_t kCap = 64 * 1024;

class BackendLimits : public ::testing::Test {
protected:
    static BackendServerOptions Capped() {
        BackendServerOptions options;
        options.maxRequestBytes = kCap;
        return options;
    }
    void Start(BackendServerOptions options = Capped()) {
        options.clock = [this] { return now.load(); };
        server = OpenBackendServer(folder.path(), options);
        ASSERT_TRUE(server);
        ASSERT_GT(server->Start(), 0);
        client = std::make_unique<RawClient>(server->Port());
        alice = client->SignIn("alice");
        ASSERT_FALSE(alice.ticket.empty());
    }
    void TearDown() override {
        if (server) server->Stop();
    }
    json Stored() { return client->Download(alice, alice.playerId).body["data"]; }

    TempFolder folder;
    std::atomic<int64_t> now{1'800'000'000};
    std::unique_ptr<BackendServer> server;
    std::unique_ptr<RawClient> client;
    RawClient::Session alice;
};

// What the server sends on `fd` until it closes it, or for at most 10 s.
std::string ReadUntilClosed(int fd) {
    std::string answer;
    char buffer[4096];
    for (int i = 0; i < 100; ++i) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        answer.append(buffer, static_cast<size_t>(n));
    }
    return answer;
}

// Sends `head` and `body` on a plain socket and reads the status of the answer (0 when none came
// within 10 s). With `endBody` the sending side is closed after the body (which ends a body sent
// without a length; the library then writes no answer to a whole request).
int RawExchange(int port, const std::string& head, const std::string& body, bool endBody = false) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return 0;
    }
    const std::string bytes = head + body;
    for (size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    if (endBody) ::shutdown(fd, SHUT_WR);
    const std::string answer = ReadUntilClosed(fd);
    ::close(fd);
    if (answer.rfind("HTTP/1.1 ", 0) != 0) return 0;
    return std::atoi(answer.c_str() + 9);
}

std::string Gzip(const std::string& text) {
    httplib::detail::gzip_compressor compressor;
    std::string out;
    compressor.compress(text.data(), text.size(), true, [&](const char* data, size_t length) {
        out.append(data, length);
        return true;
    });
    return out;
}

// A body over the cap is refused however it is framed, before it is stored or fully decompressed.
TEST_F(BackendLimits, EveryBodyIsCappedBeforeItIsStored) {
    Start();
    const std::string big = json{{"data", {{"Big", std::string(kCap * 2, 'x')}}}}.dump();
    const std::string small = json{{"data", {{"Small", "1"}}}}.dump();
    struct Case {
        const char* name;
        std::function<int(const std::string&)> send;
        bool smallTaken = true;  // a body that only the end of the connection ends is never taken
    };
    const int port = server->Port();
    const httplib::Headers session{{"X-Authorization", alice.ticket}};
    const std::vector<Case> cases{
        {"with a length",
         [&](const std::string& body) {
             httplib::Client http("127.0.0.1", port);
             auto r = http.Post("/client/user-data/update", session, body, "application/json");
             return r ? r->status : 0;
         }},
        {"chunked",
         [&](const std::string& body) {
             httplib::Client http("127.0.0.1", port);
             auto r = http.Post(
                 "/client/user-data/update", session,
                 [&body](size_t offset, httplib::DataSink& sink) {
                     if (offset < body.size()) {
                         sink.write(body.data() + offset, std::min<size_t>(4096, body.size() - offset));
                     } else {
                         sink.done();
                     }
                     return true;
                 },
                 "application/json");
             return r ? r->status : 0;
         }},
        {"without a length",
         [&](const std::string& body) {
             return RawExchange(
                 server->Port(),
                 "POST /client/user-data/update HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Authorization: " +
                     alice.ticket + "\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n",
                 body, true);
         },
         false},
        {"gzip",
         [&](const std::string& body) {
             httplib::Client http("127.0.0.1", port);
             httplib::Headers headers = session;
             headers.emplace("Content-Encoding", "gzip");
             auto r = http.Post("/client/user-data/update", headers, Gzip(body), "application/json");
             return r ? r->status : 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.send(big), 413);
        EXPECT_FALSE(Stored().contains("Big"));
        if (!c.smallTaken) continue;
        EXPECT_EQ(c.send(small), 200) << "a small body in the same framing is taken";
        EXPECT_TRUE(Stored().contains("Small"));
    }
    EXPECT_LT(Gzip(std::string(1 << 20, 'x')).size(), kCap) << "the gzip case sends little";
    const int bomb = [&] {
        httplib::Client http("127.0.0.1", port);
        httplib::Headers headers = session;
        headers.emplace("Content-Encoding", "gzip");
        auto r = http.Post("/client/user-data/update", headers,
                           Gzip(json{{"data", {{"Bomb", std::string(100 << 20, 'x')}}}}.dump()),
                           "application/json");
        return r ? r->status : 0;
    }();
    EXPECT_EQ(bomb, 413);
    EXPECT_FALSE(Stored().contains("Bomb"));
}

// Many large uploads leave a small write-ahead log: it is checkpointed as the uploads go.
TEST_F(BackendLimits, TheWriteAheadLogStaysSmall) {
    BackendServerOptions options;
    options.maxRequestBytes = 1 << 20;
    Start(options);
    const json body = {{"UserData", std::string(300 * 1000, 'w')}};
    for (int i = 0; i < 200; ++i) ASSERT_EQ(client->Upload(alice, body).status, 200) << i;
    std::error_code ec;
    const auto wal = std::filesystem::file_size(folder.path() / "backend.db-wal", ec);
    EXPECT_LT(ec ? 0 : wal, 4u << 20);
    EXPECT_EQ(Stored()["UserData"]["value"].get<std::string>().size(), 300u * 1000);
}

// A token whose signature text differs from the one that encodes its bytes is refused, even where a
// loose decoder reads the same bytes (the unused low bits of the last character).
TEST_F(BackendLimits, TokenSignaturesDecodeStrictly) {
    Start();
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    const std::string token = client->Token("alice");
    std::string changed = token;
    changed.back() = alphabet[alphabet.find(token.back()) ^ 1];
    EXPECT_EQ(client->Login(changed).status, 401);
    EXPECT_EQ(client->Login(token).status, 200);
}

// One address creates a limited number of accounts a minute; known accounts still sign in.
TEST_F(BackendLimits, AccountCreationIsLimitedPerAddress) {
    BackendServerOptions options = Capped();
    options.maxAccountsPerMinute = 5;
    Start(options);  // alice is the first
    int created = 0;
    int refused = 0;
    for (int i = 0; i < 10; ++i) {
        const Reply reply = client->Login(client->Token("flood" + std::to_string(i)));
        created += reply.status == 200;
        refused += reply.status == 429 && reply.body.value("error", "") == "TooManyAccounts";
    }
    EXPECT_EQ(created, 4);
    EXPECT_EQ(refused, 6);
    EXPECT_EQ(client->Login(client->Token("alice")).status, 200);
    now += 61;
    EXPECT_EQ(client->Login(client->Token("flood9")).status, 200) << "a minute later";
}

// A player keeps at most its quota of bytes; an upload over it stores none of its keys.
TEST_F(BackendLimits, APlayerKeepsAtMostItsQuota) {
    BackendServerOptions options = Capped();
    options.maxBytesPerPlayer = 60 * 1000;
    Start(options);
    ASSERT_EQ(client->Upload(alice, json{{"A", std::string(40 * 1000, 'a')}}).status, 200);
    const Reply over = client->Upload(alice, json{{"B", std::string(30 * 1000, 'b')}, {"C", "c"}});
    EXPECT_EQ(over.status, 400);
    EXPECT_EQ(over.body.value("error", ""), "QuotaExceeded");
    EXPECT_FALSE(Stored().contains("B"));
    EXPECT_FALSE(Stored().contains("C"));
    EXPECT_EQ(client->Upload(alice, json{{"A", std::string(55 * 1000, 'a')}}).status, 200)
        << "a replaced value counts once";
}

// A forced link moves another player's identity only with a session of that player.
TEST_F(BackendLimits, AForcedLinkNeedsTheOwnersSession) {
    Start();
    const RawClient::Session bob = client->SignIn("bob");
    auto link = [&](const std::string& account, const std::string& proof) {
        json body = {{"provider", "google"}, {"token", client->Token(account)}, {"forceLink", true}};
        if (!proof.empty()) body["ownerSessionTicket"] = proof;
        return client->Post("/client/link", body, alice.ticket);
    };
    EXPECT_EQ(link("bob", "").status, 409);
    EXPECT_EQ(link("bob", alice.ticket).status, 409) << "alice's own session proves nothing";
    EXPECT_EQ(client->SignIn("bob").playerId, bob.playerId) << "bob's name still leads to bob";
    EXPECT_EQ(link("carol", "").status, 200) << "a name nobody holds links freely";
    EXPECT_EQ(link("bob", bob.ticket).status, 200);
    EXPECT_EQ(client->SignIn("bob").playerId, alice.playerId);
}

// The folder serves one server; its files are the owner's only.
TEST_F(BackendLimits, OneServerPerFolderAndPrivateFiles) {
    Start();
    EXPECT_EQ(OpenBackendServer(folder.path(), {}), nullptr);
    ASSERT_EQ(client->Upload(alice, json{{"A", "1"}}).status, 200);
    for (const char* name : {"backend.db", "backend.db-wal", "signing.key"}) {
        struct stat info {};
        ASSERT_EQ(::stat((folder.path() / name).c_str(), &info), 0) << name;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
    server->Stop();
    server.reset();
    EXPECT_NE(OpenBackendServer(folder.path(), {}), nullptr) << "free again once the first has ended";
}

// A plain connection to 127.0.0.1:`port`; -1 when it cannot be made.
int Connect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    ::close(fd);
    return -1;
}

// Whether the server closed `fd` within `seconds` (the read sees the end, after any answer).
bool ClosedWithin(int fd, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) continue;
        char buffer[4096];
        if (::recv(fd, buffer, sizeof buffer, 0) <= 0) return true;
    }
    return false;
}

// Connections that send nothing, or a head that never ends, hold no one else's turn and are closed
// in time; a new request is served at once while 500 of them are open.
TEST_F(BackendLimits, IdleAndSlowConnectionsNeitherBlockNorStay) {
    BackendServerOptions options = Capped();
    options.idleSeconds = 2;
    options.requestTimeoutSeconds = 2;
    Start(options);
    std::vector<int> idle;
    for (int i = 0; i < 500; ++i) {
        const int fd = Connect(server->Port());
        ASSERT_GE(fd, 0) << i;
        idle.push_back(fd);
    }
    const auto start = std::chrono::steady_clock::now();
    RawClient fresh(server->Port());
    EXPECT_EQ(fresh.Download(alice, alice.playerId).status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(ClosedWithin(idle.front(), 10)) << "an idle connection is closed";
    for (int fd : idle) ::close(fd);
    const int slow = Connect(server->Port());
    const std::string head = "POST /client/user-data/update HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    ASSERT_EQ(::send(slow, head.data(), head.size(), MSG_NOSIGNAL), static_cast<ssize_t>(head.size()));
    EXPECT_TRUE(ClosedWithin(slow, 10)) << "a head that stops coming is cut off";
    ::close(slow);
}

// A head of more header lines, or more header bytes, than the caps is refused.
TEST_F(BackendLimits, HeaderCountAndSizeAreCapped) {
    Start();
    struct Case {
        const char* name;
        int lines;
        size_t valueBytes;
        int status;
    };
    for (const Case& c : {Case{"few", 10, 10, 200}, Case{"too many lines", 200, 1, 431},
                          Case{"too many bytes", 20, 4000, 431}}) {
        SCOPED_TRACE(c.name);
        std::string head =
            "POST /client/user-data/get HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Authorization: " + alice.ticket +
            "\r\nContent-Type: application/json\r\nConnection: close\r\n";
        for (int i = 0; i < c.lines; ++i)
            head += "X-Filler-" + std::to_string(i) + ": " + std::string(c.valueBytes, 'f') + "\r\n";
        const std::string body = "{}";
        head += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
        EXPECT_EQ(RawExchange(server->Port(), head, body), c.status);
    }
}

// One connection carries several requests: two sent at once, then a third after their answers.
TEST_F(BackendLimits, OneConnectionServesRequestsInTurn) {
    Start();
    const std::string request =
        "POST /client/user-data/get HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Authorization: " + alice.ticket +
        "\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}";
    const int fd = Connect(server->Port());
    ASSERT_GE(fd, 0);
    auto answers = [fd](size_t wanted) {
        std::string received;
        char buffer[4096];
        auto count = [&received] {
            size_t n = 0;
            for (size_t at = received.find("HTTP/1.1 200 "); at != std::string::npos;
                 at = received.find("HTTP/1.1 200 ", at + 1))
                ++n;
            return n;
        };
        for (int i = 0; i < 100 && count() < wanted; ++i) {
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0) continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            received.append(buffer, static_cast<size_t>(n));
        }
        return count();
    };
    const std::string two = request + request;
    ASSERT_EQ(::send(fd, two.data(), two.size(), MSG_NOSIGNAL), static_cast<ssize_t>(two.size()));
    EXPECT_EQ(answers(2), 2u);
    ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
    EXPECT_EQ(answers(1), 1u);
    ::close(fd);
}

// A client that waits for the interim "100 Continue" before it sends its body hears it (the answer's
// bytes gather before they are sent, and must not wait there for a body that waits for them).
TEST_F(BackendLimits, AClientWaitingToContinueHearsItBeforeItSendsTheBody) {
    Start();
    const std::string body = "{}";
    const std::string head =
        "POST /client/user-data/get HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Authorization: " + alice.ticket +
        "\r\nContent-Type: application/json\r\nExpect: 100-continue\r\nConnection: "
        "close\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n";
    const int fd = Connect(server->Port());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::send(fd, head.data(), head.size(), MSG_NOSIGNAL), static_cast<ssize_t>(head.size()));
    pollfd ready{fd, POLLIN, 0};
    ASSERT_EQ(::poll(&ready, 1, 5000), 1) << "no interim answer";
    char buffer[256];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(n)).rfind("HTTP/1.1 100 ", 0), 0u);
    ASSERT_EQ(::send(fd, body.data(), body.size(), MSG_NOSIGNAL), static_cast<ssize_t>(body.size()));
    EXPECT_NE(ReadUntilClosed(fd).find("HTTP/1.1 200 "), std::string::npos);
    ::close(fd);
}

// A head sent a byte at a time, each byte well within the per-read limit, is cut off when the head's
// own time is up; so is a head that grows past the header caps, before it ends.
TEST_F(BackendLimits, AHeadIsCutOffByItsTotalTimeAndItsCapsWhileItArrives) {
    BackendServerOptions options = Capped();
    options.requestTimeoutSeconds = 30;
    options.idleSeconds = 30;
    options.requestHeadMilliseconds = 200;
    Start(options);

    const std::string head =
        "POST /client/user-data/get HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Filler: " + std::string(400, 'f') +
        "\r\n\r\n{}";
    const int slow = Connect(server->Port());
    ASSERT_GE(slow, 0);
    size_t sent = 0;
    bool closed = false;
    // One byte, then up to 20 ms for the server's close: the whole head would take 8 s at this pace.
    while (!closed && sent < head.size()) {
        if (::send(slow, head.data() + sent, 1, MSG_NOSIGNAL) != 1) break;
        ++sent;
        pollfd ready{slow, POLLIN, 0};
        char byte;
        closed = ::poll(&ready, 1, 20) == 1 && ::recv(slow, &byte, 1, 0) <= 0;
    }
    ::close(slow);
    EXPECT_TRUE(closed || sent < head.size()) << "the trickled head was taken whole";

    // More header lines than the cap, and no end: the refusal comes, and the close after it, while
    // the head is still unfinished.
    const int flood = Connect(server->Port());
    ASSERT_GE(flood, 0);
    std::string lines = "POST /client/user-data/get HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (int i = 0; i < 100; ++i) lines += "X-Filler-" + std::to_string(i) + ": f\r\n";
    ASSERT_EQ(::send(flood, lines.data(), lines.size(), MSG_NOSIGNAL), static_cast<ssize_t>(lines.size()));
    const std::string answer = ReadUntilClosed(flood);
    ::close(flood);
    EXPECT_EQ(answer.rfind("HTTP/1.1 431 ", 0), 0u) << answer;
    EXPECT_NE(answer.find("RequestHeaderFieldsTooLarge"), std::string::npos) << answer;

    EXPECT_EQ(client->Download(alice, alice.playerId).status, 200) << "other requests are still served";
}

// The head is judged as its bytes come: every limit holds before the head's end is seen, and a head
// fed in pieces reads as the same head whole.
TEST(RequestHeadScannerTest, LimitsHoldWhileTheHeadArrives) {
    ConnectionLimits limits;
    limits.maxRequestLineBytes = 40;
    limits.maxHeaderCount = 3;
    limits.maxHeaderBytes = 60;
    using Result = RequestHeadScanner::Result;
    const std::string line = "GET /api/ip HTTP/1.1\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        Result result;
        size_t headSize = 0;
    };
    const std::vector<Case> cases{
        {"a whole head", line + "Host: a\r\n\r\n{}", Result::Complete, line.size() + 11},
        {"line ends without a carriage return", "GET / HTTP/1.1\nHost: a\n\nrest", Result::Complete, 24},
        {"no empty line yet", line + "Host: a\r\n", Result::NeedMore},
        {"a request line over its cap before its end", "GET /" + std::string(60, 'p'),
         Result::RequestLineTooLong},
        {"one header line too many, unfinished", line + "A: 1\r\nB: 2\r\nC: 3\r\nD", Result::HeadersTooLarge},
        {"exactly the allowed lines", line + "A: 1\r\nB: 2\r\nC: 3\r\n\r\n", Result::Complete,
         line.size() + 20},
        {"header bytes over the cap in an unfinished line", line + "A: " + std::string(70, 'v'),
         Result::HeadersTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RequestHeadScanner whole(limits);
        EXPECT_EQ(whole.Scan(c.bytes), c.result);
        if (c.result == Result::Complete) {
            EXPECT_EQ(whole.HeadSize(), c.headSize);
        }
        RequestHeadScanner pieces(limits);
        Result fed = Result::NeedMore;
        for (size_t n = 1; n <= c.bytes.size() && fed == Result::NeedMore; ++n)
            fed = pieces.Scan(std::string_view(c.bytes).substr(0, n));
        EXPECT_EQ(fed, c.result);
    }
}

}  // namespace

namespace {

// The server warns of unencrypted traffic on every address but this machine's own.
TEST(BackendHosts, OnlyThisMachinesAddressesCountAsLoopback) {
    const std::vector<std::pair<const char*, bool>> cases{
        {"127.0.0.1", true}, {"127.1.2.3", true},    {"localhost", true},   {"::1", true},
        {"0.0.0.0", false},  {"192.168.1.5", false}, {"1270.0.0.1", false}, {"", false}};
    for (const auto& [host, loopback] : cases) EXPECT_EQ(IsLoopbackHost(host), loopback) << host;
}

}  // namespace
