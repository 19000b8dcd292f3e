#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

// The base of every bus payload (the payloads are in gameplay/board/EventData.h).
class BaseEventData {
public:
    virtual ~BaseEventData() = default;
};

// The string-keyed event bus of the level screen. One lives in the scene; listeners register by event
// name and a trigger calls that name's listeners, in the order they were added, with one shared
// payload. Each registration is its own entry and gives its own token: a listener added twice is
// called twice, and stopping one token leaves the other. A trigger calls the listeners registered
// when it started, also those removed by an earlier listener of the same trigger.
class EventManager : public engine::Component {
public:
    using Listener = std::function<void(BaseEventData*)>;
    using Token = uint64_t;
    static constexpr Token kNoToken = 0;

    // The scene's event manager, found on first use; logs an error and gives null when the scene has
    // none.
    static EventManager* instance();

    // Creates the listener map when it does not exist yet.
    void Init();

    // Appends a listener to the name's listeners. Without an event manager in the scene nothing is
    // registered and kNoToken comes back.
    static Token StartListening(const std::string& eventName, Listener listener);
    // Removes the registration of that token. Does nothing when the event manager is gone (no search
    // of the scene) or the name is unknown; the name stays in the map.
    static void StopListening(const std::string& eventName, Token token);
    // Calls the name's listeners with the payload; nothing when nobody listens.
    static void TriggerEvent(const std::string& eventName, BaseEventData* eventData);

    // Whether the name is in the map, and how many listeners it has (tests, tools).
    bool HasEvent(const std::string& eventName) const;
    int ListenerCount(const std::string& eventName) const;

    bool WantsUpdate() const override { return false; }

private:
    struct Entry {
        Token token = kNoToken;
        std::shared_ptr<Listener> listener;
    };
    using Listeners = std::vector<Entry>;

    Listeners* Find(const std::string& eventName);
    const Listeners* Find(const std::string& eventName) const;

    // Insertion-ordered map of event names to their listeners.
    std::unique_ptr<std::vector<std::pair<std::string, Listeners>>> eventDictionary;
    Token nextToken_ = 1;

    static inline engine::Ref<EventManager> eventManager;
};
