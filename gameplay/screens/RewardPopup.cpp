/*
 * Shows granted rewards as a grid of cells and, on OK, sends their pictures flying to their
 * targets before closing. BuildTemplate creates the tree, OnOpen places the landing points and
 * pops the panel in, and Init fills the cells and the coin counter. OnOkButtonClick starts
 * FlyCoins and FlyItems, which report back through callbacks, while CloseAfter runs on its own
 * clock. OnClose then runs the caller's callback. _rewardCoin and _oldUserCoin, set in Init, drive
 * the counter, and _rewardCoin also picks the length of the wait, so Init must come before OK.
 */
#include "gameplay/screens/RewardPopup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteLoader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/BoosterBar.h"
#include "gameplay/screens/FlyCurrency.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "gameplay/screens/ViewTweens.h"

namespace {
constexpr float kCellSize = 110;
}  // namespace

void RewardPopup::OnOpen() {
    molvane::BaseUIView::OnOpen();
    ScreenSound::Play(Define::SoundName::SFX_SPIN_REWARD);
    // Cleared on each open, so ReceiveRewardYet must be called after it.
    receiveYet = false;
    // The boosters land where the level screen's buttons stand.
    const std::pair<engine::RectTransform*, int> landings[] = {
        {_posBoosterFreeze.get(), RewardPopupItem::Freeze},
        {_posBoosterStrike.get(), RewardPopupItem::Refresh},
        {_posBoosterTransformation.get(), RewardPopupItem::Transformation},
        {_posBoosterEarthquake.get(), RewardPopupItem::Earthquake}};
    // Only x changes; the height given in BuildTemplate stays. The Strike point takes the slot of
    // Refresh.
    for (const auto& [point, booster] : landings)
        if (point) point->SetAnchoredPosition({BoosterBar::SlotX(booster), point->anchoredPosition().y});
    if (engine::RectTransform* panel = content.get()) {
        panel->SetLocalScale({0.8f, 0.8f, 1});
        ViewTweens::Scale(panel, 1.0f, 0.25f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
}

// The callback is moved out and the member emptied before the call, so it runs once and may set a
// new callback through Init without losing it.
void RewardPopup::OnClose() {
    molvane::BaseUIView::OnClose();
    auto callback = std::move(_onClosePopup);
    _onClosePopup = nullptr;
    if (callback) callback();
}

// Goes through the list overload, which is virtual, so a subclass that overrides that one serves
// both.
void RewardPopup::Init(const RewardPopupItem& rewardData, std::function<void()> callback, bool showChest) {
    Init(std::vector<RewardPopupItem>{rewardData}, std::move(callback), showChest);
}

void RewardPopup::Init(const std::vector<RewardPopupItem>& rewardDatas, std::function<void()> callback,
                       bool showChest) {
    engine::GridLayoutGroup* grid = _rewardIcons.get();
    if (grid) {
        engine::Transform* cells = grid->transform();
        // Cells of an earlier use leave the grid at once, so the new layout sees only the new ones.
        for (int i = cells->childCount() - 1; i >= 0; --i) {
            // Going from the last child down keeps the lower indexes valid while cells are
            // detached; counting up would skip every other cell.
            engine::GameObject* old = cells->GetChild(i)->gameObject();
            old->SetActive(false);
            old->transform()->SetParent(nullptr, false);
            engine::Destroy(old);
        }
    }
    _rewardDatasList = rewardDatas;
    _onClosePopup = std::move(callback);
    _isConfirm = false;
    _rewardCoin = 0;
    for (const RewardPopupItem& reward : _rewardDatasList) {
        MakeCell(reward);
        // One amount is kept, not a sum: of several Currency entries the last counts.
        if (reward.rewardType == RewardPopupItem::Currency) _rewardCoin = reward.amount;
    }
    const int n = static_cast<int>(_rewardDatasList.size()) - 1;
    // Two columns up to six rewards, three from seven on: four rewards give n = 3 and 3 / 3 + 1 =
    // 2, seven give 6 / 3 + 1 = 3. The clamp below lowers a single reward to one column and keeps
    // one for an empty list.
    const int columns = n <= 2 ? 2 : (n > 8 ? 3 : n / 3 + 1);
    if (grid) {
        grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
        grid->SetConstraintCount(std::min(columns, std::max(1, n + 1)));
        engine::LayoutRebuilder::Rebuild(dynamic_cast<engine::RectTransform*>(grid->transform()));
    }
    // The balance is taken to hold the reward already, so the reward is subtracted to get the
    // counter's start: 500 coins with a reward of 100 start at 400. The start never drops below 0.
    _oldUserCoin = std::max(0, ScreenServices::Get().UserCoin() - _rewardCoin);
    ShowCoin(_oldUserCoin);
    if (engine::Image* chest = chestImage.get()) chest->gameObject()->SetActive(showChest);
    if (showChest)
        if (engine::Animator* anim = _popupAnim.get()) anim->SetTrigger("Chest");
}

int RewardPopup::CellCount() const {
    const engine::GridLayoutGroup* grid = _rewardIcons.get();
    if (!grid) return 0;
    return grid->transform()->childCount();
}

engine::GameObject* RewardPopup::MakeCell(const RewardPopupItem& reward) {
    engine::GridLayoutGroup* grid = _rewardIcons.get();
    if (!grid) return nullptr;
    engine::RectTransform* cell =
        ViewBuilder::Rect("RewardCell", grid->transform(), {0.5f, 0.5f}, {kCellSize, kCellSize});
    const float scale = reward.rewardType == RewardPopupItem::Skin ? 1.2f : 2.0f;
    cell->SetLocalScale({scale, scale, 1});
    ViewBuilder::AddImage(cell, "UI/Panels/panel_inner")->SetRaycastTarget(false);
    engine::Image* icon =
        ViewBuilder::Picture("Icon", cell, "", {0.5f, 0.5f}, {kCellSize * 0.74f, kCellSize * 0.74f});
    icon->SetSprite(reward.icon);
    icon->SetPreserveAspect(true);
    // A reward without a picture gets a fully transparent image, not a blank square.
    if (!reward.icon) icon->SetColor({1, 1, 1, 0});
    // Dark ink on the cream cell, large enough to read at a glance.
    engine::Text* amount =
        ViewBuilder::Label("Amount", cell, {1, 0}, {kCellSize, 44}, {-kCellSize * 0.5f + 6, 18}, 38,
                           ViewBuilder::kInk, engine::TextAlign::MiddleRight, false);
    amount->SetAlignment(engine::TextAlign::MiddleRight);
    // An amount of 5 shows as "x5"; 1, 0 and one-off rewards show no text.
    const bool showAmount = reward.amount > 1 && !reward.IsOneOff();
    amount->SetText(showAmount ? "x" + std::to_string(reward.amount) : "");
    return cell->gameObject();
}

void RewardPopup::ShowCoin(int value) {
    _shownCoin = value;
    if (engine::Text* text = _currencyText.get()) text->SetText(std::to_string(value));
}

// Turns on granting at arrival: from here OnAnimationCompleted passes each landed item to AddItem
// with this source. Coins do not take that path, as FlyItems skips them. A caller that has granted
// the items already would grant them twice.
void RewardPopup::ReceiveRewardYet(std::string source) {
    receiveYet = true;
    where = std::move(source);
}

void RewardPopup::OnOkButtonClick() {
    // A second tap during the wait before closing would launch everything again; Init re-arms the
    // button.
    if (_isConfirm) return;
    _isConfirm = true;
    ScreenSound::Play(Define::SoundName::SFX_REWARD);
    ScreenSound::Click();
    countFlyes = 0;
    if (_rewardCoin != 0) {
        FlyCoins();
        ++countFlyes;
    }
    FlyItems();
    if (CollectionTabCheckButtonReddot) CollectionTabCheckButtonReddot();
    if (HomeBottomBarCheckButtonReddot) HomeBottomBarCheckButtonReddot();
    // A fixed wait, 1.5 seconds with coins and 1 second without; it does not ask whether the
    // flights have ended.
    const int ms = _rewardCoin != 0 ? kCloseAfterCoinsMs : kCloseAfterItemsMs;
    StartCoroutine(CloseAfter(engine::Ref<RewardPopup>(this), static_cast<float>(ms) / 1000.0f));
}

void RewardPopup::FlyCoins() {
    molvane::UIManager* manager = molvane::UIManager::I();
    if (!manager) return;
    FlyCurrency* fly = manager->Open<FlyCurrency>(Define::UIName::FLY_CURRENCY);
    if (!fly) return;
    const engine::Sprite* coin = engine::SpriteLoader::Load(RewardPopupItem::COIN_SPRITE);
    const engine::Vector3 target = _currencyIcon ? _currencyIcon->position() : transform()->position();
    // The flight is a view of its own and may outlast this popup, so the callback holds a Ref and
    // checks it.
    engine::Ref<RewardPopup> self(this);
    _coinArrivals = 0;
    fly->Show(FlyCurrencyModel(target, coin, kCoinParticles, {},
                               [self] {
                                   if (!self) return;
                                   ++self->_coinArrivals;
                                   // Multiplying before dividing makes the last step exact: from
                                   // 400 with a reward of 50, the first arrival shows 402 (50 / 20
                                   // cut to 2) and the twentieth 450. The product must fit an int,
                                   // so the reward must stay below about 107 million.
                                   self->ShowCoin(self->_oldUserCoin +
                                                  self->_rewardCoin * self->_coinArrivals / kCoinParticles);
                               },
                               {}),
              true);
}

// The ten booster kinds share four points; Key, for instance, lands with Earthquake. An unknown
// value gives null, and FlyItems then launches nothing for it unless the reward is one-off.
engine::RectTransform* RewardPopup::LandingPoint(int booster) const {
    switch (booster) {
        case RewardPopupItem::Freeze:
        case RewardPopupItem::StarAdder:
            return _posBoosterFreeze.get();
        case RewardPopupItem::Transformation:
        case RewardPopupItem::Reveal:
            return _posBoosterTransformation.get();
        case RewardPopupItem::Earthquake:
        case RewardPopupItem::Key:
            return _posBoosterEarthquake.get();
        case RewardPopupItem::Strike:
        case RewardPopupItem::ExtraTime:
        case RewardPopupItem::Refresh:
        case RewardPopupItem::BoxAdder:
            return _posBoosterStrike.get();
        default:
            return nullptr;
    }
}

void RewardPopup::FlyItems() {
    molvane::UIManager* manager = molvane::UIManager::I();
    for (const RewardPopupItem& reward : _rewardDatasList) {
        if (reward.rewardType == RewardPopupItem::Currency) continue;
        engine::RectTransform* point = LandingPoint(reward.booster);
        if (point) ++countFlyes;
        if (reward.IsOneOff()) {
            // One-off rewards are no boosters, yet their booster field defaults to Freeze, so the
            // point looked up from it is replaced.
            point = _posBoosterTransformation.get();
            ++countFlyes;
        }
        if (!point || !manager) continue;
        FlyCurrency* fly = manager->Open<FlyCurrency>(Define::UIName::FLY_CURRENCY);
        if (!fly) continue;
        if (fly->_itemImage && _rewardIcons) {
            // The item leaves from the middle of the reward grid.
            engine::Vector3 from = _rewardIcons->transform()->position();
            // _startPos is in the space of the flying image's parent, so the grid's world position
            // is converted.
            fly->_startPos = fly->_itemImage->transform()->parent()->InverseTransformPoint(from);
        }
        engine::Ref<RewardPopup> self(this);
        // A copy, because Init may replace _rewardDatasList while the item is still in the air,
        // which would leave a reference dangling.
        RewardPopupItem copy = reward;
        fly->Show(FlyCurrencyModel(point->position(), reward.icon, 1, {},
                                   [self, copy] {
                                       if (self) self->OnAnimationCompleted(copy);
                                   },
                                   {}),
                  false);
    }
}

// Does nothing unless ReceiveRewardYet was called, since callers normally grant the rewards before
// they open the popup.
void RewardPopup::OnAnimationCompleted(const RewardPopupItem& reward) {
    if (receiveYet) ScreenServices::Get().AddItem(reward, where);
}

engine::Routine RewardPopup::CloseAfter(engine::Ref<RewardPopup> self, float seconds) {
    co_await engine::Wait(seconds);
    if (self) self->CloseSelf(false);
}

namespace {

engine::GameObject* BuildRewardPopup(engine::Transform* parent) {
    return RewardPopup::BuildTemplate(
        parent, "RewardPopup", [](engine::GameObject* root) { return root->AddComponent<RewardPopup>(); });
}

}  // namespace

// The view that attach returns must not be null, as the references are stored in it at once. A
// subclass gets the same tree by adding its own view in attach.
engine::GameObject* RewardPopup::BuildTemplate(
    engine::Transform* parent, const std::string& name,
    const std::function<RewardPopup*(engine::GameObject*)>& attach) {
    PopupScaffold scaffold = PopupScaffold::Build(name, parent, {900, 980});
    RewardPopup* view = attach(scaffold.root);
    scaffold.ShowBackdrop();
    view->content = engine::Ref<engine::RectTransform>(scaffold.content);
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_REWARDS");

    // The coins sit on the popup's own panel, under its ribbon: whatever screen or popup lies
    // beneath (the HUD, the win popup, the home bar), no pill of theirs is covered.
    engine::RectTransform* counter =
        ViewBuilder::Rect("CoinCounter", panel, {0.5f, 1}, {300, 104}, {0, -205});
    ViewBuilder::AddImage(counter, "UI/HUD/timer_frame")->SetRaycastTarget(false);
    engine::Image* coin =
        ViewBuilder::Picture("CoinIcon", counter, "Image/Shop/goldIcon", {0, 0.5f}, {108, 108}, {20, 4});
    view->_currencyIcon = engine::Ref<engine::RectTransform>(coin->rectTransform());
    view->_currencyText = engine::Ref<engine::Text>(
        ViewBuilder::Label("CoinText", counter, {0.5f, 0.5f}, {190, 90}, {40, 2}, 56, ViewBuilder::kInk,
                           engine::TextAlign::MiddleCenter, false));

    engine::Image* chest =
        ViewBuilder::Picture("Chest", panel, "UI/Icons/star", {0.5f, 1}, {160, 160}, {-290, -205});
    chest->SetColor({1, 0.85f, 0.3f, 1});
    chest->gameObject()->SetActive(false);
    view->chestImage = engine::Ref<engine::Image>(chest);

    engine::RectTransform* gridRect =
        ViewBuilder::Rect("RewardIcons", panel, {0.5f, 0.5f}, {720, 500}, {0, -30});
    auto* grid = gridRect->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({kCellSize, kCellSize});
    // Leaves room for cells that MakeCell draws at scale 2: centres lie 110 + 126.5 = 236.5 apart,
    // so cells 220 wide keep a gap of 16.5.
    grid->SetSpacing({kCellSize * 1.15f, kCellSize * 1.15f});
    grid->SetChildAlignment(engine::TextAlign::MiddleCenter);
    view->_rewardIcons = engine::Ref<engine::GridLayoutGroup>(grid);

    auto ok = ViewBuilder::Button("OkButton", panel, ViewBuilder::ButtonColor::Green, {0.5f, 0}, {400, 150},
                                  {0, 130}, "STRING_CLAIM");
    view->_btnOk = engine::Ref<engine::Button>(ok.button);
    ok.button->onClick().AddListener([view] { view->OnOkButtonClick(); });

    // The landing points of flying items, where the level's booster buttons are.
    const char* names[] = {"PosFreeze", "PosStrike", "PosTransformation", "PosEarthquake"};
    // Same order as the names: the index pairs each name with its reference and its slot. OnOpen
    // later sets x again.
    engine::Ref<engine::RectTransform>* points[] = {&view->_posBoosterFreeze, &view->_posBoosterStrike,
                                                    &view->_posBoosterTransformation,
                                                    &view->_posBoosterEarthquake};
    for (int i = 0; i < 4; ++i)
        *points[i] = engine::Ref<engine::RectTransform>(
            ViewBuilder::Rect(names[i], scaffold.root->transform(), {0.5f, 0}, {10, 10},
                              {BoosterBar::kFirstX + BoosterBar::kStep * static_cast<float>(i), 170}));

    auto* anim = scaffold.root->AddComponent<engine::Animator>();
    anim->AddState("Idle", 0);
    anim->AddState("Chest", 0.5f, "Idle");
    // Init fires this trigger by name, so the two strings must stay equal.
    anim->AddTrigger("Chest", "Chest");
    view->_popupAnim = engine::Ref<engine::Animator>(anim);
    return scaffold.root;
}

namespace {

const engine::PrefabRegistrar kRewardPopup(std::string("UI/") + Define::UIName::REWARD_POPUP,
                                           BuildRewardPopup);

}  // namespace
