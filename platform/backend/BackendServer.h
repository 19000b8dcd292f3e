#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/IBackendStore.h"
#include "platform/backend/TokenSigner.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace platform {

class GuardedHttpServer;

struct BackendServerOptions {
    // Logins must name this title; empty accepts any.
    std::string titleId;
    int64_t sessionSeconds = 12 * 3600;
    int64_t identityTokenSeconds = 600;
    // The sign-in credential a login gives back, for the device's later logins: an identity token of
    // the same player that lives this long, renewed by each login.
    int64_t credentialSeconds = 30 * 86400;
    size_t maxRequestBytes = 1 << 20;
    size_t maxKeysPerRequest = 32;
    size_t maxKeysPerPlayer = 100;
    size_t maxKeyLength = 64;
    // Bytes of keys and values one player may keep.
    size_t maxBytesPerPlayer = 4 << 20;
    // Accounts one address may create per minute.
    size_t maxAccountsPerMinute = 20;
    // Requests handled at once. A connection waiting for its next request, or still sending its
    // head, holds none of them.
    size_t workerThreads = 64;
    // Seconds a connection may stay without a request before it is closed.
    int idleSeconds = 5;
    // Seconds each read or write of a request may wait for the peer.
    int requestTimeoutSeconds = 5;
    // Milliseconds a request's head may take in all, from its first byte; then the connection is
    // closed, however steadily the bytes come.
    int requestHeadMilliseconds = 10'000;
    // A request head with more header lines, or more bytes of headers, is refused (431) as soon as
    // it crosses the limit, before its end has come.
    size_t maxHeaderCount = 64;
    size_t maxHeaderBytes = 16 * 1024;
    // Unix seconds now; the system clock when empty.
    std::function<int64_t()> clock;
    // One line per request (method, path, status); never a body, header or token.
    std::function<void(const std::string&)> log;
    // The two-letter country the geolocation route answers for every caller.
    std::string countryCode = "US";
};

// The game backend over HTTP: identity tokens for local accounts, login by provider token (which
// creates the player), sessions with an expiry, and each player's key-value user data. Answers are
// JSON; a refusal carries its status code and {"error", "errorMessage"}.
//
//   POST /identity/token          {provider, account}                   -> {token}
//   POST /client/login            {titleId, provider, token, createAccount}
//                                                                       -> {playFabId, sessionTicket,
//                                                                       newlyCreated, credential}
//   POST /client/link             {provider, token, forceLink, ownerSessionTicket}  (session)
//                                 an identity of another player moves only with a session of
//                                 that player as its proof
//   POST /client/logout                                              (session)
//   POST /client/user-data/update {data: {key: text}}                (session) -> {dataVersion}
//   POST /client/user-data/get    {playFabId}                        (session) -> {data: {key: {value}},
//   dataVersion}
//   GET  /api/ip                                                         -> {unixtime, raw_offset,
//   utc_datetime, day_of_week, day_of_year} (the world time from the server's clock and zone)
//   GET  /api/geo                                                        -> {countryCode}
//
// The session ticket travels in the "X-Authorization" header; the store keeps only its hash. Every
// body is capped at maxRequestBytes as it arrives, sent with a length, in chunks or until the end of
// the connection, and after decompression.
class BackendServer {
public:
    BackendServer(std::shared_ptr<IBackendStore> store, std::string signingKey,
                  BackendServerOptions options = {});
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Binds to `host` (port 0: one the system picks) and serves on a thread of its own. The port, or
    // -1 when it cannot bind. Connections made before the thread runs wait in the backlog.
    int Start(const std::string& host = "127.0.0.1", int port = 0);
    // Binds and serves on the calling thread until Stop().
    bool Run(const std::string& host, int port);
    void Stop();

    int Port() const { return port_; }
    // Something the server keeps while it lives (the lock of its data folder).
    void Keep(std::shared_ptr<void> resource) { kept_ = std::move(resource); }
    std::string Address() const;

private:
    void Routes();
    int Bind(const std::string& host, int port);
    int64_t Now() const;
    void WorldTime(const httplib::Request& request, httplib::Response& response) const;
    void Refuse(httplib::Response& response, int status, const std::string& error,
                const std::string& message) const;
    // The player of the request's session; answers 401 itself when there is none.
    std::optional<std::string> SessionPlayer(const httplib::Request& request, httplib::Response& response);
    struct Identity {
        std::string provider;
        std::string subject;
    };
    // The identity of the body's provider token; answers 400 or 401 itself when there is none.
    std::optional<Identity> VerifiedIdentity(const std::optional<nlohmann::json>& body,
                                             httplib::Response& response) const;
    void IssueToken(const httplib::Request& request, std::string_view body, httplib::Response& response);
    void Login(const httplib::Request& request, std::string_view body, httplib::Response& response);
    void Link(const httplib::Request& request, std::string_view body, httplib::Response& response);
    void Logout(const httplib::Request& request, std::string_view body, httplib::Response& response);
    void UpdateUserData(const httplib::Request& request, std::string_view body, httplib::Response& response);
    void GetUserData(const httplib::Request& request, std::string_view body, httplib::Response& response);
    // Counts an account creation of `address`; false when it has made its limit this minute.
    bool MayCreateAccount(const std::string& address);

    std::shared_ptr<IBackendStore> store_;
    TokenSigner signer_;
    BackendServerOptions options_;
    std::unique_ptr<GuardedHttpServer> server_;
    std::thread thread_;
    std::string host_;
    int port_ = -1;
    std::shared_ptr<void> kept_;
    std::mutex creationsMutex_;
    std::map<std::string, std::vector<int64_t>> creations_;  // address -> times of its creations
};

// Whether `host` names this machine only: "localhost", 127.0.0.0/8 or ::1.
bool IsLoopbackHost(const std::string& host);

// For a program that is a backend server: lets the allocator keep a few megabytes freed at the top of
// each thread's heap. Otherwise nearly every request hands some pages back to the system, and each
// time every core that runs a thread of the server is stopped to forget them (a TLB shootdown), the
// store's writer too. Process-wide, so a program calls it once, before it starts serving.
void KeepFreedMemoryForServing();

// Whether an account name may be used: 1 to 64 characters of letters, digits and "._@-".
bool IsValidAccountName(const std::string& name);

}  // namespace platform
