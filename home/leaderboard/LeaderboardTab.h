#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/RecyclingList.h"
#include "gameplay/ports/HomePorts.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class LeaderboardItemView;
struct LeaderboardItemData;

// The home menu's leaderboard tab: the player ranked by stars among the rivals, the whole ranking
// in a recycling list, the names of the first places, the player's own fixed row, and the player's
// name with the button that renames it. Renaming from here ends the leaderboard lesson.
// The component sits on an object that stays active; `root` is the panel shown for the tab.
class LeaderboardTab : public engine::Component, public engine::IRecyclingListDataSource {
public:
    // The template's path: a home menu's tab content root instantiates it, tests open it alone.
    static constexpr const char* PATH = "UI/Home/LeaderboardTab";
    static constexpr const char* CELL_KIND = "LeaderboardItemView";

    bool WantsUpdate() const override { return false; }
    void Start() override;
    void OnDestroy() override;

    engine::Ref<engine::GameObject> root;
    std::vector<engine::Ref<engine::Text>> topNameText;
    std::vector<std::shared_ptr<LeaderboardItemData>> leaderboardData;
    LeaderboardItemData* _playerLeaderboardItemModel = nullptr;
    engine::Ref<LeaderboardItemView> playerLeaderboardItemView;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Button> changeNameButton;
    engine::Ref<engine::RecyclingList> scroller;
    // The cell template: builds a row under the list's content; every row is this tall.
    std::function<LeaderboardItemView*(engine::Transform* parent)> cellTemplate;
    float cellHeight = 150;

    void OnTabChanged(HomeTabType tabType);
    void RefreshUI();
    void UpdateLeaderboardRank();
    void OnClickChangeNameButton();
    void OnInputFieldEndEdit(const std::string& name);

    int GetNumberOfCells(engine::RecyclingList& list) override;
    float GetCellViewSize(engine::RecyclingList& list, int dataIndex) override;
    engine::RectTransform* GetCellView(engine::RecyclingList& list, int dataIndex) override;

    // The player's rank (1-based) in the tab's sorted list; 0 before the set-up.
    int PlayerRank() const;

private:
    bool _setUp = false;
    engine::Event<HomeTabType>::Token _tabToken = 0;
};
