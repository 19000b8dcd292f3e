#include "platform/backend/GuardedHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kReadChunk = 16 * 1024;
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

// One accepted connection as the library's stream: reads come from what was received ahead (the
// head read by the server, or bytes of a next request), then from the socket. Every wait also ends
// when the server shuts down.
class Connection : public httplib::Stream {
public:
    Connection(int socket, int wake, const ConnectionLimits& limits)
        : socket_(socket), wake_(wake), limits_(limits) {}

    bool is_readable() const override { return Buffered() > 0 || Wait(POLLIN, limits_.io); }
    bool is_writable() const override { return Wait(POLLOUT, limits_.io); }

    ssize_t read(char* ptr, size_t size) override {
        if (Buffered() == 0) {
            buffer_.clear();
            offset_ = 0;
            if (!Wait(POLLIN, limits_.io) || Receive() <= 0) return -1;
        }
        const size_t n = std::min(size, Buffered());
        std::copy_n(buffer_.data() + offset_, n, ptr);
        offset_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        return ::send(socket_, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            AddressOf(address, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            AddressOf(address, ip, port);
    }
    socket_t socket() const override { return socket_; }

    // Whether a next request begins within the idle time.
    bool AwaitRequest() { return Buffered() > 0 || Wait(POLLIN, limits_.idle); }

    // Reads until the buffer holds a whole head, a limit is crossed, the head's time is up or the peer
    // is gone.
    RequestHeadScanner::Result ReadHead() {
        // What is left of an earlier request moves to the front, so the head starts at offset 0.
        buffer_.erase(0, offset_);
        offset_ = 0;
        RequestHeadScanner scanner(limits_);
        const auto deadline = Clock::now() + limits_.head;
        for (;;) {
            const auto result = scanner.Scan(buffer_);
            if (result != RequestHeadScanner::Result::NeedMore) return result;
            const auto left = deadline - Clock::now();
            if (left <= Clock::duration::zero() || !Wait(POLLIN, left) || Receive() <= 0)
                return RequestHeadScanner::Result::NeedMore;
        }
    }

    // Answers a head over a limit and lets the peer's remaining bytes drain before the close.
    void Refuse(int status) {
        const std::string body = limits_.refusalBody ? limits_.refusalBody(status) : std::string();
        const std::string answer =
            "HTTP/1.1 " + std::to_string(status) + " " + StatusText(status) +
            "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body;
        for (size_t sent = 0; sent < answer.size();) {
            const ssize_t n = write(answer.data() + sent, answer.size() - sent);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
        ::shutdown(socket_, SHUT_WR);
        const auto deadline = Clock::now() + kDrainTime;
        char scratch[kReadChunk];
        for (size_t drained = 0; drained < kDrainBytes;) {
            const auto left = deadline - Clock::now();
            if (left <= Clock::duration::zero() || !Wait(POLLIN, left)) return;
            const ssize_t n = ::recv(socket_, scratch, sizeof scratch, 0);
            if (n <= 0) return;
            drained += static_cast<size_t>(n);
        }
    }

private:
    size_t Buffered() const { return buffer_.size() - offset_; }

    // Appends what the socket has to the buffer.
    ssize_t Receive() {
        const size_t old = buffer_.size();
        buffer_.resize(old + kReadChunk);
        const ssize_t n = ::recv(socket_, buffer_.data() + old, kReadChunk, 0);
        buffer_.resize(old + static_cast<size_t>(std::max<ssize_t>(n, 0)));
        return n;
    }

    // Whether the socket is ready for `events` within `limit`; false at a shutdown of the server.
    bool Wait(short events, Clock::duration limit) const {
        pollfd fds[2] = {{socket_, events, 0}, {wake_, POLLIN, 0}};
        const auto deadline = Clock::now() + limit;
        for (;;) {
            const int ready = ::poll(fds, 2, Milliseconds(deadline - Clock::now()));
            if (ready > 0) return fds[1].revents == 0 && fds[0].revents != 0;
            if (ready == 0 || errno != EINTR) return false;
        }
    }

    int socket_;
    int wake_;
    const ConnectionLimits& limits_;
    std::string buffer_;
    size_t offset_ = 0;
};

}  // namespace

RequestHeadScanner::Result RequestHeadScanner::Scan(std::string_view bytes) {
    for (;;) {
        const size_t end = bytes.find('\n', lineStart_);
        const size_t lineBytes = (end == std::string_view::npos ? bytes.size() : end + 1) - lineStart_;
        // A line still arriving already counts: the limits hold before its end is seen.
        if (lines_ == 0) {
            if (lineBytes > limits_.maxRequestLineBytes) return Result::RequestLineTooLong;
        } else {
            const std::string_view line = bytes.substr(lineStart_, lineBytes);
            if (line == "\n" || line == "\r\n") {
                lineStart_ += lineBytes;
                return Result::Complete;
            }
            const bool mayEndTheHead = end == std::string_view::npos && (line.empty() || line == "\r");
            if (!mayEndTheHead &&
                (lines_ > limits_.maxHeaderCount || headerBytes_ + lineBytes > limits_.maxHeaderBytes))
                return Result::HeadersTooLarge;
        }
        if (end == std::string_view::npos) return Result::NeedMore;
        if (lines_ > 0) headerBytes_ += lineBytes;
        ++lines_;
        lineStart_ = end + 1;
    }
}

GuardedHttpServer::GuardedHttpServer(ConnectionLimits limits) : limits_(std::move(limits)) {
    if (::pipe2(wake_, O_CLOEXEC) != 0) wake_[0] = wake_[1] = -1;
}

GuardedHttpServer::~GuardedHttpServer() {
    Shutdown();
    for (int fd : wake_)
        if (fd >= 0) ::close(fd);
}

void GuardedHttpServer::Shutdown() {
    if (wake_[1] >= 0) {
        const char byte = 1;
        (void)!::write(wake_[1], &byte, 1);
    }
    stop();
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
    Connection connection(sock, wake_[0], limits_);
    for (size_t served = 0; served < limits_.maxRequestsPerConnection && is_running(); ++served) {
        if (!connection.AwaitRequest()) break;
        const auto head = connection.ReadHead();
        if (head == RequestHeadScanner::Result::RequestLineTooLong ||
            head == RequestHeadScanner::Result::HeadersTooLarge) {
            connection.Refuse(head == RequestHeadScanner::Result::RequestLineTooLong ? 414 : 431);
            break;
        }
        if (head != RequestHeadScanner::Result::Complete) break;
        bool closed = false;
        const bool last = served + 1 == limits_.maxRequestsPerConnection;
        if (!process_request(connection, last, closed, nullptr) || closed) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return true;
}

}  // namespace platform
