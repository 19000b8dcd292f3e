/*
 * Grants the membership product's rewards when the stored claim date differs from today's. A claim
 * passes the membership and date checks, looks up the product, grants its rewards and only then
 * stores the time, which is what blocks the next claim that day.
 */
#include "meta/vip/VipMemberManager.h"

#include "engine/core/Log.h"
#include "engine/time/DeviceClock.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/ports/IAPData.h"
#include "services/iap/GameIAP.h"

bool VipMemberManager::IsMember() {
    return GameIAP::IsSingletonAlive() && GameIAP::I()->IsAlreadyPurchased(Define::IapID::VIP_MEMBER);
}

bool VipMemberManager::CanClaimDaily() const {
    if (_saveData.lastDailyClaimDateString.empty()) return true;
    const auto last =
        engine::DateTime::Parse(_saveData.lastDailyClaimDateString, engine::DateTimeKind::Local);
    // A text that does not read as a date (written by an older form) never locks the reward.
    if (!last) return true;
    // Whole dates are compared, not elapsed hours: a claim at 23:59 allows another at 00:00.
    return last->Date() != engine::DeviceClock::Now().Date();
}

void VipMemberManager::TryClaimDailyVipMemberReward(const ClaimCallback& onClaimRewardCallback) {
    if (!IsMember() || !CanClaimDaily()) return;
    const auto* product =
        dynamic_cast<const IAPData*>(GameIAP::I()->GetIAPProductSO(Define::IapID::VIP_MEMBER));
    // The cast also gives null for a product that is not an IAPData. Leaving here stores no date,
    // so today's claim stays open.
    if (!product) {
        engine::Log::Error(std::string("[VipMemberManager] the product \"") + Define::IapID::VIP_MEMBER +
                           "\" is not in the catalogue; no daily reward is claimed");
        return;
    }
    const std::vector<RewardData> rewards = Utilities::convertIAPRewardToRewardData(product);
    Utilities::UpdateRewardToUserData(rewards, Define::LogEventName::VIP_MEMBER_PACKAGE);
    // Stored before the callback runs, so code called from it already finds today's claim taken.
    _saveData.lastDailyClaimDateString = engine::DeviceClock::Now().ToString();
    if (onClaimRewardCallback) onClaimRewardCallback(rewards);
    MarkDataChanged();
}
