/*
 * Talks to the game backend over HTTP without blocking the caller: each request runs on a thread
 * of its own, and its callback runs later, inside Poll(). A public method builds a JSON body and
 * gives it to Send(); the worker posts it and queues the reply in ready_; Poll() takes the queue
 * and runs each entry, where Dispatch() picks success or error. mutex_ guards what workers share
 * with the caller, but ticket_ and workers_ are used without it, so requests, Poll() and
 * destruction belong on one thread.
 */
#include "platform/backend/HttpBackendClient.h"

#include <httplib.h>

#include "foundation/molvane/json/JsonReader.h"
using namespace Velmora::Libs;
using json = nlohmann::json;

namespace platform {

namespace {

// A member of an answer: `fallback` when it is absent or null, nothing when it has another type or
// a number out of T's range (the answer is then refused).
template <class T>
std::optional<T> Member(const json& answer, std::string_view name, T fallback) {
    const auto it = answer.find(name);
    // An absent member is no error: without "dataVersion" the version is 0, while a "dataVersion"
    // of "7" (a string) gives nothing and the caller reports a bad answer.
    if (it == answer.end() || it->is_null()) return fallback;
    return molvane::JsonReader::As<T>(*it);
}

// Carries 200 because it is used from success handlers, where the request itself went through and
// just the content is unusable.
PlayFabError BadVersion() {
    return PlayFabError{200, "InvalidResponse", "the answer's \"dataVersion\" is not a version number"};
}

}  // namespace

HttpBackendClient::HttpBackendClient(std::string defaultAddress, int timeLimitSeconds)
    : defaultAddress_(std::move(defaultAddress)), timeLimitSeconds_(timeLimitSeconds) {}

// Workers use this object's members through `this`, so each must be joined before those go.
// Replies still queued in ready_ are dropped and their callbacks do not run.
HttpBackendClient::~HttpBackendClient() {
    // Quitting does not wait for answers: the connections still open are cut until every worker
    // has seen it (one may be about to connect when the first cut comes).
    while (inFlight_.load() > 0) {
        std::unique_lock lock(mutex_);
        // Set under the same lock a worker takes to register its connection: a worker either is in
        // connections_ and gets cut here, or sees closing_ and does not connect.
        closing_ = true;
        for (httplib::Client* connection : connections_) connection->stop();
        answered_.wait_for(lock, std::chrono::milliseconds(10), [this] { return inFlight_.load() == 0; });
    }
    // A count of 0 does not mean the threads have ended: a worker lowers it before its last
    // notify_all(), which still needs answered_.
    for (Worker& worker : workers_) {
        if (worker.thread.joinable()) worker.thread.join();
    }
}

// Looked up for each request, so a changed setting applies from the next Send() on.
std::string HttpBackendClient::Address() const {
    return settings_.ProductionEnvironmentUrl.empty() ? defaultAddress_ : settings_.ProductionEnvironmentUrl;
}

void HttpBackendClient::Send(const std::string& path, std::string body, OnReply onReply) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    // Counted before the thread exists; counted inside it, a destructor could read 0 and skip the
    // cutting for a worker that had not begun.
    ++inFlight_;
    const std::string address = Address();
    // Address, ticket and limit are copied on the calling thread, so a worker does not read
    // members the caller may change meanwhile. EndSession() relies on this: it clears ticket_
    // right after sending.
    const std::string ticket = ticket_;
    const int limit = timeLimitSeconds_;
    std::thread thread([this, address, path, ticket, limit, done, body = std::move(body),
                        onReply = std::move(onReply)]() mutable {
        Reply reply;
        const auto started = std::chrono::steady_clock::now();
        {
            httplib::Client client(address);
            client.set_connection_timeout(limit, 0);
            client.set_read_timeout(limit, 0);
            client.set_write_timeout(limit, 0);
            client.set_tcp_nodelay(true);
            httplib::Headers headers;
            if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
            bool closing = false;
            {
                std::lock_guard lock(mutex_);
                closing = closing_;
                if (!closing) connections_.push_back(&client);
            }
            if (closing) {
                reply.transportError = "the client is closing";
            } else {
                auto result = client.Post(path.c_str(), headers, body, "application/json");
                if (result) {
                    reply.status = result->status;
                    reply.body = result->body;
                } else {
                    reply.transportError = httplib::to_string(result.error());
                }
                // Taken off the list while the client still exists, as it is destroyed at the end
                // of this block and the destructor calls stop() on whatever is listed.
                std::lock_guard lock(mutex_);
                std::erase(connections_, &client);
            }
        }
        // Each step has the limit; so has the whole request (a trickle of bytes must not keep it
        // going, nor a late answer open a session its caller gave up on).
        if (std::chrono::steady_clock::now() - started > std::chrono::seconds(limit)) {
            // The whole reply is replaced, not just its message: ErrorOf() tells a transport
            // failure by status 0, and a kept 200 would still reach the success handler. With a
            // limit of 5, connecting for 3 seconds and reading for 4 passes each step but fails
            // here, at 7.
            reply = Reply{};
            reply.transportError = "no answer within the time limit";
        }
        {
            std::lock_guard lock(mutex_);
            // Queued, not called, so that callbacks run on the thread that polls.
            ready_.push_back([onReply = std::move(onReply), reply = std::move(reply)] { onReply(reply); });
            --inFlight_;
            done->store(true);
        }
        // Wakes both kinds of waiter, WaitForAnswer() and the destructor, which wait on this one
        // condition for different things.
        answered_.notify_all();
    });
    workers_.push_back(Worker{std::move(thread), done});
}

void HttpBackendClient::Poll() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that the callbacks run without the lock. A reply queued after this point
        // stays for the next Poll(), even if its thread is joined below.
        ready.swap(ready_);
    }
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->done->load()) {
            // Hardly waits: `done` is set in the worker's last locked step, with just the
            // notification left to do.
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
    // Comes after the loop over workers_ because a callback may start another request, and Send()
    // appends to workers_, which would invalidate the iterator.
    for (auto& deliver : ready) deliver();
}

// Does not run callbacks; Poll() must follow. True at once if a reply is already queued, false
// when the time runs out, also when nothing was sent.
bool HttpBackendClient::WaitForAnswer(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return answered_.wait_for(lock, timeout, [this] { return !ready_.empty(); });
}

PlayFabError HttpBackendClient::ErrorOf(const Reply& reply) {
    PlayFabError error;
    error.HttpCode = reply.status;
    if (reply.status == 0) {
        error.Error = "ServiceUnavailable";
        error.ErrorMessage = reply.transportError;
        return error;
    }
    // An error body need not be JSON: a 502 with an HTML page gives HttpCode 502, "RequestFailed"
    // and an empty message.
    if (const auto body = molvane::JsonReader::ParseObject<json>(reply.body)) {
        error.Error = molvane::JsonReader::Get<std::string>(*body, "error").value_or("");
        error.ErrorMessage = molvane::JsonReader::Get<std::string>(*body, "errorMessage").value_or("");
    }
    if (error.Error.empty()) error.Error = "RequestFailed";
    return error;
}

void HttpBackendClient::Dispatch(const Reply& reply, const std::function<void(const json&)>& onSuccess,
                                 const ErrorCallback& onError) {
    // Success takes exactly 200 and a JSON object as body; a 204, say, goes to the error callback.
    // `onSuccess` is called unchecked, so callers pass a lambda that tests the user's callback
    // itself.
    if (reply.status == 200) {
        if (const auto body = molvane::JsonReader::ParseObject<json>(reply.body)) {
            onSuccess(*body);
            return;
        }
    }
    PlayFabError error = ErrorOf(reply);
    if (reply.status == 200) {
        error.Error = "InvalidResponse";
        error.ErrorMessage = "the answer cannot be read";
    }
    if (onError) onError(error);
}

void HttpBackendClient::LoginWithProvider(BackendProvider provider, const std::string& token,
                                          bool createAccount,
                                          std::function<void(const LoginResult&)> onSuccess,
                                          ErrorCallback onError) {
    const json body = {{"titleId", settings_.TitleId},
                       {"provider", BackendProviderName(provider)},
                       {"token", token},
                       {"createAccount", createAccount}};
    // The outer lambda copies the callbacks because it outlives this call; the inner ones may
    // refer to those copies, since Dispatch() calls them before it returns.
    Send("/client/login", body.dump(), [this, onSuccess, onError](const Reply& reply) {
        Dispatch(
            reply,
            [this, &onSuccess, &onError](const json& answer) {
                LoginResult result;
                const auto id = Member<std::string>(answer, "playFabId", "");
                const auto newlyCreated = Member<bool>(answer, "newlyCreated", false);
                const auto ticketMember = Member<std::string>(answer, "sessionTicket", "");
                const auto credential = Member<std::string>(answer, "credential", "");
                // The id and the ticket must be there and not empty; a missing credential or
                // "newlyCreated" falls back to "" or false. A refused answer leaves the earlier
                // ticket_ in place.
                if (!id || !newlyCreated || !ticketMember || !credential || id->empty() ||
                    ticketMember->empty()) {
                    if (onError)
                        onError(PlayFabError{200, "InvalidResponse", "the login answer has no session"});
                    return;
                }
                result.PlayFabId = *id;
                result.NewlyCreated = *newlyCreated;
                result.Credential = *credential;
                const std::string ticket = *ticketMember;
                // A later login replaces the session.
                ticket_ = ticket;
                // Called after ticket_ is set, so a request started from this callback already
                // carries the new session.
                if (onSuccess) onSuccess(result);
            },
            onError);
    });
}

void HttpBackendClient::LinkProvider(BackendProvider provider, const std::string& token, bool forceLink,
                                     std::function<void(const LinkResult&)> onSuccess,
                                     ErrorCallback onError) {
    const json body = {
        {"provider", BackendProviderName(provider)}, {"token", token}, {"forceLink", forceLink}};
    // Nothing in the answer is read, yet it must still be a JSON object to count as success.
    Send("/client/link", body.dump(), [onSuccess, onError](const Reply& reply) {
        Dispatch(
            reply,
            [&onSuccess](const json&) {
                if (onSuccess) onSuccess(LinkResult{});
            },
            onError);
    });
}

void HttpBackendClient::UpdateUserData(const UserDataMap& data,
                                       std::function<void(const UpdateUserDataResult&)> onSuccess,
                                       ErrorCallback onError) {
    // Starts as an object so that an empty map is sent as {} and not as null.
    json values = json::object();
    for (const auto& [key, value] : data) values[key] = value;
    Send("/client/user-data/update", json{{"data", values}}.dump(), [onSuccess, onError](const Reply& reply) {
        Dispatch(
            reply,
            [&onSuccess, &onError](const json& answer) {
                UpdateUserDataResult result;
                const auto version = Member<uint32_t>(answer, "dataVersion", 0u);
                if (!version) {
                    if (onError) onError(BadVersion());
                    return;
                }
                result.DataVersion = *version;
                if (onSuccess) onSuccess(result);
            },
            onError);
    });
}

void HttpBackendClient::GetUserData(const std::string& playFabId,
                                    std::function<void(const GetUserDataResult&)> onSuccess,
                                    ErrorCallback onError) {
    Send("/client/user-data/get", json{{"playFabId", playFabId}}.dump(),
         [onSuccess, onError](const Reply& reply) {
             Dispatch(
                 reply,
                 [&onSuccess, &onError](const json& answer) {
                     GetUserDataResult result;
                     const auto version = Member<uint32_t>(answer, "dataVersion", 0u);
                     if (!version) {
                         if (onError) onError(BadVersion());
                         return;
                     }
                     result.DataVersion = *version;
                     auto data = answer.find("data");
                     // Unlike the version, "data" has no fallback: without it the whole answer is
                     // an error, while an empty object is a success with no entries.
                     if (data == answer.end() || !data->is_object()) {
                         if (onError) onError(PlayFabError{200, "InvalidResponse", "the answer has no data"});
                         return;
                     }
                     for (auto it = data->begin(); it != data->end(); ++it) {
                         // One malformed entry does not spoil the rest: of {"a": {"value": "1"},
                         // "b": {"value": 2}} just "a" is kept.
                         if (!it.value().is_object() || !it.value().contains("value") ||
                             !it.value()["value"].is_string()) {
                             continue;
                         }
                         result.Data[it.key()].Value = it.value()["value"].get<std::string>();
                         // Entries get the version of the whole answer; one of their own is not
                         // looked at.
                         result.Data[it.key()].DataVersion = result.DataVersion;
                     }
                     if (onSuccess) onSuccess(result);
                 },
                 onError);
         });
}

// The session ends here at once, whether or not the backend answers. The ticket is cleared after
// Send() has copied it, or the logout would go out without it.
void HttpBackendClient::EndSession() {
    if (ticket_.empty()) return;
    // The backend forgets the session too; its answer changes nothing here.
    Send("/client/logout", "{}", [](const Reply&) {});
    ticket_.clear();
}

}  // namespace platform
