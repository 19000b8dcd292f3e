#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform {

// What one connection may take of the server before it is closed.
struct ConnectionLimits {
    // Time a connection may stay without the first byte of its next request.
    std::chrono::milliseconds idle{5000};
    // Time a request's head (request line and headers) may take in all, from its first byte: a peer
    // that sends it a byte at a time is cut off here, whatever its pace.
    std::chrono::milliseconds head{10000};
    // Time each read (of a head or a body), or each write of an answer, may wait for the peer.
    std::chrono::milliseconds io{5000};
    size_t maxRequestLineBytes = 8 * 1024;
    // Header lines, and bytes of them (with their line ends), a head may carry.
    size_t maxHeaderCount = 64;
    size_t maxHeaderBytes = 16 * 1024;
    size_t maxRequestsPerConnection = 100;
    // Connections kept open at once; one more is closed as soon as it is accepted.
    size_t maxConnections = 10000;
    // The body (JSON) of the answer to a head over a limit, by its status (414 or 431).
    std::function<std::string(int status)> refusalBody;
};

// Follows a request head as its bytes arrive and tells, before the end has come, when it is over a
// limit. Lines end with "\n" (a "\r" before it belongs to the line end).
class RequestHeadScanner {
public:
    enum class Result { NeedMore, Complete, RequestLineTooLong, HeadersTooLarge };

    explicit RequestHeadScanner(const ConnectionLimits& limits) : limits_(&limits) {}

    // `bytes` is everything received of the head so far (earlier calls saw a prefix of it). At
    // Complete, HeadSize() is the length of the head with its closing empty line.
    Result Scan(std::string_view bytes);
    size_t HeadSize() const { return lineStart_; }
    // For the next head, which starts at the beginning of the bytes again.
    void Reset() { lineStart_ = lines_ = headerBytes_ = 0; }

private:
    const ConnectionLimits* limits_;
    size_t lineStart_ = 0;
    size_t lines_ = 0;  // the request line included
    size_t headerBytes_ = 0;
};

// An HTTP server with an accept loop of its own in front of the library's request handling. One
// thread waits on every connection at once (epoll) and reads each request's head under the limits
// above; a whole head goes to one of a fixed set of workers, which lets the library parse and route
// it, reads the body and answers. A connection waiting for its next request, or sending its head
// slowly, holds no worker; a worker is never started or ended per connection.
class GuardedHttpServer : public httplib::Server {
public:
    GuardedHttpServer(ConnectionLimits limits, size_t workers);
    ~GuardedHttpServer() override;
    GuardedHttpServer(const GuardedHttpServer&) = delete;
    GuardedHttpServer& operator=(const GuardedHttpServer&) = delete;

    // Listens on `host` (a name or an address) at `port` (0: one the system picks). The port, or -1.
    int Bind(const std::string& host, int port);
    // Serves the bound socket on the calling thread and the workers until Shutdown().
    bool Serve();
    // Ends the waits of every open connection at once and makes Serve() return. For good: the server
    // does not serve again.
    void Shutdown();

    struct Connection;

private:
    using Result = RequestHeadScanner::Result;
    void Accept();
    // A connection of the epoll loop that has become readable.
    void Receive(Connection* connection);
    // Reads what the connection has sent; a whole head goes to the workers, else it waits again.
    void Read(std::unique_ptr<Connection> connection);
    // Puts the connection among those the epoll loop waits on.
    void Wait(std::unique_ptr<Connection> connection);
    void CloseExpired();
    void Dispatch(std::unique_ptr<Connection> connection, Result head);
    void Work();
    // Serves requests whose heads are whole, then gives the connection back to the epoll loop.
    void Answer(std::unique_ptr<Connection> connection, Result head);
    void Close(std::unique_ptr<Connection> connection);

    ConnectionLimits limits_;
    size_t workerCount_;
    int listen_ = -1;
    int epoll_ = -1;
    int wake_[2] = {-1, -1};  // a pipe whose reading end becomes readable at Shutdown()
    std::atomic<bool> stopping_{false};

    std::mutex waitingMutex_;
    std::unordered_map<Connection*, std::unique_ptr<Connection>> waiting_;  // owned by the epoll loop
    std::atomic<size_t> open_{0};

    std::mutex jobsMutex_;
    std::condition_variable jobsReady_;
    std::deque<std::pair<std::unique_ptr<Connection>, Result>> jobs_;
    std::vector<std::thread> workers_;
};

}  // namespace platform
