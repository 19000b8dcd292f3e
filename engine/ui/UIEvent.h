#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// The listener list of a UI control (a button's onClick, a toggle's onValueChanged). Listeners run
// in the order they were added, over a snapshot: a listener may add or remove listeners, or destroy
// the control, while it runs. RemoveAllListeners clears the list, also during an Invoke.
template <class... Args>
class UIEvent {
public:
    using Callback = std::function<void(Args...)>;
    using Token = std::uint64_t;

    UIEvent() = default;
    UIEvent(const UIEvent&) = delete;
    UIEvent& operator=(const UIEvent&) = delete;
    ~UIEvent() { RemoveAllListeners(); }

    // Returns a token for RemoveListener; 0 (nothing added) for an empty callback.
    Token AddListener(Callback callback) {
        if (!callback) return 0;
        auto entry = std::make_shared<Entry>();
        entry->token = nextToken_++;
        entry->callback = std::move(callback);
        entries_.push_back(std::move(entry));
        return entries_.back()->token;
    }
    bool RemoveListener(Token token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->removed = true;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    int ListenerCount() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... args) {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (const auto& e : snapshot)
            if (!e->removed) e->callback(args...);
    }

private:
    struct Entry {
        Token token = 0;
        bool removed = false;
        Callback callback;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    Token nextToken_ = 1;
};

}  // namespace engine
