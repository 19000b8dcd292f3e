/*
 * Shows the reward track and feeds its recycling list from the event manager, which owns the
 * levels, claims and table. Opening binds the list, reloads it, scrolls to the player's row and
 * starts the countdown. The list then asks back for the row count, height and views, and each row
 * is given a table index to fill itself from. Buttons lead on to the pass popup or the next level,
 * or close the popup and notify the home tab.
 */
#include "meta/events/ChristmasEventPopup.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/events/ChristmasEventManager.h"
#include "meta/events/EventPopupSupport.h"
#include "meta/events/RewardChristmasItem.h"

namespace {

constexpr const char* NORMAL_CELL = "RewardChristmasItem";
constexpr const char* PASS_CELL = "RewardPassChristmasItem";

// Falls back to stage 1 without a profile, as the manager does, so both agree on the player's
// level.
int32_t Stage() {
    return UserData::I() ? UserData::I()->Stage() : 1;
}

}  // namespace

bool ChristmasEventPopup::OpenFromHomeTab(std::function<void()> refreshTab) {
    ScreenSound::Click();
    ChristmasEventManager* event = ChristmasEventManager::I();
    if (!event || !event->IsUnlockEvent()) return false;
    molvane::UIManager* ui = molvane::UIManager::I();
    auto* popup = ui ? ui->Open<ChristmasEventPopup>(Define::UIName::CHRISTMAS_EVENT_POPUP) : nullptr;
    // Only the close button runs this callback; leaving through the play button does not refresh
    // the tab.
    if (popup) popup->onCallBack = std::move(refreshTab);
    return popup != nullptr;
}

void ChristmasEventPopup::OnOpen() {
    molvane::BaseUIView::OnOpen();
    // Set before RefreshUI, whose reload needs a source to ask for rows.
    if (engine::RecyclingList* list = scroller.get()) list->SetDataSource(this);
    RefreshUI();
    // Ends the countdown of an earlier opening, so that two routines never write the same text.
    StopCoroutine(_countdown);
    _countdown = StartCoroutine(EventPopupSupport::Countdown(engine::Ref<molvane::BaseUIView>(this),
                                                             engine::Ref<engine::Text>(txtTime.get())));
}

void ChristmasEventPopup::RefreshUI() {
    if (engine::RecyclingList* list = scroller.get()) list->ReloadData();
    if (engine::Text* text = txtPlay.get())
        text->SetText(
            tessaro::localization::LocalizationManager::Instance()->GetString("STRING_LEVEL_XX", {Stage()}));
    if (engine::Button* play = btnPlay.get(); play && IsMaximumLevelPool())
        play->gameObject()->SetActive(false);
    // Scrolls last, because the offset depends on the rows just reloaded.
    onClickScrollButton();
}

bool ChristmasEventPopup::IsMaximumLevelPool() const {
    const ChristmasEventManager* event = ChristmasEventManager::I();
    // The empty test is needed because the last level of an empty track reads as 0, which is below
    // the stage and would hide the play button.
    return event && !event->Data().levelRewardItem.empty() && event->getLastLevelRewardItem() < Stage();
}

void ChristmasEventPopup::onClickScrollButton() {
    engine::RecyclingList* list = scroller.get();
    const ChristmasEventManager* event = ChristmasEventManager::I();
    // Without rows there is no offset to compute.
    if (!list || !event || list->NumberOfCells() == 0) return;
    list->TweenToOffset(list->OffsetShowingRowAtBottom(event->FindClosestIndexRewardItem()), kScrollSeconds);
}

void ChristmasEventPopup::onClickCloseButton() {
    ScreenSound::Click();
    if (onCallBack) onCallBack();
    CloseSelf(false);
}

void ChristmasEventPopup::onClickBattlePassButton() {
    ScreenSound::Click();
    if (molvane::UIManager* ui = molvane::UIManager::I())
        ui->Open(Define::UIName::CHRISTMAS_BATTLEPASS_POPUP);
}

void ChristmasEventPopup::onClickPlayButton() {
    ScreenSound::Click();
    if (molvane::UIManager* ui = molvane::UIManager::I()) {
        // The gameplay menu is closed before being opened again, and the level starts only after
        // that. Without a UI manager the level still starts.
        ui->Close(std::string(Define::UIName::HOME_MENU));
        ui->Close(std::string(Define::UIName::GAMEPLAY_MENU));
        ui->Open(Define::UIName::GAMEPLAY_MENU);
    }
    ScreenServices::Get().StartLevel(Stage());
    CloseSelf(false);
}

// One row per reward level; none while the track is empty (after the event has ended).
int ChristmasEventPopup::GetNumberOfCells(engine::RecyclingList&) {
    const ChristmasEventManager* event = ChristmasEventManager::I();
    if (!event) return 0;
    // The smaller count keeps each row index valid in both the track and the table if their sizes
    // differ.
    return static_cast<int>(
        std::min(event->Data().levelRewardItem.size(), event->Configs().RewardChristmasConfig().size()));
}

float ChristmasEventPopup::GetCellViewSize(engine::RecyclingList&, int) {
    return rewardNormalChristmasItemHeight;
}

engine::RectTransform* ChristmasEventPopup::GetCellView(engine::RecyclingList& list, int dataIndex) {
    ChristmasEventManager* event = ChristmasEventManager::I();
    if (!event) return nullptr;
    // Reverses the order so the highest level is on top: with 10 rows, list row 0 shows index 9
    // and row 9 shows index 0.
    const int index = GetNumberOfCells(list) - 1 - dataIndex;
    const RewardChristmasData* row = event->Configs().GetChristmasDataByIndex(static_cast<size_t>(index));
    const bool pass = row && row->Type == ChristmasRewardType::Pass;
    // Views are recycled per kind, since the two rows hold different components and cannot stand
    // in for each other.
    engine::RectTransform* view = list.DequeueCell(pass ? PASS_CELL : NORMAL_CELL);
    if (!view) {
        engine::Component* built = nullptr;
        if (pass && rewardPassChristmasItem)
            built = rewardPassChristmasItem(list.Container());
        else if (!pass && rewardNormalChristmasItem)
            built = rewardNormalChristmasItem(list.Container());
        view = built ? dynamic_cast<engine::RectTransform*>(built->transform()) : nullptr;
        // Registering under the kind lets a later DequeueCell hand this view out again.
        list.RegisterCell(view, pass ? PASS_CELL : NORMAL_CELL);
    }
    if (!view) return nullptr;
    if (pass) {
        // Init runs for recycled views too, replacing what the row showed for its previous index.
        if (auto* cell = view->gameObject()->GetComponent<RewardPassChristmasItem>()) cell->Init(index);
    } else if (auto* cell = view->gameObject()->GetComponent<RewardChristmasItem>()) {
        cell->Init(index);
    }
    return view;
}
