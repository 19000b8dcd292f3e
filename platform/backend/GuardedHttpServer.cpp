#include "platform/backend/GuardedHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kReadChunk = 16 * 1024;
constexpr size_t kDirectRead = 1024;
// Bytes of an answer gathered before they are sent (see ConnectionStream::write).
constexpr size_t kWriteGather = 64 * 1024;
// After a refusal the rest of what the peer sends is read and dropped, this much at most, so that
// the answer is not lost to a reset.
constexpr size_t kDrainBytes = 256 * 1024;
constexpr std::chrono::milliseconds kDrainTime{1000};

int Milliseconds(Clock::duration left) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
    return static_cast<int>(std::clamp<int64_t>(ms, 0, 1 << 30));
}

void AddressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

const char* StatusText(int status) {
    return status == 414 ? "URI Too Long" : "Request Header Fields Too Large";
}

bool WaitFor(int socket, int wake, short events, Clock::duration limit) {
    pollfd fds[2] = {{socket, events, 0}, {wake, POLLIN, 0}};
    const auto deadline = Clock::now() + limit;
    for (;;) {
        const int ready = ::poll(fds, 2, Milliseconds(deadline - Clock::now()));
        if (ready > 0) return fds[1].revents == 0 && fds[0].revents != 0;
        if (ready == 0 || errno != EINTR) return false;
    }
}

}  // namespace

// A connection and what has been received of it ahead of the library's reading: the head read by
// the epoll loop, or bytes of a next request.
struct GuardedHttpServer::Connection {
    Connection(int socket, const ConnectionLimits& limits) : fd(socket), scanner(limits) {}
    ~Connection() { ::close(fd); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    size_t Buffered() const { return buffer.size() - offset; }
    // Appends what the socket has to the buffer (it does not wait). The bytes come through a buffer
    // on the stack: the connection's own grows only by what arrived.
    ssize_t Receive() {
        char chunk[kReadChunk];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) buffer.append(chunk, static_cast<size_t>(n));
        return n;
    }

    int fd;
    std::string buffer;
    size_t offset = 0;
    RequestHeadScanner scanner;
    bool inHead = false;
    Clock::time_point headDeadline;
    Clock::time_point deadline;  // of the current wait, while the epoll loop holds the connection
    size_t served = 0;
    bool watched = false;  // among the epoll loop's sockets (from its first wait on)
    // The peer's address as accepted, and this end's as first asked (every request asks them).
    sockaddr_storage peer{};
    std::string localIp;
    int localPort = -1;
};

namespace {

// A connection as the library's stream, on a worker: reads come from the connection's buffer, then
// from the socket. Every wait also ends when the server shuts down.
class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(GuardedHttpServer::Connection& connection, int wake, const ConnectionLimits& limits)
        : c_(connection), wake_(wake), limits_(limits) {}

    bool is_readable() const override {
        return c_.Buffered() > 0 || (Flush() && WaitFor(c_.fd, wake_, POLLIN, limits_.io));
    }
    bool is_writable() const override { return WaitFor(c_.fd, wake_, POLLOUT, limits_.io); }

    ssize_t read(char* ptr, size_t size) override {
        if (c_.Buffered() == 0) {
            // The peer may wait for what was written before it sends more (100 Continue).
            if (!Flush()) return -1;
            c_.buffer.clear();
            c_.offset = 0;
            // Nothing read ahead: a large read (of a body) goes straight to the library's buffer; a
            // small one (the library reads lines a byte at a time) reads ahead into the connection's.
            const bool direct = size >= kDirectRead;
            for (;;) {
                const ssize_t n = direct ? ::recv(c_.fd, ptr, size, MSG_DONTWAIT) : c_.Receive();
                if (n > 0 && direct) return n;
                if (n > 0) break;
                if (n == 0 || (errno != EAGAIN && errno != EINTR)) return -1;
                if (!WaitFor(c_.fd, wake_, POLLIN, limits_.io)) return -1;
            }
        }
        const size_t n = std::min(size, c_.Buffered());
        std::copy_n(c_.buffer.data() + c_.offset, n, ptr);
        c_.offset += n;
        return static_cast<ssize_t>(n);
    }

    // Writes gather here and go out together (the library writes an answer's head and its body
    // apart): at Flush(), before a wait for the peer, and whenever much has gathered.
    ssize_t write(const char* ptr, size_t size) override {
        pending_.append(ptr, size);
        if (pending_.size() >= kWriteGather && !Flush()) return -1;
        return static_cast<ssize_t>(size);
    }

    // Sends what has gathered; false when the peer is gone or does not take it in time.
    bool Flush() const {
        size_t sent = 0;
        while (sent < pending_.size()) {
            const ssize_t n =
                ::send(c_.fd, pending_.data() + sent, pending_.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                sent += static_cast<size_t>(n);
            } else if ((n < 0 && errno != EAGAIN && errno != EINTR) ||
                       !WaitFor(c_.fd, wake_, POLLOUT, limits_.io)) {
                break;
            }
        }
        const bool whole = sent == pending_.size();
        pending_.clear();
        return whole;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { AddressOf(c_.peer, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        if (c_.localPort < 0) {
            sockaddr_storage address{};
            socklen_t length = sizeof address;
            if (::getsockname(c_.fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
                AddressOf(address, c_.localIp, c_.localPort);
        }
        ip = c_.localIp;
        port = c_.localPort;
    }
    socket_t socket() const override { return c_.fd; }

    // Answers a head over a limit and lets the peer's remaining bytes drain before the close.
    void Refuse(int status) {
        const std::string body = limits_.refusalBody ? limits_.refusalBody(status) : std::string();
        const std::string answer =
            "HTTP/1.1 " + std::to_string(status) + " " + StatusText(status) +
            "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body;
        write(answer.data(), answer.size());
        if (!Flush()) return;
        ::shutdown(c_.fd, SHUT_WR);
        const auto deadline = Clock::now() + kDrainTime;
        char scratch[kReadChunk];
        for (size_t drained = 0; drained < kDrainBytes;) {
            const auto left = deadline - Clock::now();
            if (left <= Clock::duration::zero() || !WaitFor(c_.fd, wake_, POLLIN, left)) return;
            const ssize_t n = ::recv(c_.fd, scratch, sizeof scratch, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN)) return;
            drained += static_cast<size_t>(std::max<ssize_t>(n, 0));
        }
    }

private:
    GuardedHttpServer::Connection& c_;
    int wake_;
    const ConnectionLimits& limits_;
    mutable std::string pending_;
};

constexpr std::chrono::milliseconds kExpiryScan{50};

}  // namespace

RequestHeadScanner::Result RequestHeadScanner::Scan(std::string_view bytes) {
    for (;;) {
        const size_t end = bytes.find('\n', lineStart_);
        const size_t lineBytes = (end == std::string_view::npos ? bytes.size() : end + 1) - lineStart_;
        // A line still arriving already counts: the limits hold before its end is seen.
        if (lines_ == 0) {
            if (lineBytes > limits_->maxRequestLineBytes) return Result::RequestLineTooLong;
        } else {
            const std::string_view line = bytes.substr(lineStart_, lineBytes);
            if (line == "\n" || line == "\r\n") {
                lineStart_ += lineBytes;
                return Result::Complete;
            }
            const bool mayEndTheHead = end == std::string_view::npos && (line.empty() || line == "\r");
            if (!mayEndTheHead &&
                (lines_ > limits_->maxHeaderCount || headerBytes_ + lineBytes > limits_->maxHeaderBytes))
                return Result::HeadersTooLarge;
        }
        if (end == std::string_view::npos) return Result::NeedMore;
        if (lines_ > 0) headerBytes_ += lineBytes;
        ++lines_;
        lineStart_ = end + 1;
    }
}

GuardedHttpServer::GuardedHttpServer(ConnectionLimits limits, size_t workers)
    : limits_(std::move(limits)), workerCount_(std::max<size_t>(workers, 1)) {
    if (::pipe2(wake_, O_CLOEXEC) != 0) wake_[0] = wake_[1] = -1;
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
}

GuardedHttpServer::~GuardedHttpServer() {
    Shutdown();
    for (int fd : {wake_[0], wake_[1], epoll_, listen_})
        if (fd >= 0) ::close(fd);
}

int GuardedHttpServer::Bind(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string bracketless =
        host.size() > 2 && host.front() == '[' && host.back() == ']' ? host.substr(1, host.size() - 2) : host;
    if (::getaddrinfo(bracketless.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
    for (addrinfo* at = found; at && listen_ < 0; at = at->ai_next) {
        const int fd =
            ::socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at->ai_protocol);
        if (fd < 0) continue;
        const int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd, at->ai_addr, at->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0) {
            listen_ = fd;
        } else {
            ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    if (listen_ < 0) return -1;
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    std::string ip;
    int bound = -1;
    if (::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        AddressOf(address, ip, bound);
    return bound;
}

bool GuardedHttpServer::Serve() {
    if (listen_ < 0 || epoll_ < 0 || wake_[0] < 0) return false;
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.ptr = nullptr;  // the listening socket
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, listen_, &event);
    event.data.ptr = wake_;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_[0], &event);
    for (size_t i = 0; i < workerCount_; ++i) {
        workers_.emplace_back([this] {
            pthread_setname_np(pthread_self(), "http-worker");  // as profilers and debuggers show it
            Work();
        });
    }

    epoll_event events[256];
    auto nextScan = Clock::now() + kExpiryScan;
    while (!stopping_) {
        const int ready = ::epoll_wait(epoll_, events, 256, Milliseconds(nextScan - Clock::now()) + 1);
        for (int i = 0; i < ready && !stopping_; ++i) {
            if (events[i].data.ptr == nullptr) {
                Accept();
            } else if (events[i].data.ptr != wake_) {
                Receive(static_cast<Connection*>(events[i].data.ptr));
            }
        }
        if (Clock::now() >= nextScan) {
            CloseExpired();
            nextScan = Clock::now() + kExpiryScan;
        }
    }

    // New connections are refused from here on.
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, listen_, nullptr);
    ::close(listen_);
    listen_ = -1;
    {
        std::lock_guard lock(jobsMutex_);
        jobsReady_.notify_all();
    }
    for (auto& worker : workers_) worker.join();
    workers_.clear();
    std::lock_guard lock(waitingMutex_);
    open_ -= waiting_.size();
    waiting_.clear();
    return true;
}

void GuardedHttpServer::Shutdown() {
    if (stopping_.exchange(true)) return;
    if (wake_[1] >= 0) {
        const char byte = 1;
        (void)!::write(wake_[1], &byte, 1);
    }
}

void GuardedHttpServer::Accept() {
    for (;;) {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        const int fd =
            ::accept4(listen_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        if (open_ >= limits_.maxConnections) {
            ::close(fd);
            continue;
        }
        // An answer goes out in one write, but a large one in several: without this a later part
        // waits for the peer's delayed acknowledgement of the one before.
        const int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        ++open_;
        auto connection = std::make_unique<Connection>(fd, limits_);
        connection->peer = peer;
        connection->deadline = Clock::now() + limits_.idle;
        // The head often has come with the connection: it is read at once.
        Read(std::move(connection));
    }
}

void GuardedHttpServer::Wait(std::unique_ptr<Connection> connection) {
    Connection* raw = connection.get();
    const int operation = raw->watched ? EPOLL_CTL_MOD : EPOLL_CTL_ADD;
    raw->watched = true;
    {
        std::lock_guard lock(waitingMutex_);
        if (stopping_) {
            Close(std::move(connection));
            return;
        }
        waiting_.emplace(raw, std::move(connection));
    }
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
    event.data.ptr = raw;
    ::epoll_ctl(epoll_, operation, raw->fd, &event);
}

void GuardedHttpServer::Receive(Connection* connection) {
    std::unique_ptr<Connection> owned;
    {
        std::lock_guard lock(waitingMutex_);
        auto it = waiting_.find(connection);
        if (it == waiting_.end()) return;
        owned = std::move(it->second);
        waiting_.erase(it);
    }
    Read(std::move(owned));
}

void GuardedHttpServer::Read(std::unique_ptr<Connection> connection) {
    const ssize_t n = connection->Receive();
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
        Close(std::move(connection));
        return;
    }
    const auto now = Clock::now();
    if (!connection->inHead && connection->Buffered() > 0) {
        connection->inHead = true;
        connection->headDeadline = now + limits_.head;
    }
    const Result head = connection->inHead ? connection->scanner.Scan(connection->buffer) : Result::NeedMore;
    if (head != Result::NeedMore) {
        Dispatch(std::move(connection), head);
        return;
    }
    if (connection->inHead) connection->deadline = std::min(connection->headDeadline, now + limits_.io);
    Wait(std::move(connection));
}

void GuardedHttpServer::CloseExpired() {
    const auto now = Clock::now();
    std::vector<std::unique_ptr<Connection>> expired;
    {
        std::lock_guard lock(waitingMutex_);
        for (auto it = waiting_.begin(); it != waiting_.end();) {
            if (it->second->deadline > now) {
                ++it;
                continue;
            }
            expired.push_back(std::move(it->second));
            it = waiting_.erase(it);
        }
    }
    for (auto& connection : expired) Close(std::move(connection));
}

void GuardedHttpServer::Close(std::unique_ptr<Connection> connection) {
    if (connection->watched) ::epoll_ctl(epoll_, EPOLL_CTL_DEL, connection->fd, nullptr);
    ::shutdown(connection->fd, SHUT_RDWR);
    connection.reset();
    --open_;
}

void GuardedHttpServer::Dispatch(std::unique_ptr<Connection> connection, Result head) {
    std::lock_guard lock(jobsMutex_);
    jobs_.emplace_back(std::move(connection), head);
    jobsReady_.notify_one();
}

void GuardedHttpServer::Work() {
    for (;;) {
        std::unique_lock lock(jobsMutex_);
        jobsReady_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        auto [connection, head] = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        Answer(std::move(connection), head);
    }
}

void GuardedHttpServer::Answer(std::unique_ptr<Connection> connection, Result head) {
    ConnectionStream stream(*connection, wake_[0], limits_);
    while (!stopping_) {
        if (head == Result::RequestLineTooLong || head == Result::HeadersTooLarge) {
            stream.Refuse(head == Result::RequestLineTooLong ? 414 : 431);
            break;
        }
        bool closed = false;
        const bool last = ++connection->served >= limits_.maxRequestsPerConnection;
        const bool served = process_request(stream, last, closed, nullptr);
        if (!stream.Flush() || !served || closed || last) break;
        // What came after this request begins the next one.
        connection->buffer.erase(0, connection->offset);
        connection->offset = 0;
        connection->scanner.Reset();
        connection->inHead = !connection->buffer.empty();
        const auto now = Clock::now();
        if (connection->inHead) {
            connection->headDeadline = now + limits_.head;
            head = connection->scanner.Scan(connection->buffer);
            if (head != Result::NeedMore) continue;
            connection->deadline = std::min(connection->headDeadline, now + limits_.io);
        } else {
            connection->deadline = now + limits_.idle;
        }
        Wait(std::move(connection));
        return;
    }
    Close(std::move(connection));
}

}  // namespace platform
