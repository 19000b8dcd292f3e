/*
 * Keeps the home menu's leaderboard tab in step with the player's profile and the ranking. Start
 * takes the rows from the leaderboard port and makes the tab the list's data source; from then on
 * a tab change or an accepted rename runs RefreshUI. That copies the profile into the player's
 * row, sorts, and redraws from the sorted rows, whose positions serve as ranks throughout.
 */
#include "home/leaderboard/LeaderboardTab.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/LevelLabel.h"
#include "gameplay/ports/MetaPorts.h"
#include "gameplay/ports/Port.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "home/leaderboard/ChangeNamePopup.h"
#include "home/leaderboard/LeaderboardItemView.h"

void LeaderboardTab::Start() {
    // A second run would add the listeners again, so one press would open the rename popup twice.
    if (_setUp) return;
    _setUp = true;
    _tabToken = HomeMenuEvents::OnTabTypeChanged.Add([this](HomeTabType type) { OnTabChanged(type); });
    if (engine::Button* button = changeNameButton.get())
        button->onClick().AddListener([this] { OnClickChangeNameButton(); });
    if (auto* leaderboard = Port<ILeaderboardManager>()) {
        leaderboardData = leaderboard->LeaderboardData();
        _playerLeaderboardItemModel = leaderboard->GetPlayerLeaderboardItemModel();
    }
    if (engine::RecyclingList* list = scroller.get()) list->SetDataSource(this);
}

void LeaderboardTab::OnDestroy() {
    HomeMenuEvents::OnTabTypeChanged.Remove(_tabToken);
    _tabToken = 0;
    // The list must not go on asking a destroyed tab for cells.
    if (engine::RecyclingList* list = scroller.get()) list->SetDataSource(nullptr);
}

void LeaderboardTab::OnTabChanged(HomeTabType tabType) {
    const bool shown = tabType == HomeTabType::Leaderboard;
    if (root) root->SetActive(shown);
    if (shown) RefreshUI();
}

void LeaderboardTab::RefreshUI() {
    const UserData* user = UserData::I();
    const std::string name = user ? user->DisplayName().value_or("") : std::string();
    // The player's stars must be written before the sort below, and the sort must come before
    // PlayerRank and ReloadData, which both read positions in the sorted rows.
    if (_playerLeaderboardItemModel && user) {
        _playerLeaderboardItemModel->displayName = name;
        _playerLeaderboardItemModel->star = user->Star();
        _playerLeaderboardItemModel->level = user->Stage();
    }
    UpdateLeaderboardRank();
    LevelLabel::Show(nameText.get(), name);
    if (LeaderboardItemView* row = playerLeaderboardItemView.get(); row && _playerLeaderboardItemModel)
        row->Init(*_playerLeaderboardItemModel, PlayerRank());
    if (engine::RecyclingList* list = scroller.get()) {
        list->ReloadData();
        list->SetScrollOffset(0);
    }
    // Slots beyond the last row are given an empty name, so no earlier text stays in them.
    for (size_t i = 0; i < topNameText.size(); ++i)
        if (engine::Text* slot = topNameText[i].get())
            LevelLabel::Show(slot,
                             i < leaderboardData.size() ? leaderboardData[i]->displayName : std::string());
}

void LeaderboardTab::UpdateLeaderboardRank() {
    // Equal stars keep their previous order: a player who climbs from 60 to 80 stays below a rival
    // already at 80 until passing them.
    std::stable_sort(leaderboardData.begin(), leaderboardData.end(),
                     [](const auto& a, const auto& b) { return a->star > b->star; });
}

int LeaderboardTab::PlayerRank() const {
    // The player's row is found by address, not by name, since a rival may have the same name.
    for (size_t i = 0; i < leaderboardData.size(); ++i)
        if (leaderboardData[i].get() == _playerLeaderboardItemModel) return static_cast<int>(i) + 1;
    return 0;
}

void LeaderboardTab::OnClickChangeNameButton() {
    ScreenSound::Click();
    molvane::UIManager* ui = molvane::UIManager::I();
    auto* popup = ui ? ui->Open<ChangeNamePopup>(Define::UIName::CHANGE_NAME_POPUP) : nullptr;
    // The popup's callback can run after the tab is gone, so it holds a Ref and checks it instead
    // of using a bare `this`.
    engine::Ref<LeaderboardTab> self(this);
    if (popup)
        popup->Init([self](const std::string& name) {
            if (LeaderboardTab* tab = self.get()) tab->OnInputFieldEndEdit(name);
        });
}

void LeaderboardTab::OnInputFieldEndEdit(const std::string& name) {
    UserData* user = UserData::I();
    // A refused name ends here: nothing is redrawn and the lesson stays open.
    if (!user || !user->SetDisplayName(name)) return;
    // The name as kept: control characters are not part of it.
    const std::string kept = user->DisplayName().value_or(name);
    for (const auto& row : leaderboardData)
        if (row.get() == _playerLeaderboardItemModel) row->displayName = kept;
    RefreshUI();
    TutorialManager* tutorials = TutorialManager::I();
    if (tutorials && tutorials->IsNotDoneTutorial(TutorialType::LEADERBOARD))
        tutorials->EndTutorial(Define::LogEventName::TUTORIAL_LEADERBOARD, TutorialType::LEADERBOARD);
}

int LeaderboardTab::GetNumberOfCells(engine::RecyclingList&) {
    return static_cast<int>(leaderboardData.size());
}

float LeaderboardTab::GetCellViewSize(engine::RecyclingList&, int) {
    return cellHeight;
}

engine::RectTransform* LeaderboardTab::GetCellView(engine::RecyclingList& list, int dataIndex) {
    engine::RectTransform* view = list.DequeueCell(CELL_KIND);
    // A row is built only when the list has none to reuse; registering it under CELL_KIND lets
    // later calls dequeue it.
    if (!view && cellTemplate) {
        if (LeaderboardItemView* built = cellTemplate(list.Container())) {
            view = dynamic_cast<engine::RectTransform*>(built->transform());
            list.RegisterCell(view, CELL_KIND);
        }
    }
    // A reused row still shows its former place until Init rewrites it. Index 0 becomes rank 1.
    if (!view || dataIndex < 0 || static_cast<size_t>(dataIndex) >= leaderboardData.size()) return view;
    if (auto* cell = view->gameObject()->GetComponent<LeaderboardItemView>())
        cell->Init(*leaderboardData[static_cast<size_t>(dataIndex)], dataIndex + 1);
    return view;
}
