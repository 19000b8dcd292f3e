#pragma once

#include <map>

#include "engine/core/Event.h"
#include "meta/reddot/ERedDotType.h"

// The badge flags of the run, one per type. The code that knows a condition pushes it here; the
// badges listen for changes. Nothing is saved: every flag starts false at launch.
class RedDotManager {
public:
    // Raised with the type and its new flag, only when the flag changed.
    static inline engine::Event<ERedDotType, bool> OnRedDotStatusChanged;

    // The stored flag; false for a type never set.
    static bool GetRedDotStatus(ERedDotType type);
    static void SetRedDotStatus(ERedDotType type, bool status);
    // Forgets every flag (a new run in tests).
    static void Clear() { _redDotStatusDic.clear(); }

private:
    static inline std::map<ERedDotType, bool> _redDotStatusDic;
};
