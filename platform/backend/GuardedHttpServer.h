#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// What one connection may take of the server before it is closed.
struct ConnectionLimits {
    // Time a connection may stay without the first byte of its next request.
    std::chrono::milliseconds idle{5000};
    // Time a request's head (request line and headers) may take in all, from its first byte: a peer
    // that sends it a byte at a time is cut off here, whatever its pace.
    std::chrono::milliseconds head{10000};
    // Time each read of a body, or each write of an answer, may wait for the peer.
    std::chrono::milliseconds io{5000};
    size_t maxRequestLineBytes = 8 * 1024;
    // Header lines, and bytes of them (with their line ends), a head may carry.
    size_t maxHeaderCount = 64;
    size_t maxHeaderBytes = 16 * 1024;
    size_t maxRequestsPerConnection = 100;
    // The body (JSON) of the answer to a head over a limit, by its status (414 or 431).
    std::function<std::string(int status)> refusalBody;
};

// Follows a request head as its bytes arrive and tells, before the end has come, when it is over a
// limit. Lines end with "\n" (a "\r" before it belongs to the line end).
class RequestHeadScanner {
public:
    enum class Result { NeedMore, Complete, RequestLineTooLong, HeadersTooLarge };

    explicit RequestHeadScanner(const ConnectionLimits& limits) : limits_(limits) {}

    // `bytes` is everything received of the head so far (earlier calls saw a prefix of it). At
    // Complete, HeadSize() is the length of the head with its closing empty line.
    Result Scan(std::string_view bytes);
    size_t HeadSize() const { return lineStart_; }

private:
    const ConnectionLimits& limits_;
    size_t lineStart_ = 0;
    size_t lines_ = 0;  // the request line included
    size_t headerBytes_ = 0;
};

// An HTTP server that reads each request's head itself, under the limits above, before the library
// parses it: the library's own loop waits for a whole head with no limit on its time, count or size.
// Connections are served as the library's, one task of its queue each.
class GuardedHttpServer : public httplib::Server {
public:
    explicit GuardedHttpServer(ConnectionLimits limits);
    ~GuardedHttpServer() override;
    GuardedHttpServer(const GuardedHttpServer&) = delete;
    GuardedHttpServer& operator=(const GuardedHttpServer&) = delete;

    // Ends the waits of every open connection at once, then stops the server. For good: the server
    // does not listen again.
    void Shutdown();

private:
    bool process_and_close_socket(socket_t sock) override;

    ConnectionLimits limits_;
    int wake_[2] = {-1, -1};  // a pipe whose reading end becomes readable at Shutdown()
};

}  // namespace platform
