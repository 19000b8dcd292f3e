#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/molvane/save/SaveableRecord.h"
#include "foundation/molvane/singleton/Singleton.h"
#include "gameplay/rewards/RewardData.h"

struct VipMemberSaveData {
    // The device's local date and time of the last daily claim ("yyyy-MM-ddTHH:mm:ss"); empty
    // before the first claim.
    std::string lastDailyClaimDateString;
};
MOLVANE_SAVE_RECORD(VipMemberSaveData, lastDailyClaimDateString)

// The VIP membership's daily reward: a member receives the membership product's bundle once per
// local calendar day of the device clock.
class VipMemberManager : public molvane::Singleton<VipMemberManager>,
                         public molvane::SaveableRecord<VipMemberSaveData> {
public:
    using ClaimCallback = std::function<void(const std::vector<RewardData>&)>;

    // Raised by the offer after a successful purchase.
    static inline engine::Event<> OnBought;

    VipMemberManager() : SaveableRecord("VipMemberManager") {}

    // Grants the membership's bundle when the player is a member and has not claimed today; the
    // callback (may be empty) gets the granted rewards. Without the product in the catalogue
    // nothing is claimed (one log line).
    void TryClaimDailyVipMemberReward(const ClaimCallback& onClaimRewardCallback);
    // No claim yet, the last claim fell on another local calendar day (earlier or later), or the
    // stored text does not read as a date.
    bool CanClaimDaily() const;
    // The membership was bought.
    static bool IsMember();

    const VipMemberSaveData& Data() const { return _saveData; }
};
