#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/RecyclingList.h"
#include "foundation/molvane/ui/BaseUIView.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine
class RewardChristmasItem;
class RewardPassChristmasItem;

// The seasonal event's reward track: a recycling list of reward rows, highest level at the top,
// the time left until the event's end, the play button for the next level and the pass popup's
// button. It opens scrolled to the player's row.
class ChristmasEventPopup : public molvane::BaseUIView, public engine::IRecyclingListDataSource {
public:
    ChristmasEventPopup() { _uiLayer = molvane::EUILayer::Popup; }
    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::RecyclingList> scroller;
    // Builds a row view of each kind under the list's content.
    std::function<RewardChristmasItem*(engine::RectTransform* parent)> rewardNormalChristmasItem;
    std::function<RewardPassChristmasItem*(engine::RectTransform* parent)> rewardPassChristmasItem;
    float rewardNormalChristmasItemHeight = 300;
    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::Text> txtPlay;
    engine::Ref<engine::Button> btnBattlePass;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Button> btnScroll;
    engine::Ref<engine::Text> txtTime;
    std::function<void()> onCallBack;

    static constexpr float kScrollSeconds = 1;

    // The home tab's seasonal button: from stage 10 opens the popup, whose close button then runs
    // `refreshTab`; false below it (the tab shows its notice instead).
    static bool OpenFromHomeTab(std::function<void()> refreshTab);

    void Init(std::function<void()> callBack) { onCallBack = std::move(callBack); }
    void OnOpen() override;
    void RefreshUI();
    bool IsMaximumLevelPool() const;
    void onClickScrollButton();
    void onClickCloseButton();
    void onClickBattlePassButton();
    void onClickPlayButton();

    int GetNumberOfCells(engine::RecyclingList& list) override;
    float GetCellViewSize(engine::RecyclingList& list, int dataIndex) override;
    engine::RectTransform* GetCellView(engine::RecyclingList& list, int dataIndex) override;

private:
    engine::RoutineHandle _countdown;
};
