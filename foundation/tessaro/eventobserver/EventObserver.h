#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "foundation/tessaro/singleton/Singleton.h"

namespace tessaro {

// Payload of an event; concrete events derive from it.
class EventBase {
public:
    virtual ~EventBase() = default;
};

// A listener of events by id.
class IRegister {
public:
    virtual ~IRegister() = default;
    virtual void OnEvent(const std::string& eventId, EventBase* data) = 0;
};

// Listeners by event id, called in the order they were added.
class EventObserver : public Singleton<EventObserver> {
public:
    // The same listener may be added twice (and is then called twice).
    void AddRegister(const std::string& eventId, IRegister* listener) {
        dictRegisters[eventId].push_back(listener);
    }

    // Removes the first occurrence of the listener under the id.
    void RemoveRegister(const std::string& eventId, IRegister* listener) {
        auto it = dictRegisters.find(eventId);
        if (it == dictRegisters.end()) return;
        auto& list = it->second;
        auto pos = std::find(list.begin(), list.end(), listener);
        if (pos != list.end()) list.erase(pos);
    }

    // Calls every listener of the id over a copy of the list: changes made meanwhile take effect from
    // the next event. An error in a listener ends the dispatch and reaches the caller.
    void ExcuteEvent(const std::string& eventId, EventBase* eventBase) {
        auto it = dictRegisters.find(eventId);
        if (it == dictRegisters.end()) return;
        std::vector<IRegister*> copy = it->second;
        for (IRegister* r : copy) r->OnEvent(eventId, eventBase);
    }

    std::map<std::string, std::vector<IRegister*>> dictRegisters;
};

}  // namespace tessaro
