#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A multicast callback list. Add returns a token that Remove takes back. Invoke calls the handlers
// in the order they were added, over a snapshot taken when it starts: a handler may add or remove
// handlers (or destroy the event's owner) while it runs. A handler added during an Invoke is first
// called by the next one; a handler removed during an Invoke is not called by it any more.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;
    using Token = std::uint64_t;
    // Never returned by Add; Remove(kNoToken) does nothing.
    static constexpr Token kNoToken = 0;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            MarkAllRemoved();
            handlers_ = std::move(other.handlers_);
            nextToken_ = other.nextToken_;
        }
        return *this;
    }
    ~Event() { MarkAllRemoved(); }

    // Adds a handler; an empty callback is not added and gives kNoToken.
    Token Add(Callback callback) {
        if (!callback) return kNoToken;
        auto entry = std::make_shared<Entry>();
        entry->token = nextToken_++;
        entry->callback = std::move(callback);
        handlers_.push_back(entry);
        return entry->token;
    }

    // Removes the handler of `token`; false when no handler has it (already removed, or never added).
    bool Remove(Token token) {
        if (token == kNoToken) return false;
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->removed = true;
                handlers_.erase(it);
                return true;
            }
        }
        return false;
    }

    bool HasListeners() const { return !handlers_.empty(); }

    void Invoke(Args... args) {
        if (handlers_.empty()) return;
        // The snapshot keeps every entry alive even when the event itself goes away mid-call.
        std::vector<std::shared_ptr<Entry>> snapshot = handlers_;
        for (const auto& entry : snapshot) {
            if (entry->removed) continue;
            entry->callback(args...);
        }
    }

private:
    struct Entry {
        Token token = kNoToken;
        bool removed = false;
        Callback callback;
    };

    void MarkAllRemoved() {
        for (auto& entry : handlers_) entry->removed = true;
    }

    std::vector<std::shared_ptr<Entry>> handlers_;
    Token nextToken_ = 1;
};

}  // namespace engine
