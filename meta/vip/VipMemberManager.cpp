#include "meta/vip/VipMemberManager.h"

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
    if (!last) return false;
    return last->Date() != engine::DeviceClock::Now().Date();
}

void VipMemberManager::TryClaimDailyVipMemberReward(const ClaimCallback& onClaimRewardCallback) {
    if (!IsMember() || !CanClaimDaily()) return;
    const auto* product =
        dynamic_cast<const IAPData*>(GameIAP::I()->GetIAPProductSO(Define::IapID::VIP_MEMBER));
    const std::vector<RewardData> rewards = Utilities::convertIAPRewardToRewardData(product);
    Utilities::UpdateRewardToUserData(rewards, Define::LogEventName::VIP_MEMBER_PACKAGE);
    _saveData.lastDailyClaimDateString = engine::DeviceClock::Now().ToString();
    if (onClaimRewardCallback) onClaimRewardCallback(rewards);
    MarkDataChanged();
}
