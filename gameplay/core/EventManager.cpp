/*
 * Keeps listeners by event name and hands each triggered payload to them in order. The static
 * calls work on one manager cached in a shared reference: registering and triggering look it up in
 * the scene when needed, while stopping uses only the cached one. Names are searched linearly, and
 * a name stays in the list once added.
 */
#include "gameplay/core/EventManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

EventManager* EventManager::instance() {
    if (!eventManager) {
        EventManager* found = engine::Scene::Active().FindObjectOfType<EventManager>();
        if (!found) {
            engine::Log::Error(
                "[EventManager] There needs to be one active EventManager script on a GameObject in your "
                "scene.");
            return nullptr;
        }
        eventManager = found;
        // The map has to exist before the first registration writes to it; Init does nothing when
        // it is already there.
        found->Init();
        engine::Scene::Active().DontDestroyOnLoad(found->gameObject());
    }
    return eventManager.get();
}

void EventManager::Init() {
    if (!eventDictionary)
        eventDictionary = std::make_unique<std::vector<std::pair<std::string, Listeners>>>();
}

EventManager::Listeners* EventManager::Find(const std::string& eventName) {
    if (!eventDictionary) return nullptr;
    for (auto& [name, listeners] : *eventDictionary) {
        if (name == eventName) return &listeners;
    }
    return nullptr;
}

const EventManager::Listeners* EventManager::Find(const std::string& eventName) const {
    return const_cast<EventManager*>(this)->Find(eventName);
}

EventManager::Token EventManager::StartListening(const std::string& eventName, Listener listener) {
    EventManager* self = instance();
    if (!self || !listener) return kNoToken;
    self->Init();
    Listeners* listeners = self->Find(eventName);
    // The pointer from Find goes stale once a new name is appended, since the vector may then move
    // its entries.
    if (!listeners) {
        self->eventDictionary->emplace_back(eventName, Listeners{});
        listeners = &self->eventDictionary->back().second;
    }
    // Counting starts at 1, so a token handed out differs from kNoToken.
    const Token token = self->nextToken_++;
    listeners->push_back({token, std::make_shared<Listener>(std::move(listener))});
    return token;
}

void EventManager::StopListening(const std::string& eventName, Token token) {
    EventManager* self = eventManager.get();
    if (!self || token == kNoToken) return;
    Listeners* listeners = self->Find(eventName);
    if (!listeners) return;
    for (auto it = listeners->rbegin(); it != listeners->rend(); ++it) {
        if (it->token == token) {
            // A reverse iterator's base() lies one element further on, so it is advanced first:
            // with tokens 1, 2, 3 and 2 to remove, it.base() is 3 and next(it).base() is 2.
            listeners->erase(std::next(it).base());
            return;
        }
    }
}

void EventManager::TriggerEvent(const std::string& eventName, BaseEventData* eventData) {
    EventManager* self = instance();
    if (!self) return;
    const Listeners* listeners = self->Find(eventName);
    if (!listeners || listeners->empty()) return;
    // The listeners of this trigger are fixed when it starts.
    const Listeners snapshot = *listeners;
    // Listeners may start or stop others here, which changes the live list but not the copy; its
    // shared pointers keep a removed function alive while it runs.
    for (const Entry& entry : snapshot) (*entry.listener)(eventData);
}

bool EventManager::HasEvent(const std::string& eventName) const {
    return Find(eventName) != nullptr;
}

int EventManager::ListenerCount(const std::string& eventName) const {
    const Listeners* listeners = Find(eventName);
    return listeners ? static_cast<int>(listeners->size()) : 0;
}
