/*
 * Shows how many rewarded ads the player has left and turns a finished one into coins. Init sets
 * the reward and the limit, a tap asks for an ad, and its callback takes one view off the profile
 * and adds the coins. The count is kept in the profile alone, so RefreshUI must run after each
 * change to it.
 */
#include "home/shop/AdItemView.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/GameLocalization.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/screens/ScreenSound.h"
#include "home/shop/ShopItemView.h"

void AdItemView::Awake() {
    if (engine::Button* b = _btnFreeReward.get()) b->onClick().AddListener([this] { OnClickFreeReward(); });
}

void AdItemView::Init(int32_t rewardAmount, int32_t viewsPerDay) {
    _rewardAmount = rewardAmount;
    _viewsPerDay = viewsPerDay;
    // Only ever lowers the count: with a limit of 3, a stored 5 becomes 3 but a stored 1 stays 1,
    // so showing the card again gives no views back.
    if (UserData* user = UserData::I(); user && user->AdViewsPerDay() > viewsPerDay)
        user->SetAdViewsPerDay(viewsPerDay);
    RefreshUI();
    if (engine::Text* reward = _txtReward.get()) reward->SetText(std::to_string(rewardAmount));
}

void AdItemView::RefreshUI() {
    const UserData* user = UserData::I();
    if (engine::Text* counter = _txtAmountAdView.get())
        counter->SetText(std::to_string(user ? user->AdViewsPerDay() : 0) + "/" +
                         std::to_string(_viewsPerDay));
}

void AdItemView::OnClickFreeReward() {
    ScreenSound::Click();
    const UserData* user = UserData::I();
    if (!user || user->AdViewsPerDay() <= 0) {
        // Without localization the notice shows the bare key.
        const GameLocalization* localization = GameLocalization::I();
        ShopItemView::ShowNotice(localization ? localization->GetString("STRING_FREE_REWARD_OUT_OF_TIMES")
                                              : std::string("STRING_FREE_REWARD_OUT_OF_TIMES"));
        return;
    }
    // The card may be destroyed while the ad plays, so the callback checks it first.
    engine::Ref<AdItemView> self(this);
    ScreenServices::Get().ShowReward(
        [self] {
            if (AdItemView* card = self.get()) card->OnRewardedAdDone();
        },
        Define::WhereToLog::FREE_REWARD_SHOP);
}

void AdItemView::OnRewardedAdDone() {
    UserData* user = UserData::I();
    // Checked again because the count may have changed since the tap; this keeps it from falling
    // below 0.
    if (!user || user->AdViewsPerDay() <= 0) return;
    user->SetAdViewsPerDay(user->AdViewsPerDay() - 1);
    RefreshUI();
    user->AddCoin(_rewardAmount, Define::WhereToLog::FREE_REWARD_SHOP);
    if (auto* popup = molvane::UIManager::I()->Open<RewardPopup>(Define::UIName::REWARD_POPUP))
        popup->Init(RewardPopupItem::OfCoins(_rewardAmount), nullptr, false);
}
