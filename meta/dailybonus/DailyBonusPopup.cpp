/*
 * Shows the bonus cycle as a grid of day cells plus one fixed large cell, and passes the player's
 * claim on to DailyBonusManager. The popup keeps no progress of its own: RefreshUI and BuildCells
 * read the manager's count and claimable state each time they run. On opening, the new-day check
 * comes first, then old cells are cleared and new ones built. The builder at the end creates the
 * view tree and fills the references that these methods use, and a registrar ties it to the
 * popup's name.
 */
#include "meta/dailybonus/DailyBonusPopup.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/profile/UserData.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/dailybonus/DailyBonusItem.h"
#include "meta/dailybonus/DailyBonusManager.h"

DailyBonusPopup* DailyBonusPopup::Open(std::function<void()> callback) {
    molvane::UIManager* ui = molvane::UIManager::I();
    auto* popup = ui ? ui->Open<DailyBonusPopup>(Define::UIName::DAILY_BONUS_POPUP) : nullptr;
    if (popup) popup->Init(std::move(callback));
    return popup;
}

void DailyBonusPopup::OnOpen() {
    BasePopup::OnOpen();
    if (UserData* user = UserData::I()) user->CheckNewDay();
    // Both new-day checks come before anything is drawn. On the day after a full cycle the count
    // is still 7 until this call; without it the cells would all be ticked, no day would be
    // highlighted and Claim would find its index out of range.
    if (DailyBonusManager* bonus = DailyBonusManager::I()) bonus->CheckNewDay();
    DailyBonusItem::ClearChildren(_cellContainer.get());
    RefreshUI();
    BuildCells();
}

void DailyBonusPopup::OnClose() {
    RunCallBack();
    BasePopup::OnClose();
}

void DailyBonusPopup::RunCallBack() const {
    // Open's default is an empty callback, and calling an empty std::function throws, hence the
    // test.
    if (_callBack) _callBack();
}

void DailyBonusPopup::RefreshUI() {
    const DailyBonusManager* bonus = DailyBonusManager::I();
    // An empty table also hides the button, because Claim would have no day to pay even though
    // IsClaimable looks only at the day number.
    if (engine::Button* claim = _btnClaimAds.get())
        claim->gameObject()->SetActive(bonus && !bonus->Configs().empty() && bonus->IsClaimable());
    if (engine::GameObject* icon = _goIconAds.get()) icon->SetActive(false);
}

void DailyBonusPopup::Update() {
    // Checked on every update, so RefreshUI only has to switch the real button and the grey marker
    // follows by itself.
    DailyBonusItem::ShowWhenHidden(_btnClaimAds.get(), _btnClaimAdsDeactive.get());
}

// Makes one cell per table entry, numbered from 0. With a count of 2 and a claim open, entries 0
// and 1 are ticked, entry 2 gets the highlighted look and entries 3 to 5 the plain one. Once that
// claim is recorded the count is 3 but nothing is claimable, so no cell is highlighted until the
// next day.
void DailyBonusPopup::BuildCells() {
    const DailyBonusManager* bonus = DailyBonusManager::I();
    if (!bonus) return;
    const int32_t claimCount = bonus->ClaimCount();
    const bool claimable = bonus->IsClaimable();
    const size_t days = bonus->Configs().size();
    // Looks up _callBack when it runs instead of copying it now, so a callback given to Init after
    // the cells were built is still the one called.
    const std::function<void()> callback = [this] { RunCallBack(); };
    for (size_t i = 0; i < days; ++i) {
        const DailyBonusData data = bonus->GetBonusData(i);
        DailyBonusItem* cell = nullptr;
        // The last entry, index 6, reuses the cell placed by the builder instead of creating one.
        // It has no highlighted look, and its tick needs the full count of 7.
        if (i == DailyBonusConfigSO::DAY_COUNT - 1) {
            cell = _bigDailyBonus.get();
            if (cell) cell->SetClaimed(claimCount == static_cast<int32_t>(DailyBonusConfigSO::DAY_COUNT));
        } else {
            const bool special = data.comboSprite != nullptr;
            const bool today = static_cast<int32_t>(i) == claimCount && claimable;
            const char* look = today ? (special ? _specialActive : _normalActive)
                                     : (special ? _specialInactive : _normalInactive);
            engine::GameObject* made =
                look && _cellContainer ? engine::Resources::Instantiate(look, _cellContainer.get()) : nullptr;
            cell = made ? made->GetComponent<DailyBonusItem>() : nullptr;
            if (cell) cell->SetClaimed(static_cast<int32_t>(i) < claimCount);
        }
        // A missing template, container or component costs only that one cell; the remaining days
        // are still built.
        if (!cell) continue;
        cell->Init(data, callback);
        cell->SetClaimEnable(false);
    }
    // Done once after the loop, so the grid is laid out with all its new cells in place.
    if (auto* grid = dynamic_cast<engine::RectTransform*>(_cellContainer.get()))
        engine::LayoutRebuilder::Rebuild(grid);
}

void DailyBonusPopup::OnClickClaim() {
    if (IsClosing()) return;
    ScreenSound::Click();
    DailyBonusManager* bonus = DailyBonusManager::I();
    if (!bonus || !bonus->IsClaimable()) return;
    bonus->Claim(2);
    // The claim has just made IsClaimable false, so this hides the claim button. The cells are not
    // rebuilt, as the popup closes right after.
    RefreshUI();
    RunCallBack();
    CloseSelf(false);
}

void DailyBonusPopup::OnClickClose() {
    if (IsClosing()) return;
    ScreenSound::Click();
    CloseSelf(false);
}

namespace {

engine::GameObject* BuildDailyBonusPopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("DailyBonusPopup", parent, {960, 1500});
    auto* view = scaffold.Attach<DailyBonusPopup>();
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_DAILY_BONUS", 760);
    engine::Button* close = ViewBuilder::CloseButton(panel);
    view->_btnClose = engine::Ref<engine::Button>(close);
    close->onClick().AddListener([view] { view->OnClickClose(); });
    ViewBuilder::Localize(ViewBuilder::Label("Info", panel, {0.5f, 1}, {840, 70}, {0, -150}, 34,
                                             ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false),
                          "STRING_DAILY_BONUS_INFO");

    engine::RectTransform* cells = ViewBuilder::Rect("Cells", panel, {0.5f, 1}, {850, 620}, {0, -500});
    auto* grid = cells->gameObject()->AddComponent<engine::GridLayoutGroup>();
    // Three columns of 270 with two gaps of 20 fill the container's width of 850, and two rows of
    // 300 with one gap fill its height of 620. Changing a cell size, the spacing or the column
    // count means changing the container too.
    grid->SetCellSize({270, 300});
    grid->SetSpacing({20, 20});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    grid->SetChildAlignment(engine::TextAlign::UpperCenter);
    view->_cellContainer = engine::Ref<engine::Transform>(cells);
    view->_normalInactive = DailyBonusItem::NORMAL_INACTIVE;
    view->_normalActive = DailyBonusItem::NORMAL_ACTIVE;
    view->_specialInactive = DailyBonusItem::SPECIAL_INACTIVE;
    view->_specialActive = DailyBonusItem::SPECIAL_ACTIVE;

    engine::RectTransform* dayHolder = ViewBuilder::Rect("Day7", panel, {0.5f, 0}, {850, 300}, {0, 420});
    engine::GameObject* big = DailyBonusItem::BuildBigCell(dayHolder);
    view->_bigDailyBonus = engine::Ref<DailyBonusItem>(big->GetComponent<DailyBonusItem>());

    auto claim = ViewBuilder::Button("ClaimButton", panel, ViewBuilder::ButtonColor::Green, {0.5f, 0},
                                     {460, 160}, {0, 140}, "STRING_CLAIM", 58);
    view->_btnClaimAds = engine::Ref<engine::Button>(claim.button);
    claim.button->onClick().AddListener([view] { view->OnClickClaim(); });
    engine::RectTransform* adIcon = ViewBuilder::Rect("IconAds", claim.rect, {0, 0.5f}, {60, 60}, {50, 0});
    adIcon->gameObject()->SetActive(false);
    view->_goIconAds = engine::Ref<engine::GameObject>(adIcon->gameObject());
    // Has the same anchor, size and offset as the claim button, so it appears in exactly that
    // place when Update shows it. It is not interactable and starts hidden.
    auto done = ViewBuilder::Button("ClaimDeactive", panel, ViewBuilder::ButtonColor::Grey, {0.5f, 0},
                                    {460, 160}, {0, 140}, "STRING_CLAIM", 58);
    done.button->SetInteractable(false);
    done.rect->gameObject()->SetActive(false);
    view->_btnClaimAdsDeactive = engine::Ref<engine::GameObject>(done.rect->gameObject());
    return scaffold.root;
}

// Constructed during static initialisation, so no explicit call is needed to hand over the
// builder. The name comes from the same constant that Open passes to the view manager.
const engine::PrefabRegistrar kDailyBonus(std::string("UI/") + Define::UIName::DAILY_BONUS_POPUP,
                                          BuildDailyBonusPopup);

}  // namespace
