#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

// The change events a home bar redraws on, taken while the bar is active and given back when it
// is deactivated, so that however often a bar is shown or redrawn it listens once.
class HomeBarHooks {
public:
    HomeBarHooks() = default;
    HomeBarHooks(const HomeBarHooks&) = delete;
    HomeBarHooks& operator=(const HomeBarHooks&) = delete;
    ~HomeBarHooks() { Clear(); }

    template <class... A>
    void On(engine::Event<A...>& event, std::function<void()> redraw) {
        const auto token = event.Add([redraw = std::move(redraw)](A...) { redraw(); });
        _removers.push_back([&event, token] { event.Remove(token); });
    }
    // The cloud upload and the deletion of the cloud progress.
    void OnCloud(const std::function<void()>& redraw);
    void Clear() {
        for (auto& remove : _removers) remove();
        _removers.clear();
    }

private:
    std::vector<std::function<void()>> _removers;
};
