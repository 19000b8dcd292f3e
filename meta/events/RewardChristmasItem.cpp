/*
 * Draws the reward rows of the seasonal event and handles their claims. A row turns its index into
 * a level through ChristmasEventManager, then draws the claim state and its part of the progress
 * line. RewardChristmasItem passes the level on to a normal and a pass chest, which share the
 * drawing and claiming code in RewardChristmasChest; RewardPassChristmasItem draws and claims the
 * normal track by itself. The manager holds the claim records, so views are redrawn from it after
 * a claim.
 */
#include "meta/events/RewardChristmasItem.h"

#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/RewardDetailPopup.h"
#include "gameplay/screens/ScreenSound.h"
#include "meta/events/ChristmasEventManager.h"
#include "meta/events/EventPopupSupport.h"

namespace {

ChristmasEventManager* Event() {
    return ChristmasEventManager::I();
}

// Without user data the player counts as being at stage 1.
int32_t Stage() {
    return UserData::I() ? UserData::I()->Stage() : 1;
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T>
void SetShown(const engine::Ref<T>& ref, bool shown) {
    if (T* c = ref.get()) {
        // A GameObject is switched directly, while a component is switched through the object that
        // owns it.
        if constexpr (std::is_same_v<T, engine::GameObject>)
            c->SetActive(shown);
        else
            c->gameObject()->SetActive(shown);
    }
}

// The passed part of a level's piece of the progress line.
float Fill(int32_t level) {
    // For level 5: stage 4 gives 0, stage 5 gives half and stage 6 gives the full piece.
    const int32_t stage = Stage();
    return stage > level ? 1.0f : stage == level ? 0.5f : 0.0f;
}

}  // namespace

std::vector<RewardData> RewardChristmasChest::Rewards() const {
    ChristmasEventManager* event = Event();
    if (!event) return {};
    return IsPassTrack() ? event->getListRewardPass(_levelItem) : event->getListRewardNormal(_levelItem);
}

// Hides everything first and then shows the one button that fits the state, so it can be run again
// after a claim. Without an event, or when no state applies, all three buttons stay hidden.
void RewardChristmasChest::Init(int32_t level) {
    _levelItem = level;
    ChristmasEventManager* event = Event();
    const std::vector<RewardData> rewards = Rewards();
    // Also true for an empty list, so the code below tests for empty before it uses the first
    // reward.
    const bool single = rewards.size() < 2;
    SetShown(_btnChestCanClaim, false);
    SetShown(_btnChestClaimed, false);
    SetShown(_btnChestNotClaim, false);
    SetShown(_goTwinkleVFX, false);
    SetShown(_goMaskDecor, true);
    _state = State::None;
    if (!event) return;
    const bool pass = IsPassTrack();
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;
    engine::Text* amount = nullptr;
    const std::string* chest = &_chestCloseSprite;
    // The order matters: claimed is asked first, then not yet claimable, then claimable, and the
    // first yes decides.
    if (pass ? event->isClaimedRewardPass(level) : event->isClaimedRewardNormal(level)) {
        _state = State::Claimed;
        button = _btnChestClaimed.get();
        image = _imgRewardClaimed.get();
        amount = _txtRewardClaimed.get();
        chest = &_chestOpenSprite;
    } else if (pass ? event->isNotClaimRewardPasss(level) : event->isNotClaimRewardNormal(level)) {
        _state = State::Upcoming;
        button = _btnChestNotClaim.get();
        image = _imgRewardNotClaim.get();
        amount = _txtRewardNotClaim.get();
        SetShown(_goMaskDecor, false);
    } else if (pass ? event->isCanClaimRewardPass(level) : event->isCanClaimRewardNormal(level)) {
        _state = State::Claimable;
        button = _btnChestCanClaim.get();
        image = _imgRewardCanClaim.get();
        amount = _txtRewardCanClaim.get();
        SetShown(_goTwinkleVFX, true);
    }
    if (!button) return;
    button->gameObject()->SetActive(true);
    // Outside the claimable state a tap can only open the detail popup, which needs two or more
    // rewards, so a single reward is made untappable. A claimable button is left as it is.
    if (_state != State::Claimable) button->SetInteractable(!single);
    // One reward shows its own icon and amount; several are drawn as a chest, open once claimed,
    // without an amount.
    if (image) {
        if (single)
            image->SetSprite(rewards.empty() ? nullptr : rewards.front().icon);
        else
            image->SetSprite(Utilities::LoadSprite(*chest));
    }
    if (amount) {
        amount->gameObject()->SetActive(single && !rewards.empty());
        if (single && !rewards.empty()) amount->SetText("x" + std::to_string(rewards.front().amount));
    }
}

// A single reward is already visible on the button, so only lists of two or more open the popup.
void RewardChristmasChest::onShowPopupRewardDetail() {
    const std::vector<RewardData> rewards = Rewards();
    if (rewards.size() < 2) return;
    ScreenSound::Click();
    molvane::UIManager* ui = molvane::UIManager::I();
    auto* detail = ui ? ui->Open<RewardDetailPopup>(Define::UIName::REWARD_DETAIL_POPUP) : nullptr;
    if (!detail) return;
    // The popup's height follows the not-claimable button, whatever the current state; without
    // that button it is 0.
    engine::Button* anchor = _btnChestNotClaim.get();
    detail->Init(EventPopupSupport::ToPopupItems(rewards), anchor ? anchor->transform()->position().y : 0);
}

void RewardChristmasChest::GrantAndRecord() {
    ChristmasEventManager* event = Event();
    if (!event) return;
    const bool pass = IsPassTrack();
    // Checked again at the tap: a second tap, or a row drawn before a claim, pays nothing.
    if (!(pass ? event->isCanClaimRewardPass(_levelItem) : event->isCanClaimRewardNormal(_levelItem))) return;
    // The list is taken before the claim is recorded, so the payout does not depend on what the
    // manager returns afterwards.
    const std::vector<RewardData> rewards = Rewards();
    // Recorded before the grant: if the claim were run again during the payout, the check above
    // would already find it claimed.
    if (pass)
        event->ClaimRewardPass(_levelItem);
    else
        event->ClaimRewardNormal(_levelItem);
    EventPopupSupport::GrantAndShow(rewards, Define::WhereToLog::CHRISTMAS_EVENT);
    Init(_levelItem);
}

void RewardChristmasNormalItem::onClaimRewardNormal() {
    ScreenSound::Click();
    GrantAndRecord();
}

void RewardChristmasPassItem::onClaimRewardPass() {
    ScreenSound::Click();
    // Either of the two passes opens the pass track. With neither, the tap leads to the pass popup
    // and claims nothing.
    if (!ChristmasEventManager::IsPurchasedXmasPass() && !ChristmasEventManager::IsPurchasedSantaPass()) {
        if (molvane::UIManager* ui = molvane::UIManager::I())
            ui->Open(Define::UIName::CHRISTMAS_BATTLEPASS_POPUP);
        return;
    }
    GrantAndRecord();
}

// Without an event the level is 0, and the chests then draw no button.
void RewardChristmasItem::Init(int32_t index) {
    ChristmasEventManager* event = Event();
    levelItem = event ? event->getLevelRewardItem(static_cast<size_t>(index)) : 0;
    if (engine::Text* text = txtLevelIcon.get()) text->SetText(std::to_string(levelItem));
    if (RewardChristmasNormalItem* normal = _normalItem.get()) normal->Init(levelItem);
    if (RewardChristmasPassItem* pass = _passItem.get()) pass->Init(levelItem);
    engine::Image* bottom = imgProgressFillBot.get();
    engine::Image* middle = imgProgressFillMiddle.get();
    // Each fill sits in a group of its own (its parent).
    if (bottom) SetShown(bottom->transform()->parent()->gameObject(), index == 0);
    if (middle) SetShown(middle->transform()->parent()->gameObject(), index != 0);
    // Strictly greater: at the level's own stage the icon is still brown while the line is half
    // full.
    const bool passed = Stage() > levelItem;
    for (engine::Image* fill : {bottom, middle})
        if (fill) fill->SetFillAmount(Fill(levelItem));
    SetShown(goIconGreen, passed);
    SetShown(goIconBrown, !passed);
}

void RewardPassRewardDetail::Init(const engine::Sprite* icon, int32_t amount) {
    if (engine::Image* image = imgIcon.get()) image->SetSprite(icon);
    if (engine::Text* text = txtAmount.get()) text->SetText("x" + std::to_string(amount));
}

// The level must be set first, because the three steps below read it from the field.
void RewardPassChristmasItem::Init(int32_t index) {
    ChristmasEventManager* event = Event();
    levelItem = event ? event->getLevelRewardItem(static_cast<size_t>(index)) : 0;
    if (engine::Text* text = txtLevelIcon.get()) text->SetText(std::to_string(levelItem));
    refreshUI();
    fillProgress();
    showRewarDetail();
}

// Starts from the neutral look and then applies one state, asked in the same order as in the
// chest. With no event the neutral look remains.
void RewardPassChristmasItem::refreshUI() {
    SetShown(goDecor, true);
    SetShown(goTwinklePassVFX, false);
    SetShown(iconLock, false);
    SetShown(goClaimed, false);
    SetShown(iconReddot, false);
    ChristmasEventManager* event = Event();
    if (!event) return;
    if (event->isClaimedRewardNormal(levelItem)) {
        SetShown(goClaimed, true);
    } else if (event->isNotClaimRewardNormal(levelItem)) {
        SetShown(iconLock, true);
        SetShown(goDecor, false);
    } else if (event->isCanClaimRewardNormal(levelItem)) {
        SetShown(iconReddot, true);
        SetShown(goTwinklePassVFX, true);
    }
}

void RewardPassChristmasItem::fillProgress() {
    if (engine::Image* fill = imgProgressFill.get()) fill->SetFillAmount(Fill(levelItem));
}

void RewardPassChristmasItem::showRewarDetail() {
    // All slots are hidden first, so a shorter list leaves none showing from an earlier row.
    for (auto& slot : rewardPassRewardDetails) SetShown(slot, false);
    ChristmasEventManager* event = Event();
    const std::vector<RewardData> rewards =
        event ? event->getListRewardNormal(levelItem) : std::vector<RewardData>{};
    // Stops at the shorter of the two lists: with 3 slots, a fourth reward is granted on claim but
    // not drawn here.
    for (size_t k = 0; k < rewards.size() && k < rewardPassRewardDetails.size(); ++k) {
        RewardPassRewardDetail* slot = rewardPassRewardDetails[k].get();
        if (!slot) continue;
        slot->gameObject()->SetActive(true);
        slot->Init(rewards[k].icon, rewards[k].amount);
    }
}

void RewardPassChristmasItem::onClickRewardItemButton() {
    ChristmasEventManager* event = Event();
    // Asked at the tap, so a second tap after the claim does nothing.
    if (!event || !event->isCanClaimRewardNormal(levelItem)) return;
    ScreenSound::Click();
    const std::vector<RewardData> rewards = event->getListRewardNormal(levelItem);
    // As in the chest, the list is read first and the claim is recorded before the payout.
    event->ClaimRewardNormal(levelItem);
    EventPopupSupport::GrantAndShow(rewards, Define::WhereToLog::CHRISTMAS_EVENT);
    // Only the claim marks are redrawn; the progress and the reward slots keep what Init drew.
    refreshUI();
}
