/*
 * Serves the game backend's JSON routes on top of a GuardedHttpServer, with players, sessions and
 * user data kept in an IBackendStore. The constructor registers the routes; Start or Run then
 * binds and serves, and Stop ends the serving. Each POST passes through one wrapper that reads the
 * body under the size cap and then calls its handler. A handler parses the body, checks a session
 * or an identity token where it needs one, calls the store and writes one answer with Answer or
 * Refuse. Handlers may run at the same time on several workers, so the account creation times they
 * share are guarded by a mutex.
 */
#include "platform/backend/BackendServer.h"

#include <httplib.h>
#include <malloc.h>

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

#include "foundation/molvane/json/JsonReader.h"
#include "platform/backend/GuardedHttpServer.h"
#include "platform/backend/SecretFile.h"

namespace platform {

namespace {

using json = nlohmann::json;

constexpr const char* kSessionHeader = "X-Authorization";
// The sizes are in random bytes; as hex text an id has 16 characters and a ticket 64.
constexpr size_t kPlayerIdBytes = 8;
constexpr size_t kTicketBytes = 32;

bool IsProvider(const std::string& name) {
    return name == "facebook" || name == "google" || name == "apple";
}

// The request body as a JSON object; nothing when it is not one.
std::optional<json> Body(std::string_view body) {
    return molvane::JsonReader::ParseObject<json>(body);
}

// A missing field and one of another type look the same to the caller: {"provider": 5} gives
// nothing, like {}.
std::optional<std::string> TextField(const json& body, const char* name) {
    auto it = body.find(name);
    if (it == body.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Only a JSON boolean counts; the text "true" or the number 1 gives the fallback.
bool BoolField(const json& body, const char* name, bool fallback) {
    auto it = body.find(name);
    return it != body.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

void Answer(httplib::Response& response, const json& body) {
    response.status = 200;
    response.set_content(body.dump(), "application/json");
}

std::string Refusal(const std::string& error, const std::string& message) {
    return json{{"error", error}, {"errorMessage", message}}.dump();
}

// The limits of one connection; its head is read by the server under them.
ConnectionLimits Limits(const BackendServerOptions& options) {
    ConnectionLimits limits;
    limits.idle = std::chrono::seconds(options.idleSeconds);
    limits.io = std::chrono::seconds(options.requestTimeoutSeconds);
    limits.head = std::chrono::milliseconds(options.requestHeadMilliseconds);
    limits.maxHeaderCount = options.maxHeaderCount;
    limits.maxHeaderBytes = options.maxHeaderBytes;
    const std::string headers = "at most " + std::to_string(options.maxHeaderCount) + " headers of " +
                                std::to_string(options.maxHeaderBytes) + " bytes";
    // The text is captured by value, since the function is kept in the limits and called long
    // after this one has returned. With the default options it reads "at most 64 headers of 16384
    // bytes".
    limits.refusalBody = [headers](int status) {
        return status == 414 ? Refusal("RequestUriTooLong", "the request line is too long")
                             : Refusal("RequestHeaderFieldsTooLarge", headers);
    };
    return limits;
}

std::string UpperHex(const std::string& bytes) {
    std::string hex = ToHex(bytes);
    for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return hex;
}

}  // namespace

bool IsLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "::1" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

void KeepFreedMemoryForServing() {
    // The threshold is 8 MiB (8388608 bytes). Setting it by hand also stops glibc from adjusting
    // its allocation thresholds by itself.
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
}

bool IsValidAccountName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    // The character is taken as unsigned because std::isalnum is undefined for negative values,
    // which bytes above 127 would be where char is signed. The length above counts bytes.
    for (unsigned char c : name) {
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '@' && c != '-') return false;
    }
    return true;
}

// Limits reads options_, not the parameter, which has been moved from by then. This works because
// options_ is declared before server_ in the class, and members are built in the order of their
// declaration.
BackendServer::BackendServer(std::shared_ptr<IBackendStore> store, std::string signingKey,
                             BackendServerOptions options)
    : store_(std::move(store)),
      signer_(std::move(signingKey)),
      options_(std::move(options)),
      server_(std::make_unique<GuardedHttpServer>(Limits(options_), options_.workerThreads)) {
    Routes();
}

BackendServer::~BackendServer() {
    // Must come before the members go: destroying a std::thread that is still joinable ends the
    // program, and the thread uses server_.
    Stop();
}

int64_t BackendServer::Now() const {
    return options_.clock ? options_.clock() : static_cast<int64_t>(std::time(nullptr));
}

std::string BackendServer::Address() const {
    return "http://" + host_ + ":" + std::to_string(port_);
}

int BackendServer::Bind(const std::string& host, int port) {
    host_ = host;
    // Keeps the port really bound, which differs from the one asked for when that was 0, so
    // Address is right only after this.
    port_ = server_->Bind(host, port);
    return port_;
}

int BackendServer::Start(const std::string& host, int port) {
    // Binding happens on the caller's thread, so a failure is returned directly and the port is
    // known before the serving thread exists.
    if (Bind(host, port) < 0) return -1;
    thread_ = std::thread([this] { server_->Serve(); });
    return port_;
}

bool BackendServer::Run(const std::string& host, int port) {
    if (Bind(host, port) < 0) return false;
    return server_->Serve();
}

void BackendServer::Stop() {
    // Shutdown comes first because Serve has to return before the join can end. After the join the
    // thread is no longer joinable, so a later Stop, such as the destructor's, skips that step.
    if (server_) server_->Shutdown();
    if (thread_.joinable()) thread_.join();
}

// Only fills in the response; the handler has to return by itself after calling it.
void BackendServer::Refuse(httplib::Response& response, int status, const std::string& error,
                           const std::string& message) const {
    response.status = status;
    response.set_content(Refusal(error, message), "application/json");
}

void BackendServer::Routes() {
    // What the answers announce of the connection's limits (the server itself holds them).
    server_->set_keep_alive_max_count(ConnectionLimits{}.maxRequestsPerConnection);
    server_->set_keep_alive_timeout(options_.idleSeconds);
    server_->set_payload_max_length(options_.maxRequestBytes);
    // A refusal written by a handler already has a body, so it passes through here unchanged.
    server_->set_error_handler([this](const httplib::Request&, httplib::Response& response) {
        // httplib answers an oversized body with 413 and an unknown path with 404 before any route.
        if (response.body.empty()) {
            const char* error = response.status == 413   ? "RequestTooLarge"
                                : response.status == 404 ? "NotFound"
                                                         : "RequestFailed";
            Refuse(response, response.status, error, "status " + std::to_string(response.status));
        }
    });
    server_->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        if (options_.log)
            options_.log(request.method + " " + request.path + " " + std::to_string(response.status));
    });
    using Handler = void (BackendServer::*)(const httplib::Request&, std::string_view, httplib::Response&);
    // Wraps a member function as a POST route. The handler gets a view into the local body below,
    // so it must not keep that view after it returns.
    auto route = [this](const char* path, Handler handler) {
        server_->Post(path, [this, handler](const httplib::Request& request, httplib::Response& response,
                                            const httplib::ContentReader& read) {
            // The body is read here, piece by piece (after decompression), and refused at the cap;
            // the library's own limit holds only for bodies sent with a length.
            std::string body;
            bool tooLarge = false;
            // Past the cap nothing more is kept; the rest is read and dropped, up to a bound, so that
            // a client still sending hears the refusal instead of a reset connection. A body beyond
            // the bound has the connection cut.
            // Only a chunked body says where it ends; one without a length ends with the
            // connection, so it is cut at once.
            const bool chunked =
                request.get_header_value("Transfer-Encoding").find("chunked") != std::string::npos;
            // With the default cap of 1 MiB a chunked body is drained up to 8 MiB in all. For
            // other bodies the bound is 0, so the first piece that passes the cap stops the
            // reading.
            const size_t drainLimit = chunked ? options_.maxRequestBytes * 8 : 0;
            size_t seen = 0;
            // False also when the library refused a length over the cap before the first piece.
            const bool whole = read([&](const char* data, size_t length) {
                seen += length;
                // The flag is tested first because the kept text is cleared below: its size starts
                // again at 0, and later pieces would otherwise be accepted as a new body. A body
                // of exactly the cap passes. With pieces of 600000 and 500000 bytes, the second
                // makes 1100000, over 1048576, and sets the flag.
                if (tooLarge || body.size() + length > options_.maxRequestBytes) {
                    tooLarge = true;
                    body.clear();
                    return seen <= drainLimit;
                }
                body.append(data, length);
                return true;
            });
            if (tooLarge || !whole) {
                // Part of the body may still be unread, and on a connection kept open it would be
                // taken for the start of the next request.
                response.set_header("Connection", "close");
                Refuse(response, 413, "RequestTooLarge",
                       "at most " + std::to_string(options_.maxRequestBytes) + " bytes");
                return;
            }
            (this->*handler)(request, body, response);
        });
    };
    route("/identity/token", &BackendServer::IssueToken);
    route("/client/login", &BackendServer::Login);
    route("/client/link", &BackendServer::Link);
    route("/client/logout", &BackendServer::Logout);
    route("/client/user-data/update", &BackendServer::UpdateUserData);
    route("/client/user-data/get", &BackendServer::GetUserData);
    server_->Get("/api/ip", [this](const httplib::Request& request, httplib::Response& response) {
        WorldTime(request, response);
    });
    server_->Get("/api/geo", [this](const httplib::Request&, httplib::Response& response) {
        Answer(response, json{{"countryCode", options_.countryCode}});
    });
}

void BackendServer::WorldTime(const httplib::Request&, httplib::Response& response) const {
    const int64_t now = Now();
    // The zone is this machine's: the stand-in serves the devices of one place.
    const std::time_t seconds = static_cast<std::time_t>(now);
    // The _r variants fill these local structs; the plain functions share one static buffer, which
    // requests on other threads could overwrite.
    std::tm local{};
    std::tm utc{};
    localtime_r(&seconds, &local);
    gmtime_r(&seconds, &utc);
    char utcText[32];
    // The offset is fixed text because the fields are in UTC. With a four-digit year the result
    // has 25 characters and its end mark, so it fits in 32.
    std::strftime(utcText, sizeof utcText, "%Y-%m-%dT%H:%M:%S+00:00", &utc);
    // Day of week and day of year follow the UTC date, not the local one. The C library counts
    // Sunday as 0 and the days of the year from 0, so 1 January is sent as 1.
    Answer(response, json{{"unixtime", now},
                          {"raw_offset", static_cast<int64_t>(local.tm_gmtoff)},
                          {"utc_datetime", utcText},
                          {"day_of_week", utc.tm_wday},
                          {"day_of_year", utc.tm_yday + 1}});
}

std::optional<std::string> BackendServer::SessionPlayer(const httplib::Request& request,
                                                        httplib::Response& response) {
    const std::string ticket = request.get_header_value(kSessionHeader);
    if (ticket.empty()) {
        Refuse(response, 401, "NotAuthenticated", "no session");
        return std::nullopt;
    }
    // The hash is taken over the ticket's hex text, not over its raw bytes. Login, Link and Logout
    // do the same, and all four must agree or stored sessions are no longer found.
    auto player = store_->SessionPlayer(ToHex(TokenSigner::Sha256(ticket)), Now());
    if (!player) Refuse(response, 401, "SessionExpired", "the session is unknown or has expired");
    return player;
}

void BackendServer::IssueToken(const httplib::Request&, std::string_view text, httplib::Response& response) {
    auto body = Body(text);
    auto provider = body ? TextField(*body, "provider") : std::nullopt;
    auto account = body ? TextField(*body, "account") : std::nullopt;
    // A body that is not a JSON object leaves both fields empty, so it ends in the same refusal as
    // a missing field.
    if (!provider || !IsProvider(*provider) || !account || !IsValidAccountName(*account)) {
        Refuse(response, 400, "InvalidRequest",
               "a provider and an account name of letters and digits are needed");
        return;
    }
    TokenSigner::Claim claim;
    claim.provider = *provider;
    claim.subject = *account;
    claim.issuedAt = Now();
    // With the default of 600 seconds, a token issued at 1000 carries the expiry 1600.
    claim.expiresAt = claim.issuedAt + options_.identityTokenSeconds;
    Answer(response, json{{"token", signer_.Issue(claim)}});
}

// A returned identity also means that the body was a JSON object; Login and Link rely on that when
// they dereference it afterwards. When nothing is returned the refusal has been written, and the
// caller just returns.
std::optional<BackendServer::Identity> BackendServer::VerifiedIdentity(const std::optional<json>& body,
                                                                       httplib::Response& response) const {
    auto provider = body ? TextField(*body, "provider") : std::nullopt;
    auto token = body ? TextField(*body, "token") : std::nullopt;
    if (!provider || !IsProvider(*provider) || !token) {
        Refuse(response, 400, "InvalidRequest", "a provider and a token are needed");
        return std::nullopt;
    }
    auto claim = signer_.Verify(*token, *provider, Now());
    if (!claim) {
        Refuse(response, 401, "InvalidIdentityToken", "the identity token is not valid");
        return std::nullopt;
    }
    // The subject comes from the verified claim; the body supplies only the provider name and the
    // token.
    return Identity{*provider, claim->subject};
}

void BackendServer::Login(const httplib::Request& request, std::string_view text,
                          httplib::Response& response) {
    auto body = Body(text);
    const std::string title = body ? TextField(*body, "titleId").value_or("") : std::string();
    // A missing titleId compares as empty text and is refused when a title is set. A body that did
    // not parse skips this check and gets its 400 from VerifiedIdentity.
    if (body && !options_.titleId.empty() && title != options_.titleId) {
        Refuse(response, 400, "InvalidTitleId", "unknown title");
        return;
    }
    auto identity = VerifiedIdentity(body, response);
    if (!identity) return;
    // Both random values are drawn before the store is touched, so a failing random source leaves
    // no new player behind.
    auto newId = RandomBytes(kPlayerIdBytes);
    auto ticket = RandomBytes(kTicketBytes);
    if (!newId || !ticket) {
        Refuse(response, 500, "InternalServerError", "no random source");
        return;
    }
    // Looks the player up without creating one. Only an identity that is not found goes on to the
    // creation limit, so logins of existing players do not use up their address's allowance.
    auto player = store_->FindOrCreatePlayer(identity->provider, identity->subject, false, "");
    if (!player && BoolField(*body, "createAccount", false)) {
        if (!MayCreateAccount(request.remote_addr)) {
            Refuse(response, 429, "TooManyAccounts", "too many new accounts from this address; try later");
            return;
        }
        player = store_->FindOrCreatePlayer(identity->provider, identity->subject, true, UpperHex(*newId));
    }
    if (!player) {
        Refuse(response, 404, "AccountNotFound", "no player for this identity");
        return;
    }
    const std::string ticketText = ToHex(*ticket);
    // The store gets the hash and the expiry; the ticket itself goes only into the answer, so it
    // cannot be read back from the store later.
    if (!store_->CreateSession(ToHex(TokenSigner::Sha256(ticketText)), player->playerId,
                               Now() + options_.sessionSeconds)) {
        Refuse(response, 500, "InternalServerError", "the session could not be stored");
        return;
    }
    // The provider's token is short-lived (a one-time code in the real providers); the device signs
    // in later with a credential of its own.
    TokenSigner::Claim credential;
    // Built and signed like the token of IssueToken, only with a longer life, so the device can
    // send it as "token" to this same route. The default is 30 days, 2592000 seconds.
    credential.provider = identity->provider;
    credential.subject = identity->subject;
    credential.issuedAt = Now();
    credential.expiresAt = credential.issuedAt + options_.credentialSeconds;
    Answer(response, json{{"playFabId", player->playerId},
                          {"sessionTicket", ticketText},
                          {"newlyCreated", player->created},
                          {"credential", signer_.Issue(credential)}});
}

// Keeps a sliding window of 60 seconds per address instead of a counter reset each minute. At 160,
// a creation at 100 is dropped and one at 101 still counts. A refused attempt is not recorded, so
// repeated tries do not lengthen the wait.
bool BackendServer::MayCreateAccount(const std::string& address) {
    const int64_t now = Now();
    std::lock_guard lock(creationsMutex_);
    // Sweeps every address, not just the caller's, and removes those with no recent creation;
    // otherwise the map would grow with each address ever seen. Erasing invalidates the iterator,
    // so the loop goes on from the one erase returns.
    for (auto it = creations_.begin(); it != creations_.end();) {
        std::erase_if(it->second, [now](int64_t at) { return at <= now - 60; });
        it = it->second.empty() ? creations_.erase(it) : std::next(it);
    }
    std::vector<int64_t>& times = creations_[address];
    if (times.size() >= options_.maxAccountsPerMinute) return false;
    times.push_back(now);
    return true;
}

void BackendServer::Link(const httplib::Request& request, std::string_view text,
                         httplib::Response& response) {
    auto player = SessionPlayer(request, response);
    if (!player) return;
    auto body = Body(text);
    auto identity = VerifiedIdentity(body, response);
    if (!identity) return;
    // Moving an identity away from its player takes that player's consent: a session of theirs.
    bool force = false;
    if (BoolField(*body, "forceLink", false)) {
        auto owner = store_->FindOrCreatePlayer(identity->provider, identity->subject, false, "");
        const std::string proof = TextField(*body, "ownerSessionTicket").value_or("");
        // An unknown or expired proof gives an empty optional, which never equals a player id, so
        // force stays false and the link is tried without it.
        force = !owner || (!proof.empty() && store_->SessionPlayer(ToHex(TokenSigner::Sha256(proof)),
                                                                   Now()) == owner->playerId);
    }
    if (!store_->LinkIdentity(identity->provider, identity->subject, *player, force)) {
        Refuse(response, 409, "LinkedAccountAlreadyClaimed", "the identity belongs to another player");
        return;
    }
    // An explicit empty object, because a default json value would be sent as null.
    Answer(response, json::object());
}

void BackendServer::Logout(const httplib::Request& request, std::string_view, httplib::Response& response) {
    const std::string ticket = request.get_header_value(kSessionHeader);
    // The deletion's result is not looked at and no valid session is asked for, so logging out
    // twice, or without a ticket, also gets a 200.
    if (!ticket.empty()) store_->DeleteSession(ToHex(TokenSigner::Sha256(ticket)));
    Answer(response, json::object());
}

void BackendServer::UpdateUserData(const httplib::Request& request, std::string_view text,
                                   httplib::Response& response) {
    auto player = SessionPlayer(request, response);
    if (!player) return;
    auto body = Body(text);
    auto data = body ? body->find("data") : json::iterator{};
    // The order matters: without a body the iterator is a blank one that belongs to no container,
    // and the first test keeps it from being compared or dereferenced.
    if (!body || data == body->end() || !data->is_object()) {
        Refuse(response, 400, "InvalidRequest", "a data object is needed");
        return;
    }
    if (data->size() > options_.maxKeysPerRequest) {
        Refuse(response, 400, "TooManyKeys",
               "at most " + std::to_string(options_.maxKeysPerRequest) + " keys");
        return;
    }
    std::map<std::string, std::string> values;
    // All entries are checked before anything is written, so one bad key or value refuses the
    // whole request and the store stays as it was.
    for (auto it = data->begin(); it != data->end(); ++it) {
        if (it.key().empty() || it.key().size() > options_.maxKeyLength || !it.value().is_string()) {
            Refuse(response, 400, "InvalidRequest", "keys of 1 to 64 characters with text values");
            return;
        }
        // Moves the text out of the parsed body to spare a second copy of what may be most of a
        // megabyte; the values in the body must not be read after this.
        values.emplace(it.key(), std::move(it.value().get_ref<std::string&>()));
    }
    // The per-player limits go to the store, since they depend on what the player already holds
    // and not on this request alone.
    auto written =
        store_->WriteUserData(*player, values, options_.maxKeysPerPlayer, options_.maxBytesPerPlayer);
    // Each case answers and returns, and there is no default: a new status needs its own case
    // here, or the request ends without an answer being written.
    switch (written.status) {
        case IBackendStore::WriteStatus::Written:
            Answer(response, json{{"dataVersion", written.version}});
            return;
        case IBackendStore::WriteStatus::TooManyKeys:
            Refuse(response, 400, "TooManyKeys",
                   "a player holds at most " + std::to_string(options_.maxKeysPerPlayer) + " keys");
            return;
        case IBackendStore::WriteStatus::OverQuota:
            Refuse(response, 400, "QuotaExceeded",
                   "a player keeps at most " + std::to_string(options_.maxBytesPerPlayer) + " bytes");
            return;
        case IBackendStore::WriteStatus::Failed:
            Refuse(response, 500, "InternalServerError", "the data could not be stored");
            return;
    }
}

void BackendServer::GetUserData(const httplib::Request& request, std::string_view text,
                                httplib::Response& response) {
    auto player = SessionPlayer(request, response);
    if (!player) return;
    auto body = Body(text);
    // The id is optional: with no body, or none of that name as text, the session's own player is
    // meant.
    const std::string wanted = body ? TextField(*body, "playFabId").value_or(*player) : *player;
    if (wanted != *player) {
        Refuse(response, 403, "NotAuthorized", "a session reads only its own player's data");
        return;
    }
    auto data = store_->ReadUserData(*player);
    if (!data) {
        Refuse(response, 500, "InternalServerError", "the data could not be read");
        return;
    }
    // Starts as an object so that a player without data gets {} and not null. Each text is
    // wrapped, so a stored pair coins, 5 is sent as {"coins": {"value": "5"}}.
    json records = json::object();
    for (const auto& [key, value] : data->values) records[key] = json{{"value", value}};
    Answer(response, json{{"data", records}, {"dataVersion", data->version}});
}

}  // namespace platform
