/*
 * Turns the events of a running level into changes on the HUD, and builds the widget tree that
 * shows them. Handlers live for one of two spans: Subscribe adds one set on the first open and
 * OnDestroy removes it, while OnEnable and OnDisable pair the other. Game values come through
 * ScreenServices, and booster taps go back the same way. Effects that need a place on the board
 * first turn units or cells into screen positions, then spawn stars or particles on the overlay
 * there. The builder at the end fills the view's references, so it has to run before any of the
 * handlers.
 */
#include "gameplay/screens/GameplayMenu.h"

#include "gameplay/ports/Port.h"
#include "gameplay/ports/ServicesPorts.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/board/ChangeItemResponse.h"
#include "gameplay/board/EventData.h"
#include "gameplay/board/GridCellView.h"
#include "gameplay/board/GridUnitBonus.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/board/GridUnitView.h"
#include "gameplay/boosters/EarthquakeBooster.h"
#include "gameplay/boosters/FreezeBooster.h"
#include "gameplay/boosters/HintController.h"
#include "gameplay/boosters/StrikeBooster.h"
#include "gameplay/core/BoosterType.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/LevelLabel.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/screens/BoosterBar.h"
#include "gameplay/screens/BuyBoosterPopup.h"
#include "gameplay/screens/FloatingTextVFX.h"
#include "gameplay/screens/FrameBooster.h"
#include "gameplay/screens/FrameCurrency.h"
#include "gameplay/screens/FrameGameplayCombo.h"
#include "gameplay/screens/HudTemplates.h"
#include "gameplay/screens/RewardPopupItem.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/StarEffect.h"
#include "gameplay/screens/TransformationVFX.h"
#include "gameplay/screens/UIParticeVFX.h"
#include "gameplay/screens/ViewBuilder.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
// For references to components: switches the object that carries the component, and does nothing
// when the reference is empty. References to a GameObject itself are passed with .get(), which
// picks the pointer overload above.
template <class T>
void SetActive(const engine::Ref<T>& component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

}  // namespace

// Runs at each OnOpen, but the flag lets the handlers be added once; a second set would, for
// example, double the stars of a bonus match. The lambdas capture a raw this, so whatever is added
// here needs its counterpart in OnDestroy.
void GameplayMenu::Subscribe() {
    if (_subscribed) return;
    _subscribed = true;
    if (GameManager* game = GameManager::I())
        _stateToken = game->CurGameState.OnValueChanged.Add(
            [this](const EGameState& s) { CurGameState_OnValueChanged(s); });
    _uiToken = EventManager::StartListening(EventName::GamePlayMenuUIChanged,
                                            [this](BaseEventData* d) { OnGameplayUIChanged(d); });
    _transformationToken = EventManager::StartListening(EventName::UseTransformationBooster,
                                                        [this](BaseEventData* d) { OnUseTransformation(d); });
    _bonusToken =
        GridUnitBonus::OnGridBonusMatched.Add([this](GridUnitBonus* u) { OnGridBonusMatchedListener(u); });
    _endFreezeToken = FreezeBooster::OnEndFreeze.Add([this] { OnEndFreeze(); });
    for (FrameBooster* booster : Boosters()) booster->Init([this](int type) { OnClickBooster(type); });
    BindHints();
}

// Hands over functions instead of values, so the buttons, the stage and the unlock levels are read
// when a hint is asked for, not when the HUD is first opened.
void GameplayMenu::BindHints() {
    _hintProvider.boosterButtons = [this] {
        std::vector<BoardHintProvider::BoosterButton> buttons;
        for (FrameBooster* frame : Boosters())
            buttons.push_back({static_cast<BoosterType>(frame->boosterType), frame, frame});
        return buttons;
    };
    _hintProvider.stage = [] { return ScreenServices::Get().Stage(); };
    _hintProvider.unlockLevel = [](BoosterType type) {
        return ScreenServices::Get().BoosterUnlockLevel(static_cast<int>(type));
    };
    if (HintController* hints = hintController.get()) hints->Delegate = this;
}

// The events on GridUnitBonus and FreezeBooster are static and outlive this view, so a handler
// left behind would call into a destroyed object. GameManager is looked up again because it may
// already be gone, and its event with it.
void GameplayMenu::OnDestroy() {
    if (GameManager* game = GameManager::I()) game->CurGameState.OnValueChanged.Remove(_stateToken);
    EventManager::StopListening(EventName::GamePlayMenuUIChanged, _uiToken);
    EventManager::StopListening(EventName::UseTransformationBooster, _transformationToken);
    GridUnitBonus::OnGridBonusMatched.Remove(_bonusToken);
    FreezeBooster::OnEndFreeze.Remove(_endFreezeToken);
    // The controller is cleared only while it still points here, so a provider installed later by
    // someone else stays in place.
    if (HintController* hints = hintController.get(); hints && hints->Delegate == this)
        hints->Delegate = nullptr;
}

// Adds the handlers that should run only while the HUD is enabled. Strike and earthquake share one
// handler, since both report the cells they emptied in the same form.
void GameplayMenu::OnEnable() {
    _matchToken =
        GridUnitManager::OnGridUnitMatch.Add([this](GridUnitView* v) { GridUnitManager_OnGridUnitMatch(v); });
    auto disappear = [this](const std::vector<ChangeItemItemData>& items) { DisappearCell(items); };
    _strikeToken = StrikeBooster::OnStrikeBoosterUsed.Add(disappear);
    _earthquakeToken = EarthquakeBooster::OnEarthquakeBoosterUsed.Add(disappear);
    _retryToken = LevelManager::OnRetry.Add([this] { DisableVFX(); });
    // Undoes an InteractSettingAndReplay(false) left over from before, so the button can be
    // pressed again after each enable.
    if (engine::Button* button = settingButton.get()) button->SetInteractable(true);
}

void GameplayMenu::OnDisable() {
    GridUnitManager::OnGridUnitMatch.Remove(_matchToken);
    StrikeBooster::OnStrikeBoosterUsed.Remove(_strikeToken);
    EarthquakeBooster::OnEarthquakeBoosterUsed.Remove(_earthquakeToken);
    LevelManager::OnRetry.Remove(_retryToken);
    // Zeroed so that no token of a past enable is kept after its handler has been removed.
    _matchToken = _strikeToken = _earthquakeToken = _retryToken = 0;
}

// Leaves out empty references, so callers can use each pointer without a check. The list is built
// anew on each call and holds raw pointers: use it at once, do not store it.
std::vector<FrameBooster*> GameplayMenu::Boosters() const {
    std::vector<FrameBooster*> out;
    for (const auto* ref : {&freezeBooster, &refreshBooster, &transformationBooster, &earthquakeBooster})
        if (*ref) out.push_back(ref->get());
    return out;
}

// The counters start from the present points and time, so they are right before the first change
// event arrives. The banner needs an ad port, ads not removed and a stage above 0, so at stage 0
// none is shown.
void GameplayMenu::OnOpen() {
    molvane::BaseUIView::OnOpen();
    Subscribe();
    ScreenServices& services = ScreenServices::Get();
    if (FrameCurrency* star = m_FrameStar.get()) star->Init(static_cast<float>(services.CurrentPoint()));
    if (FrameCurrency* time = m_FrameTime.get()) time->Init(services.CurrentTime());
    LevelLabel::Show(levelText.get(), services.CurrentLevel());
    LayOutBoosters();
    // The bottom banner shows under the level only.
    if (IGameAds* ads = Port<IGameAds>(); ads && !ads->IsRemovedAds() && services.Stage() > 0)
        ads->ShowBanner();
}

// Asks to hide the banner without repeating the conditions of OnOpen, because they may have
// changed while the level was open. The handlers from Subscribe stay in place for the next open.
void GameplayMenu::OnClose() {
    molvane::BaseUIView::OnClose();
    DisableVFX();
    if (IGameAds* ads = Port<IGameAds>()) ads->HideAd(AdType::Banner);
}

// More than a visual reset: it also tells the services to disable the boosters. Closing the view,
// a retry and each change of game state come through here.
void GameplayMenu::DisableVFX() {
    SetActive(freezeVFX.get(), false);
    SetActive(transformationVFX, false);
    ScreenServices::Get().DisableBoosters();
}

// The widgets are refreshed only on entering Playing, but effects and boosters are ended on each
// change, the one into Playing included. The stored state is what OnClickSettingButton checks.
void GameplayMenu::CurGameState_OnValueChanged(EGameState state) {
    if (state == EGameState::Playing) RefreshView();
    _stage = state;
    DisableVFX();
}

void GameplayMenu::RefreshView() {
    LevelLabel::Show(levelText.get(), ScreenServices::Get().CurrentLevel());
    for (FrameBooster* booster : Boosters()) booster->RefreshView();
    LayOutBoosters();
}

// Sets x alone and keeps the height given at build time. It is repeated on open and on refresh
// because a button's slot can change as the player's stage rises.
void GameplayMenu::LayOutBoosters() {
    for (FrameBooster* booster : Boosters())
        if (auto* rect = booster->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({BoosterBar::SlotX(booster->boosterType), rect->anchoredPosition().y});
}

// Top and bottom are separate flags sharing one isShow: with top set and bot clear, the booster
// buttons and the combo bar stay as they are. Null data or data of another type is ignored.
void GameplayMenu::OnGameplayUIChanged(BaseEventData* data) {
    auto* ui = dynamic_cast<EventData::GameplayMenuUIData*>(data);
    if (!ui) return;
    if (ui->top) {
        SetActive(settingButtonParent.get(), ui->isShow);
        SetActive(m_FrameStar, ui->isShow);
        SetActive(m_FrameTime, ui->isShow);
        SetActive(m_frameLevel.get(), ui->isShow);
    }
    if (ui->bot) {
        SetActive(gameplayCombo, ui->isShow);
        for (FrameBooster* booster : Boosters()) booster->gameObject()->SetActive(ui->isShow);
    }
}

// With at least one in stock the booster is activated first and its effect follows; with 0 the tap
// leads to the purchase popup for that same kind. The stock is not reduced here.
void GameplayMenu::OnClickBooster(int booster) {
    ScreenServices& services = ScreenServices::Get();
    if (services.GetBoosterTypeAmount(booster) > 0) {
        services.ActiveBooster(booster);
        PlayBoosterVFX(booster);
        return;
    }
    ScreenSound::Click();
    if (molvane::UIManager* manager = molvane::UIManager::I())
        if (auto* popup = manager->Open<BuyBoosterPopup>(Define::UIName::BUY_BOOSTER_POPUP))
            popup->Init(static_cast<BoosterType>(booster));
}

// Freeze and transformation have an effect here; other kinds fall through without sound or
// picture. The number is compared with RewardPopupItem's values, so these must agree with the
// booster numbering the buttons use.
void GameplayMenu::PlayBoosterVFX(int booster) {
    if (booster == RewardPopupItem::Transformation) {
        ScreenSound::Play(Define::SoundName::SFX_TRANSFORMATION);
        std::vector<engine::Vector2> points;
        if (GridUnitManager* grid = GridUnitManager::I())
            for (const auto& unit : grid->GridAnimationPos)
                if (unit) {
                    const engine::Vector3 p = unit->GetGridScreenPosition();
                    const engine::Vector2 q{p.x, p.y};
                    // Units that share a screen position give one target. Positions (100, 200),
                    // (100, 200) and (300, 200) leave two points. The comparison is exact, so
                    // positions that differ by a fraction both stay.
                    if (std::find_if(points.begin(), points.end(), [&](engine::Vector2 o) {
                            return o.x == q.x && o.y == q.y;
                        }) == points.end())
                        points.push_back(q);
                }
        if (TransformationVFX* vfx = transformationVFX.get())
            vfx->Play(TransformationButtonPosition(), points);
    } else if (booster == RewardPopupItem::Freeze) {
        ScreenSound::Play(Define::SoundName::SFX_FREEZE);
        SetActive(freezeVFX.get(), true);
    }
}

// Falls back to the HUD's own position when the button is gone, so the swirl still has a starting
// point.
engine::Vector3 GameplayMenu::TransformationButtonPosition() const {
    return transformationBooster ? transformationBooster->transform()->position() : transform()->position();
}

// The sound comes before the type check, so it plays even if the data is not the expected event.
// The swirl gets no target points here; the particles from ChangeItemCell mark the changed cells.
void GameplayMenu::OnUseTransformation(BaseEventData* data) {
    ScreenSound::Play(Define::SoundName::SFX_TRANSFORMATION);
    auto* event = dynamic_cast<EventData::UseTransformationBoosterEvent*>(data);
    if (!event) return;
    if (TransformationVFX* vfx = transformationVFX.get()) vfx->Play(TransformationButtonPosition(), {});
    ChangeItemCell(event->items);
}

// The result can be shorter than the input, because entries without a usable cell are dropped; do
// not match the two by index. Without a grid manager it is empty.
std::vector<engine::Vector3> GameplayMenu::SlotScreenPositions(
    const std::vector<ChangeItemItemData>& items) const {
    std::vector<engine::Vector3> out;
    GridUnitManager* grid = GridUnitManager::I();
    if (!grid) return out;
    for (const ChangeItemItemData& item : items) {
        GridUnitView* unit = grid->GetGridUnitView(item.unitIndex);
        // Only items with grid index 0 count, and the cell index is checked against the unit's own
        // cells: in a unit of 3 cells, index 2 passes and 3 is skipped.
        if (!unit || item.gridIndex != 0 || item.cellIndex < 0 ||
            item.cellIndex >= static_cast<int>(unit->gridCells.size()))
            continue;
        GridCellView* cell = unit->gridCells[static_cast<size_t>(item.cellIndex)];
        if (cell) out.push_back(cell->GetGridScreenPosition());
    }
    return out;
}

void GameplayMenu::ChangeItemCell(const std::vector<ChangeItemItemData>& items) {
    engine::RectTransform* overlay = m_CanvasOvelay.get();
    if (!overlay) return;
    for (const engine::Vector3& p : SlotScreenPositions(items))
        if (UIParticeVFX* vfx = HudTemplates::ChangeParticle(overlay)) vfx->StartPlay(p);
}

// Unlike the stars of a match, these start at once, one for each cell found.
void GameplayMenu::DisappearCell(const std::vector<ChangeItemItemData>& items) {
    for (const engine::Vector3& p : SlotScreenPositions(items)) SpawnStar(p);
}

// The position is read now and handed on by value, since the stars appear after a delay and the
// unit may have gone by then.
void GameplayMenu::GridUnitManager_OnGridUnitMatch(GridUnitView* view) {
    if (!view) return;
    const engine::Vector3 position = view->GetGridScreenPosition();
    if (FloatingTextVFX* vfx = floatingTextVFX.get()) vfx->PlayFloatingText(position);
    // A combo of 3 gives 3 stars and a combo of 8 is cut to 5. They share one delay, so they leave
    // together.
    const int stars = std::min(ScreenServices::Get().CurrentCombo(), kMaxMatchStars);
    for (int i = 0; i < stars; ++i)
        StartCoroutine(StarLater(engine::Ref<GameplayMenu>(this), position, kMatchStarDelay));
    CheckShowTutorial();
}

void GameplayMenu::CheckShowTutorial() {
    if (ScreenServices::Get().CurrentLevel() == kComboTutorialLevel)
        if (TutorialManager* tutorials = TutorialManager::I();
            tutorials->IsNotDoneTutorial(TutorialType::COMBO_BAR))
            tutorials->TutorialCombo();
}

// The stars leave one after another, 0.25 seconds apart: the first after 0.25, the third after
// 0.25 + 0.25 * 2 = 0.75. The badge position is taken once, before the waits.
void GameplayMenu::OnGridBonusMatchedListener(GridUnitBonus* unit) {
    if (!unit) return;
    const engine::Vector3 badgePosition = unit->GetExtraBonusPosition();
    const int value = unit->Data() ? unit->Data()->value : 0;
    for (int i = 0; i <= value; ++i)
        StartCoroutine(
            StarLater(engine::Ref<GameplayMenu>(this), badgePosition, 0.25f + 0.25f * static_cast<float>(i)));
}

// Static, with the view passed as a Ref, so that after the wait it can tell whether the HUD still
// exists. The position is a value because a reference could dangle once the routine is suspended.
engine::Routine GameplayMenu::StarLater(engine::Ref<GameplayMenu> self, engine::Vector3 position,
                                        float delay) {
    co_await engine::Wait(delay);
    if (self) self->SpawnStar(position);
}

void GameplayMenu::SpawnStar(engine::Vector3 position) {
    engine::RectTransform* overlay = m_CanvasOvelay.get();
    if (!overlay) return;
    StarEffect* star = HudTemplates::Star(overlay);
    if (!star) return;
    star->transform()->SetPosition(position);
    star->transform()->SetLocalScale({0, 0, 1});
    // The callback keeps a copy of this reference instead of the view, and tests it again on
    // arrival, as the counter may be destroyed while the star is in flight. With no counter at the
    // start, the star's target is its own position.
    engine::Ref<FrameCurrency> frame = m_FrameStar;
    const engine::Vector3 target = frame ? frame->GetPositionIcon() : position;
    star->Animate(target, [frame] {
        if (frame) frame->Animate();
    });
}

// Hides the overlay without calling DisableVFX, so a freeze that runs out does not disable the
// other boosters.
void GameplayMenu::OnEndFreeze() {
    SetActive(freezeVFX.get(), false);
}

// The click is heard in any state, but the popup opens only during play. The stored state starts
// as Playing, so the button works before the first state change.
void GameplayMenu::OnClickSettingButton() {
    ScreenSound::Click();
    if (_stage != EGameState::Playing) return;
    if (molvane::UIManager* manager = molvane::UIManager::I())
        manager->Open(Define::UIName::SETTING_IN_GAME_POPUP);
}

void GameplayMenu::InteractSettingAndReplay(bool isInteract) {
    if (engine::Button* button = settingButton.get()) button->SetInteractable(isInteract);
}

std::vector<std::shared_ptr<IHintHandler>> GameplayMenu::GetHandlers() {
    return _hintProvider.GetHandlers();
}

// Switches the widgets' parent only. The effects, the overlay and the hint controller hang from
// the root beside it and keep their own state.
void GameplayMenu::ToggleUI() {
    if (engine::GameObject* ui = UIGameplay.get()) ui->SetActive(!ui->activeSelf());
}

namespace {

// The height kept free at the bottom of the screen for the banner advertisement.
constexpr float kBannerBand = 100;

// Creates the tree and fills the view's references as it goes, but binds no game events except the
// settings click; those wait for the first OnOpen.
engine::GameObject* BuildGameplayMenu(engine::Transform* parent) {
    engine::RectTransform* root = ViewBuilder::Root("GameplayMenu", parent);
    auto* view = root->gameObject()->AddComponent<GameplayMenu>();
    engine::RectTransform* content = ViewBuilder::Stretch("UIGameplay", root);
    view->UIGameplay = engine::Ref<engine::GameObject>(content->gameObject());

    // The top bar: stars, level, countdown, settings.
    engine::RectTransform* bar = ViewBuilder::Rect("TopBar", content, {0.5f, 1}, {1080, 210}, {0, -105});
    ViewBuilder::AddImage(bar, "UI/HUD/top_bar")->SetRaycastTarget(false);
    view->m_FrameStar = engine::Ref<FrameCurrency>(HudTemplates::StarFrame(content, {0.5f, 1}, {-350, -100}));
    view->m_FrameTime = engine::Ref<FrameCurrency>(HudTemplates::TimeFrame(content, {0.5f, 1}, {190, -100}));
    engine::RectTransform* levelFrame =
        ViewBuilder::Rect("FrameLevel", content, {0.5f, 1}, {200, 90}, {-75, -100});
    engine::Text* level =
        ViewBuilder::Label("LevelText", levelFrame, {0.5f, 0.5f}, {200, 90}, {}, 58, ViewBuilder::kGold);
    view->levelText = engine::Ref<engine::Text>(level);
    view->m_frameLevel = engine::Ref<engine::GameObject>(levelFrame->gameObject());
    engine::RectTransform* settingParent =
        ViewBuilder::Rect("Setting", content, {1, 1}, {130, 130}, {-85, -100});
    auto setting = ViewBuilder::Button("SettingButton", settingParent, ViewBuilder::ButtonColor::Blue,
                                       {0.5f, 0.5f}, {120, 120}, {}, "", 60);
    setting.label->SetText("II");
    view->settingButton = engine::Ref<engine::Button>(setting.button);
    view->settingButtonParent = engine::Ref<engine::GameObject>(settingParent->gameObject());
    setting.button->onClick().AddListener([view] { view->OnClickSettingButton(); });

    // The bottom: the combo bar over the four boosters, both above the band the banner takes.
    view->gameplayCombo =
        engine::Ref<FrameGameplayCombo>(HudTemplates::ComboFrame(content, {0.5f, 0}, {0, kBannerBand + 320}));
    // Each button takes its place in the bar (BoosterBar) when the view opens.
    engine::Ref<FrameBooster>* slots[] = {&view->freezeBooster, &view->refreshBooster,
                                          &view->transformationBooster, &view->earthquakeBooster};
    // Index i ties a field to BoosterBar::kKinds[i], so the two lists must keep the same order.
    // Otherwise a field would hold the wrong kind, and the swirl would start from another button.
    // The buttons sit at height 100 + 140 = 240, below the combo bar at 100 + 320 = 420.
    for (size_t i = 0; i < 4; ++i)
        *slots[i] = engine::Ref<FrameBooster>(FrameBooster::Build(
            content, BoosterBar::kKinds[i], BoosterBar::kFirstX + BoosterBar::kStep * static_cast<float>(i),
            kBannerBand + 140));

    // The effects, above the widgets.
    view->freezeVFX = engine::Ref<engine::GameObject>(HudTemplates::FreezeOverlay(root));
    // Puts the freeze overlay ahead of UIGameplay in the sibling order, while the effects built
    // next come after it.
    view->freezeVFX->transform()->SetAsFirstSibling();
    view->transformationVFX = engine::Ref<TransformationVFX>(HudTemplates::Transformation(root));
    view->floatingTextVFX = engine::Ref<FloatingTextVFX>(HudTemplates::FloatingText(root));
    view->m_CanvasOvelay = engine::Ref<engine::RectTransform>(ViewBuilder::Stretch("CanvasOverlay", root));
    // Placed under the root and not under UIGameplay, so ToggleUI does not switch the hint
    // controller off.
    engine::GameObject* hints = engine::GameObject::Create("HintController", root);
    view->hintController = engine::Ref<HintController>(hints->AddComponent<HintController>());
    return root->gameObject();
}

// Constructed during static initialisation, which makes the builder known under this path before
// the menu is asked for. The std::string on the left turns the + into a concatenation.
const engine::PrefabRegistrar kGameplayMenu(std::string("UI/") + Define::UIName::GAMEPLAY_MENU,
                                            BuildGameplayMenu);

}  // namespace
