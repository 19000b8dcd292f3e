#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/routine/Task.h"
#include "foundation/molvane/ui/BaseUIView.h"
#include "gameplay/boosters/BoardHintProvider.h"
#include "gameplay/boosters/IHintHandler.h"
#include "gameplay/core/EventManager.h"
#include "gameplay/level/EGameState.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class BaseEventData;
class FloatingTextVFX;
class FrameBooster;
class FrameCurrency;
class FrameGameplayCombo;
class GridUnitBonus;
class GridUnitView;
class HintController;
struct ChangeItemItemData;
class TransformationVFX;

// The level's heads-up display: the level number, star points, countdown, combo bar, the four
// booster buttons and the settings button, and the feedback of matches and boosters (a praise word,
// stars flying into the star counter, the freeze overlay, the transformation swirl, change
// particles). It also tells its hint controller what to point at when the player is idle: three
// equal items that can be picked, else the unlocked booster buttons.
class GameplayMenu : public molvane::BaseUIView, public IHintDataProvider {
public:
    GameplayMenu() { _uiLayer = molvane::EUILayer::Menu; }
    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::Button> settingButton;
    engine::Ref<engine::GameObject> settingButtonParent;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::GameObject> m_frameLevel;
    engine::Ref<FrameGameplayCombo> gameplayCombo;
    engine::Ref<FrameBooster> freezeBooster;
    engine::Ref<FrameBooster> refreshBooster;
    engine::Ref<FrameBooster> transformationBooster;
    engine::Ref<FrameBooster> earthquakeBooster;
    engine::Ref<engine::RectTransform> m_CanvasOvelay;
    engine::Ref<FrameCurrency> m_FrameStar;
    engine::Ref<FrameCurrency> m_FrameTime;
    engine::Ref<engine::GameObject> freezeVFX;
    engine::Ref<TransformationVFX> transformationVFX;
    engine::Ref<FloatingTextVFX> floatingTextVFX;
    engine::Ref<engine::GameObject> UIGameplay;
    engine::Ref<HintController> hintController;
    EGameState _stage = EGameState::Playing;

    static constexpr int kMaxMatchStars = 5;
    // The level whose first match teaches the combo bar.
    static constexpr int kComboTutorialLevel = 2;
    static constexpr float kMatchStarDelay = 0.2f;

    void OnOpen() override;
    void OnClose() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnClickBooster(int booster);
    void OnClickSettingButton();
    void RefreshView();
    void SpawnStar(engine::Vector3 position);
    void PlayBoosterVFX(int booster);
    void DisableVFX();
    void ToggleUI();
    void InteractSettingAndReplay(bool isInteract);
    // The idle hint: the match-three hint when there is one, else the booster hint.
    std::vector<std::shared_ptr<IHintHandler>> GetHandlers() override;

    // Event handlers.
    void CurGameState_OnValueChanged(EGameState state);
    void OnGameplayUIChanged(BaseEventData* data);
    void OnUseTransformation(BaseEventData* data);
    void GridUnitManager_OnGridUnitMatch(GridUnitView* view);
    // On level 2, the combo tutorial while it is not done.
    void CheckShowTutorial();
    void OnGridBonusMatchedListener(GridUnitBonus* unit);
    void OnEndFreeze();
    void DisappearCell(const std::vector<ChangeItemItemData>& items);

    std::vector<FrameBooster*> Boosters() const;

private:
    // Puts the booster buttons in the bar's order (by the stage that unlocks each).
    void LayOutBoosters();
    // The subscriptions that last from the view's creation to its destruction.
    void Subscribe();
    // Makes the HUD its hint controller's provider, with its booster buttons.
    void BindHints();
    void ChangeItemCell(const std::vector<ChangeItemItemData>& items);
    std::vector<engine::Vector3> SlotScreenPositions(const std::vector<ChangeItemItemData>& items) const;
    engine::Vector3 TransformationButtonPosition() const;
    static engine::Routine StarLater(engine::Ref<GameplayMenu> self, engine::Vector3 position, float delay);

    bool _subscribed = false;
    engine::Event<const EGameState&>::Token _stateToken = 0;
    EventManager::Token _uiToken = 0;
    EventManager::Token _transformationToken = 0;
    engine::Event<GridUnitBonus*>::Token _bonusToken = 0;
    engine::Event<>::Token _endFreezeToken = 0;
    // From each enable to the next disable.
    engine::Event<GridUnitView*>::Token _matchToken = 0;
    engine::Event<const std::vector<ChangeItemItemData>&>::Token _strikeToken = 0;
    engine::Event<const std::vector<ChangeItemItemData>&>::Token _earthquakeToken = 0;
    engine::Event<>::Token _retryToken = 0;
    BoardHintProvider _hintProvider;
};
