/*
 * Holds the steps that the event popups have in common: paying out rewards and showing them,
 * reporting a failed payment, finding a product and counting down to the event's end. Bundles are
 * turned into plain reward lists, so both kinds of grant take the same path. The helpers keep no
 * state, and a missing UI manager, product or event is handled by doing less.
 */
#include "meta/events/EventPopupSupport.h"

#include "engine/time/DeviceClock.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/time/TimeUtils.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/ports/IAPData.h"
#include "gameplay/screens/BasePopup.h"
#include "gameplay/screens/GameScreenServices.h"
#include "gameplay/screens/NoticePopup.h"
#include "gameplay/screens/RewardPopup.h"
#include "meta/events/ChristmasEventManager.h"
#include "services/iap/GameIAP.h"

namespace EventPopupSupport {

std::vector<RewardPopupItem> ToPopupItems(const std::vector<RewardData>& rewards) {
    std::vector<RewardPopupItem> items;
    items.reserve(rewards.size());
    for (const RewardData& reward : rewards) items.push_back(GameScreenServices::FromRewardData(reward));
    return items;
}

void GrantAndShow(const std::vector<RewardData>& rewards, const std::string& source) {
    // The grant comes before the popup, so the player gets the rewards even if no popup can be
    // opened.
    Utilities::UpdateRewardToUserData(rewards, source);
    molvane::UIManager* ui = molvane::UIManager::I();
    if (auto* popup = ui ? ui->Open<RewardPopup>(Define::UIName::REWARD_POPUP) : nullptr)
        popup->Init(ToPopupItems(rewards), nullptr, false);
}

void GrantBundleAndShow(const IAPData* product, const std::string& source) {
    if (product) GrantAndShow(Utilities::convertIAPRewardToRewardData(product), source);
}

void ShowPaymentFailed() {
    molvane::UIManager* ui = molvane::UIManager::I();
    if (auto* notice = ui ? ui->Open<NoticePopup>(Define::UIName::NOTICE_POPUP) : nullptr)
        notice->Init(Define::KeyText::PAYMENT_NOT_SUCCESSFUL);
}

const IAPData* Product(const std::string& id) {
    if (!GameIAP::IsSingletonAlive()) return nullptr;
    // A record of another type also gives null through the cast.
    return dynamic_cast<const IAPData*>(GameIAP::I()->GetIAPProductSO(id));
}

double SecondsToEventEnd() {
    const ChristmasEventManager* event = ChristmasEventManager::I();
    return event ? (event->EventEndDate() - engine::DeviceClock::Now()).TotalSeconds() : 0;
}

// The Refs are taken by value, so the routine owns its copies across the waits.
engine::Routine Countdown(engine::Ref<molvane::BaseUIView> popup, engine::Ref<engine::Text> text) {
    while (popup) {
        const auto remaining = static_cast<float>(SecondsToEventEnd());
        if (engine::Text* shown = text.get())
            shown->SetText(molvane::TimeUtils::SecondsToTimeString(remaining));
        co_await engine::Wait(1);
        // The popup may have been destroyed during the wait.
        if (!popup) co_return;
        // Tests the value read before the wait, so the final time stays visible for about a second
        // before closing. Without an event the value is 0 and the popup closes after that first
        // second.
        if (remaining <= 0) {
            popup->CloseSelf(false);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace EventPopupSupport
