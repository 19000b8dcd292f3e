#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "engine/core/Event.h"
#include "foundation/molvane/EnumTraits.h"

// The buttons that can carry a red dot.
enum class ERedDotType : int32_t {
    HomeChristmasButton = 0,
    CollectionThemeTabButton = 1,
    CollectionItemSetTabButton = 2,
    CollectionItemSkinTabButton = 3,
    HomeDailyRewardButton = 4,
    HomeLuckySpinButton = 5
};

template <>
struct molvane::EnumTraits<ERedDotType> {
    static constexpr std::array<molvane::EnumMember<ERedDotType>, 6> members{{
        {ERedDotType::HomeChristmasButton, "HomeChristmasButton"},
        {ERedDotType::CollectionThemeTabButton, "CollectionThemeTabButton"},
        {ERedDotType::CollectionItemSetTabButton, "CollectionItemSetTabButton"},
        {ERedDotType::CollectionItemSkinTabButton, "CollectionItemSkinTabButton"},
        {ERedDotType::HomeDailyRewardButton, "HomeDailyRewardButton"},
        {ERedDotType::HomeLuckySpinButton, "HomeLuckySpinButton"},
    }};
};

// The badge flags of the run: features push their conditions in, badges listen for changes. Not
// saved; every flag starts false.
class RedDotManager {
public:
    static inline engine::Event<ERedDotType, bool> OnRedDotStatusChanged;

    // The stored flag; false for a type never set.
    static bool GetRedDotStatus(ERedDotType type);
    // Stores the flag and raises the change event, only when it differs from the stored one.
    static void SetRedDotStatus(ERedDotType type, bool status);
    // Forgets every flag (a new run, and tests).
    static void Clear() { _redDotStatusDic.clear(); }

private:
    static inline std::map<ERedDotType, bool> _redDotStatusDic;
};
