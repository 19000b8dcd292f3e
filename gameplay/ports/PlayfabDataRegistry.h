#pragma once

#include "engine/core/Log.h"
#include "gameplay/ports/IPlayfabData.h"

// Where cloud modules register. The account facade above gameplay implements it and makes itself
// the registry when it wakes; a module calls PlayfabDataRegistry::Register(this) when it starts.
class IPlayfabDataRegistry {
public:
    virtual ~IPlayfabDataRegistry() = default;
    virtual void RegisterPlayfabData(IPlayfabData* data) = 0;
};

class PlayfabDataRegistry {
public:
    static IPlayfabDataRegistry* Current() { return current_; }
    static void Set(IPlayfabDataRegistry* registry) { current_ = registry; }
    // Clears the registry only when it is still `registry`.
    static void Clear(IPlayfabDataRegistry* registry) {
        if (current_ == registry) current_ = nullptr;
    }
    static void Register(IPlayfabData* data) {
        if (current_ == nullptr) {
            engine::Log::Warning("[GameServices] no cloud registry for module " + data->Key());
            return;
        }
        current_->RegisterPlayfabData(data);
    }

private:
    static inline IPlayfabDataRegistry* current_ = nullptr;
};
