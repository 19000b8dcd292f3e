/*
 * Runs the win popup: it adds the earned stars to the leaderboard, shows the player's climb, fills
 * the win chest and pays the coins, with a sweeping arrow choosing the multiplier for the ad
 * claim. OnOpen drives the sequence and depends on its order, because the old rank must be read
 * before the stars are added. A full chest holds back the claim buttons until its reward popup
 * reports back. Both claim paths meet in Claim, which leads to the reward popup and then the next
 * stage popup. The second half builds the popup's template and registers it.
 */
#include "gameplay/screens/WinSpecialPopup.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteLoader.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/haptics/VibrationManager.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/LevelLabel.h"
#include "gameplay/screens/ChestButton.h"
#include "gameplay/screens/HudTemplates.h"
#include "gameplay/screens/LosePopup.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/StarEffect.h"
#include "gameplay/screens/ViewBuilder.h"
#include "gameplay/screens/ViewTweens.h"

namespace {

// Takes the raw pointer of a game object, which is why callers pass `gachaBar.get()`: a Ref would
// pick the template below, which expects a component and calls gameObject() on it.
void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
// Switches the component's whole game object, so its children and its other components go with it.
// An empty Ref is skipped.
template <class T>
void SetShown(const engine::Ref<T>& c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

// Returns the zero-based place of the first entry marked as the player, or -1 when there is none.
// Callers add 1, so index 0 becomes rank 1 and a missing player becomes rank 0. This relies on the
// data being ordered by rank.
int WinSpecialPopup::PlayerIndex(const std::vector<ScreenServices::LeaderboardEntry>& data) {
    for (size_t i = 0; i < data.size(); ++i)
        if (data[i].isPlayer) return static_cast<int>(i);
    return -1;
}

void WinSpecialPopup::OnOpen() {
    BasePopup::OnOpen();
    // Both lists need their data source before CalculateNewLeaderboardRank, which reloads
    // whichever of them is shown.
    if (engine::RecyclingList* list = scroller.get()) list->SetDataSource(this);
    if (engine::RecyclingList* list = scrollerTop1.get()) list->SetDataSource(this);
    _claimed = false;
    _chestOpenedThisFill = false;
    ScreenServices& services = ScreenServices::Get();
    // Worked out once and kept, so the text, the player's row and the leaderboard use the same
    // amount: 40 points give 40 stars, or 80 with the star adder.
    _starReward = services.CurrentPoint() * (services.IsUsingStarAdder() ? 2 : 1);
    _leaderboardData = services.LeaderboardData();
    // Taken before CalculateNewLeaderboardRank adds the stars. Read any later, it would equal the
    // new rank and there would be no climb to show.
    _oldRank = PlayerIndex(_leaderboardData) + 1;
    SetPopupData();
    CalculateNewLeaderboardRank();
    StartCoroutine(PlayAnimation(engine::Ref<WinSpecialPopup>(this)));
    // Runs after the standings were read again, so the three frames show the order with the new
    // stars counted.
    SetTopPlayerData();
    ScreenSound::Play(Define::SoundName::SFX_WIN);
}

void WinSpecialPopup::SetPopupData() {
    const int p = ScreenServices::Get().WinChestProgress();
    // Progress 3 of 5 gives 0.6. The value is not clamped and can pass 1 when progress exceeds the
    // chest amount, which is why the checks on it use >= 1.
    fillAmount = static_cast<float>(p) / static_cast<float>(_winChestAmount);
    WinLeaderboardItemModel player;
    player.rank = std::to_string(_oldRank);
    // Rank 0 means the player is not in the data; the row then keeps an empty name and zero stars
    // instead of reading index -1.
    if (_oldRank > 0) {
        const ScreenServices::LeaderboardEntry& entry = _leaderboardData[static_cast<size_t>(_oldRank - 1)];
        player.name = entry.name;
        player.level = entry.level;
        // The entry still holds the count from before this win, so the reward is added by hand.
        // Calling this after AddPlayerLeaderboardStars would count it twice.
        player.star = entry.star + _starReward;
    }
    // With a full chest the claim buttons stay hidden and the arrow stands still. The callback of
    // the chest's reward popup calls ShowClaimButton later.
    if (fillAmount >= 1) {
        HideClaimButton();
        StopMoveArrow();
    } else {
        ShowClaimButton();
    }
    PlayAnimationLightDot(p);
    SetText(starRewardText, std::to_string(_starReward));
    SetText(rewardNormalText, std::to_string(kWinCoins));
    // Both rows are filled because the choice between them depends on the new rank, which is not
    // known yet.
    for (WinLeaderboardItemView* row : {playerLeaderboardItemView.get(), playerLeaderboardItemViewTop1.get()})
        if (row) row->SetDataView(0, player);
    SetText(progressText, std::to_string(p) + "/" + std::to_string(_winChestAmount));
    if (engine::Image* bar = fillBarImage.get()) {
        bar->SetFillAmount(0);
        engine::Ref<engine::Image> ref(bar);
        engine::Ref<WinSpecialPopup> self(this);
        // The popup can be opened again while an old fill still runs; two tweens would write the
        // same bar and could each reach the chest call.
        _barTween.Kill(false);
        _barTween = engine::Tweens::Float(0, fillAmount, kBarSeconds, [ref](float v) {
            if (ref) ref->SetFillAmount(v);
        });
        _barTween.SetEase(engine::Ease::Linear).SetTarget(bar->gameObject()).OnComplete([self] {
            // A full bar opens the chest without a press. OnClickChest checks for itself whether
            // the chest was already opened, so this and the chest button can both call it.
            if (self && self->fillAmount >= 1) self->OnClickChest();
        });
    }
    if (ChestButton* chest = chestButton.get()) {
        engine::Ref<WinSpecialPopup> self(this);
        chest->SetDataView(p >= _winChestAmount, [self] {
            if (self) self->OnClickChest();
        });
    }
}

// Sends the dot along the bar to the point that matches the progress, then hides it. The dot and
// both markers must share a parent, since their local positions are used together. With the
// template's markers at x -352 and 192, half progress aims at -80, and progress above the chest
// amount stops at 192.
void WinSpecialPopup::PlayAnimationLightDot(int progress) {
    engine::RectTransform* dot = lightDot.get();
    if (!dot || !startLightDot || !endLightDot) return;
    const float t =
        std::clamp(static_cast<float>(progress) / static_cast<float>(_winChestAmount), 0.0f, 1.0f);
    const engine::Vector3 from = startLightDot->localPosition();
    const engine::Vector3 to = endLightDot->localPosition();
    const engine::Vector3 target{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z};
    _lightDotTween.Kill(false);
    // Goes back to the start stored by the template, because an earlier run leaves the dot at its
    // last target.
    dot->SetLocalPosition(initPosLightDot);
    dot->gameObject()->SetActive(true);
    engine::Ref<engine::RectTransform> ref(dot);
    _lightDotTween = ViewTweens::LocalMove(dot, target, kLightDotSeconds);
    _lightDotTween.SetEase(engine::Ease::Linear).OnComplete([ref] {
        if (ref) ref->gameObject()->SetActive(false);
    });
}

void WinSpecialPopup::CalculateNewLeaderboardRank() {
    ScreenServices& services = ScreenServices::Get();
    // The stars go in first and the data is fetched again after, so `_leaderboardData` and
    // `_newRank` describe the standings with this win included.
    services.AddPlayerLeaderboardStars(_starReward);
    _leaderboardData = services.LeaderboardData();
    _newRank = PlayerIndex(_leaderboardData) + 1;
    // One list and its player row are shown and the other pair is hidden. A missing player has
    // rank 0 and so gets the normal pair.
    const bool top = _newRank == 1;
    SetShown(scroller, !top);
    SetShown(playerLeaderboardItemView, !top);
    SetShown(scrollerTop1, top);
    SetShown(playerLeaderboardItemViewTop1, top);
    // ShownScroller chooses by `_newRank`, so the rank must be set before this call. The reload
    // makes the list show the new order.
    if (engine::RecyclingList* list = ShownScroller()) list->ReloadData();
}

engine::RecyclingList* WinSpecialPopup::ShownScroller() const {
    return _newRank == 1 ? scrollerTop1.get() : scroller.get();
}

WinLeaderboardItemView* WinSpecialPopup::ShownPlayerRow() const {
    return _newRank == 1 ? playerLeaderboardItemViewTop1.get() : playerLeaderboardItemView.get();
}

void WinSpecialPopup::SetTopPlayerData() {
    AvatarFrameView* frames[3] = {avatarTop1.get(), avatarTop2.get(), avatarTop3.get()};
    // With fewer than three entries the remaining frames get an empty name, which also clears a
    // name left from an earlier opening.
    for (size_t i = 0; i < 3; ++i)
        if (frames[i])
            frames[i]->SetDataView({i < _leaderboardData.size() ? _leaderboardData[i].name : "", ""});
}

// The popup comes in as a Ref by value, so the coroutine keeps its own copy across the waits. It
// can be closed and destroyed during any of them, hence the test before each star.
engine::Routine WinSpecialPopup::PlayAnimation(engine::Ref<WinSpecialPopup> self) {
    if (!self) co_return;
    // The list starts at the old place and scrolls to the new one while the rank counts there.
    if (engine::RecyclingList* list = self->ShownScroller()) {
        // Ranks start at 1 and rows at 0, so rank 8 becomes row 7; max keeps rank 0 on row 0. The
        // offset is set at once to the old place and only then tweened to the new one.
        list->SetScrollOffset(list->OffsetShowingRowAtBottom(std::max(self->_oldRank - 1, 0)));
        list->TweenToOffset(list->OffsetShowingRowAtBottom(std::max(self->_newRank - 1, 0)), kClimbSeconds);
    }
    // The count starts from the rank in the row's model, which SetPopupData set to the old one. It
    // waits 1 s and then takes 1 s.
    if (WinLeaderboardItemView* row = self->ShownPlayerRow()) row->AnimateRankText(self->_newRank, 1000);
    for (int i = 0; i < kFlyingStars; ++i) {
        if (!self) co_return;
        self->SpawnStar();
        co_await engine::Wait(0.2f);
    }
}

// Needs ShownPlayerRow to be settled, since the star flies to that row's icon. World positions are
// used because the start icon and the row have different parents.
void WinSpecialPopup::SpawnStar() {
    engine::RectTransform* from = topStarImage.get();
    WinLeaderboardItemView* row = ShownPlayerRow();
    if (!from || !row) return;
    StarEffect* star = HudTemplates::Star(transform());
    if (!star) return;
    star->transform()->SetPosition(from->position());
    // Zero width and height keep the star out of sight until its animation raises the scale.
    star->transform()->SetLocalScale({0, 0, 1});
    star->AnimateVer2(row->GetStarIconPosition());
    // The row's star is punched when the flying one arrives.
    row->AnimateStar(1000);
    ScreenSound::Play(Define::SoundName::SFX_STAR_GET);
}

int WinSpecialPopup::GetNumberOfCells(engine::RecyclingList&) {
    // Counts the service's current data, while GetCellView reads the copy kept in
    // `_leaderboardData`. If the two differ in length, the bounds test there covers the extra
    // rows.
    return static_cast<int>(ScreenServices::Get().LeaderboardData().size());
}

float WinSpecialPopup::GetCellViewSize(engine::RecyclingList&, int) {
    return leaderboardItemHeight;
}

engine::RectTransform* WinSpecialPopup::GetCellView(engine::RecyclingList& list, int dataIndex) {
    // A recycled row is preferred. Only when none is waiting is a new one built inside the list's
    // container and registered under the same kind, so that the list can hand it out again later.
    engine::RectTransform* view = list.DequeueCell(CELL_KIND);
    if (!view && leaderboardItemView) {
        if (WinLeaderboardItemView* built = leaderboardItemView(list.Container())) {
            view = dynamic_cast<engine::RectTransform*>(built->transform());
            list.RegisterCell(view, CELL_KIND);
        }
    }
    auto* row = view ? view->gameObject()->GetComponent<WinLeaderboardItemView>() : nullptr;
    if (!row) return view;
    // Starts from an empty model, so a recycled row keeps nothing from the place it showed before.
    // An index beyond the data still gets its rank, index 4 showing 5, with a blank name.
    WinLeaderboardItemModel model;
    model.rank = std::to_string(dataIndex + 1);
    if (dataIndex >= 0 && static_cast<size_t>(dataIndex) < _leaderboardData.size()) {
        const ScreenServices::LeaderboardEntry& entry = _leaderboardData[static_cast<size_t>(dataIndex)];
        model.name = entry.name;
        model.level = entry.level;
        model.star = entry.star;
    }
    row->SetDataView(dataIndex, std::move(model));
    return view;
}

void WinSpecialPopup::StartMoveArrow() {
    engine::RectTransform* arrow = bonusArrow.get();
    // Set even without an arrow; Update tests the arrow itself before using it.
    _isArrowMoving = true;
    if (!arrow) return;
    _arrowTween.Kill(false);
    // AnchoredX starts from the current position, and Yoyo swings between that and the end.
    // Starting from wherever the arrow last stopped would shorten the sweep and leave some zones
    // out of reach.
    arrow->SetAnchoredPosition({arrowStartX, arrow->anchoredPosition().y});
    _arrowTween = ViewTweens::AnchoredX(arrow, arrowEndX, 1.0f);
    // -1 loops without end, 1 s each way, until StopMoveArrow kills the tween.
    _arrowTween.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

void WinSpecialPopup::StopMoveArrow() {
    _isArrowMoving = false;
    _arrowTween.Kill(false);
}

// Finds the zone under the arrow as the first item whose right edge is not left of it, so
// `bonusItems` must run from left to right. The template's edges are -228, -76, 76, 228 and 380:
// an arrow at 100 passes the first three and lands on 228, multiplier 3.
void WinSpecialPopup::Update() {
    if (!_isArrowMoving || !bonusArrow) return;
    const float x = bonusArrow->anchoredPosition().x;
    for (const BonusItem& item : bonusItems) {
        if (item.maxPosX < x) continue;
        // Compares addresses, not multipliers, so the texts and the vibration change once per zone
        // entered. The stored pointer looks into `bonusItems`, which therefore must not grow or be
        // reordered after the popup is built.
        if (&item != _currentBonusItem) {
            _currentBonusItem = &item;
            SetText(multiplierText, "X" + std::to_string(item.multiplier));
            SetText(rewardAdsText, std::to_string(item.multiplier * kWinCoins));
            if (molvane::VibrationManager* haptics = molvane::VibrationManager::I())
                haptics->Haptic(molvane::VibrationManager::EHapticType::MediumImpact);
        }
        return;
    }
}

// Offers the ad claim at once and the plain claim only after kClaimDelay. Called on opening when
// the chest is not full, otherwise when the chest's reward popup reports back.
void WinSpecialPopup::ShowClaimButton() {
    StartMoveArrow();
    SetShown(gachaBar.get(), true);
    SetShown(claimAdsButton, true);
    SetShown(claimButton, false);
    StartCoroutine(ShowClaimLater(engine::Ref<WinSpecialPopup>(this)));
}

engine::Routine WinSpecialPopup::ShowClaimLater(engine::Ref<WinSpecialPopup> self) {
    co_await engine::Wait(kClaimDelay);
    // The ad button's own active flag tells whether the claim is still on offer. If
    // HideClaimButton ran during the wait, the plain button stays hidden too.
    if (self && self->claimAdsButton && self->claimAdsButton->gameObject()->activeSelf())
        SetShown(self->claimButton, true);
}

void WinSpecialPopup::HideClaimButton() {
    SetShown(gachaBar.get(), false);
    SetShown(claimAdsButton, false);
    SetShown(claimButton, false);
}

void WinSpecialPopup::OnClickChest() {
    // One chest per full chest: a press while the bar fills, then the bar's end, open it once.
    ScreenServices& services = ScreenServices::Get();
    const int progress = services.WinChestProgress();
    // Progress is read again from the service, not taken from `fillAmount`, which stays at its
    // opening value after the chest has been paid out.
    if (_chestOpenedThisFill || progress < _winChestAmount) return;
    _chestOpenedThisFill = true;
    // Stops a fill still in progress, which would otherwise write over the empty bar set below.
    _barTween.Kill(false);
    ScreenSound::Play(Define::SoundName::SFX_CHEST_OPEN);
    const int kind = LosePopup::kGiftBoosters[engine::Random::Range(0, 4)];
    // Subtracts one chest's worth instead of resetting to zero, so a surplus carries over:
    // progress 7 with a chest amount of 5 leaves 2, shown as 2/5.
    services.ModifyWinChestProgress(-_winChestAmount);
    const int left = services.WinChestProgress();
    if (fillBarImage) fillBarImage->SetFillAmount(0);
    SetText(progressText, std::to_string(left) + "/" + std::to_string(_winChestAmount));
    std::vector<RewardPopupItem> rewards;
    // The first reward is a theme piece, given by theme id and piece number, which also form the
    // icon's path. When no piece comes back, 300 coins take its place; the booster is added in
    // both cases.
    if (auto piece = services.UnlockRandomThemePiece()) {
        RewardPopupItem jigsaw;
        jigsaw.rewardType = RewardPopupItem::JigsawPieces;
        jigsaw.booster = -1;
        jigsaw.amount = 1;
        jigsaw.idTheme = piece->first;
        jigsaw.idPieceNumber = piece->second;
        jigsaw.icon = engine::SpriteLoader::Load("Image/JigsawPieces/jigsaw_piece_" + piece->first + "_" +
                                                 std::to_string(piece->second));
        rewards.push_back(jigsaw);
    } else {
        rewards.push_back(RewardPopupItem::OfCoins(300));
    }
    rewards.push_back(RewardPopupItem::OfBooster(kind, 1));
    // Credits the rewards before the popup opens, so the payout does not depend on the popup being
    // available or on how it is closed.
    services.UpdateRewardToUserData(rewards, Define::WhereToLog::WINPOPUP_SPECIAL_CHEST);
    engine::Ref<WinSpecialPopup> self(this);
    if (molvane::UIManager* manager = molvane::UIManager::I())
        if (auto* popup = manager->Open<RewardPopup>(Define::UIName::REWARD_POPUP))
            popup->Init(
                rewards,
                [self] {
                    // Brings back the claim buttons that SetPopupData hid for the full chest, and
                    // starts the arrow.
                    if (self) self->ShowClaimButton();
                },
                false);
    if (ChestButton* chest = chestButton.get())
        chest->SetDataView(left >= _winChestAmount, [self] {
            if (self) self->OnClickChest();
        });
}

void WinSpecialPopup::OnClickClaimAds() {
    if (_claimed || IsClosing()) return;
    ScreenSound::Click();
    // The arrow stops before the multiplier is read, so the picture and the payout agree. The
    // value is captured now and is the one used when the ad's callback comes.
    StopMoveArrow();
    const int multiplier = Multiplier();
    engine::Ref<WinSpecialPopup> self(this);
    ScreenServices::Get().ShowReward(
        [self, multiplier] {
            if (self) self->Claim(multiplier);
        },
        Define::WhereToLog::WIN_CLAIM_ADS);
}

void WinSpecialPopup::OnClickPiggyBankButton() {
    ScreenSound::Click();
    if (molvane::UIManager* manager = molvane::UIManager::I()) manager->Open(Define::UIName::PIGGYBANK_POPUP);
}

void WinSpecialPopup::OnClickClaim() {
    if (_claimed || IsClosing()) return;
    ScreenSound::Click();
    engine::Ref<WinSpecialPopup> self(this);
    // Stages 1 and 2 claim straight away; from stage 3 on an interstitial is shown first and its
    // callback makes the claim.
    if (ScreenServices::Get().Stage() > 2) {
        ScreenServices::Get().ShowInterstitial(
            [self] {
                if (self) self->Claim(1);
            },
            Define::WhereToLog::WIN_CLAIM_NORMAL);
    } else {
        Claim(1);
    }
}

void WinSpecialPopup::Claim(int multiplier) {
    // The win pays once, whichever claim answers first and however often.
    if (_claimed) return;
    // Set before ClaimReward is called, so a second claim is turned away even while the first
    // still waits for its answer. OnOpen clears it for the next win.
    _claimed = true;
    engine::Ref<WinSpecialPopup> self(this);
    ScreenServices::Get().ClaimReward(multiplier, [self](int addedCoin) {
        if (self) self->OnClaimRewardCallback(addedCoin);
    });
}

void WinSpecialPopup::OnClaimRewardCallback(int addedCoin) {
    // This popup closes first, then the reward popup opens, and that one's callback opens the next
    // stage popup.
    CloseSelf(false);
    molvane::UIManager* manager = molvane::UIManager::I();
    if (!manager) return;
    const RewardPopupItem coins = RewardPopupItem::OfCoins(addedCoin);
    if (auto* popup = manager->Open<RewardPopup>(Define::UIName::REWARD_POPUP))
        popup->Init(
            coins,
            [] {
                // Captures nothing from this popup, which is already closing, and asks for the
                // manager again when the callback runs.
                if (molvane::UIManager* m = molvane::UIManager::I())
                    m->Open(Define::UIName::NEXT_STAGE_POPUP);
            },
            false);
}

void WinSpecialPopup::OnClose() {
    BasePopup::OnClose();
    // The arrow's tween loops without end, so it has to be killed here; clearing the flag also
    // stops the work in Update.
    StopMoveArrow();
}

namespace {

// Makes one text column of a row: `w` wide, 80 high, centred `x` from the middle of its parent,
// without a shadow.
engine::Text* RowText(engine::Transform* parent, const char* name, float x, float w, float size,
                      engine::TextAlign a) {
    engine::Text* text =
        ViewBuilder::Label(name, parent, {0.5f, 0.5f}, {w, 80}, {x, 0}, size, ViewBuilder::kInk, a, false);
    // Names can contain characters that look like markup; with rich text off they are shown as
    // typed.
    text->SetRichText(false);
    return text;
}

constexpr float kRowWidth = 780;
constexpr float kRowHeight = 100;

// A leaderboard row: rank, name, stage and stars, on the panel of `sprite`.
WinLeaderboardItemView* BuildRow(engine::Transform* parent, const char* name, const std::string& sprite) {
    // Anchor and pivot are both at the top centre, so the row hangs down from its position and a y
    // offset moves its top edge.
    engine::RectTransform* rect =
        ViewBuilder::Rect(name, parent, {0.5f, 1}, {kRowWidth, kRowHeight}, {0, 0}, {0.5f, 1});
    ViewBuilder::AddImage(ViewBuilder::Rect("Board", rect, {0.5f, 0.5f}, {kRowWidth - 16, kRowHeight - 12}),
                          sprite);
    auto* row = rect->gameObject()->AddComponent<WinLeaderboardItemView>();
    row->rectTransform = engine::Ref<engine::RectTransform>(rect);
    // The columns are placed by their centres inside the 780 wide row, which reaches from -390 to
    // 390. Rank covers -375 to -265, the name -250 to 90, and the stars end at 385, so widening
    // one column means moving its neighbours.
    row->rankText =
        engine::Ref<engine::Text>(RowText(rect, "Rank", -320, 110, 46, engine::TextAlign::MiddleCenter));
    row->nameText =
        engine::Ref<engine::Text>(RowText(rect, "Name", -80, 340, 40, engine::TextAlign::MiddleLeft));
    LevelLabel::Show(ViewBuilder::Label("LevelCaption", rect, {0.5f, 0.5f}, {60, 60}, {130, 0}, 28,
                                        ViewBuilder::kInk, engine::TextAlign::MiddleRight, false),
                     LevelLabel::Caption());
    row->levelText =
        engine::Ref<engine::Text>(RowText(rect, "Level", 195, 80, 38, engine::TextAlign::MiddleLeft));
    engine::Image* star =
        ViewBuilder::Picture("Star", rect, "UI/Icons/star", {0.5f, 0.5f}, {60, 60}, {265, 0});
    row->starImage = engine::Ref<engine::RectTransform>(star->rectTransform());
    row->starText =
        engine::Ref<engine::Text>(RowText(rect, "Stars", 340, 90, 40, engine::TextAlign::MiddleLeft));
    return row;
}

// One of the two lists and the player's row over its lower part.
engine::RecyclingList* BuildClimb(engine::RectTransform* board, const char* name, const char* rowName,
                                  engine::Ref<WinLeaderboardItemView>& playerRow) {
    // The 200 high viewport holds two rows of 100. The player's row starts at 210, leaving a gap
    // of 10, and its height of 110 ends it at 320, the full height of the board.
    engine::RecyclingList* list =
        ViewBuilder::ScrollList(name, board, {kRowWidth, 200}, {0, 0}, {0.87f, 0.8f, 0.68f, 1});
    WinLeaderboardItemView* row = BuildRow(board, rowName, "UI/Panels/panel");
    row->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -210});
    // Makes the row 20 wider and 10 higher than the list's rows so that it stands out. Only the
    // outer rect grows; the inner board keeps its size.
    row->rectTransform->SetSizeDelta({kRowWidth + 20, kRowHeight + 10});
    playerRow = engine::Ref<WinLeaderboardItemView>(row);
    return list;
}

// `place` becomes part of both the object's name and the medal sprite's path, so it must be a
// number that has medal art. The template uses 1 to 3.
AvatarFrameView* BuildFrame(engine::RectTransform* panel, int place, float x, float y) {
    engine::RectTransform* frame =
        ViewBuilder::Rect("AvatarTop" + std::to_string(place), panel, {0.5f, 1}, {280, 130}, {x, y});
    auto* view = frame->gameObject()->AddComponent<AvatarFrameView>();
    ViewBuilder::Picture("Medal", frame, "UI/DuckRace/medal_" + std::to_string(place), {0.5f, 1}, {56, 70},
                         {0, -40});
    view->nameText =
        engine::Ref<engine::Text>(RowText(frame, "Name", 0, 280, 32, engine::TextAlign::MiddleCenter));
    // Lowers the name by 40 from the frame's centre, clear of the medal at the top.
    view->nameText->rectTransform()->SetAnchoredPosition({0, -40});
    return view;
}

// Builds the object tree and connects it to the popup's fields. Upper parts are anchored to the
// panel's top with negative y, the chest bar and bonus bar to its centre, and the claim buttons to
// its bottom with positive y, so changing the panel's height moves these three groups apart or
// together.
engine::GameObject* BuildWinSpecialPopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("WinSpecialPopup", parent, {960, 1500});
    auto* view = scaffold.Attach<WinSpecialPopup>();
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_LEVEL_COMPLETE", 820);

    // Stars earned.
    engine::Image* topStar =
        ViewBuilder::Picture("TopStar", panel, "UI/Icons/star", {0.5f, 1}, {150, 150}, {-60, -200});
    view->topStarImage = engine::Ref<engine::RectTransform>(topStar->rectTransform());
    view->starRewardText = engine::Ref<engine::Text>(
        ViewBuilder::Label("StarReward", panel, {0.5f, 1}, {200, 110}, {80, -200}, 86, ViewBuilder::kGold));

    // The piggy bank, opened from here.
    engine::Image* piggy = ViewBuilder::Picture("PiggyBankButton", panel, "Image/Shop/icon_piggybank", {0, 1},
                                                {140, 122}, {130, -170});
    auto* piggyButton = piggy->gameObject()->AddComponent<engine::Button>();
    // A picture has to take raycasts to receive presses once it serves as a button.
    piggy->SetRaycastTarget(true);
    piggyButton->SetTargetGraphic(piggy);
    view->piggyBankButton = engine::Ref<engine::Button>(piggyButton);
    piggyButton->onClick().AddListener([view] { view->OnClickPiggyBankButton(); });

    // The first three, and the climb: the top-one list is shown when the player ends first.
    view->avatarTop1 = engine::Ref<AvatarFrameView>(BuildFrame(panel, 1, 0, -345));
    view->avatarTop2 = engine::Ref<AvatarFrameView>(BuildFrame(panel, 2, -280, -355));
    view->avatarTop3 = engine::Ref<AvatarFrameView>(BuildFrame(panel, 3, 280, -355));
    engine::RectTransform* board =
        ViewBuilder::Rect("Leaderboard", panel, {0.5f, 1}, {820, 320}, {0, -420}, {0.5f, 1});
    // Both climbs are built at the same spot on the board; CalculateNewLeaderboardRank later shows
    // one pair and hides the other.
    view->scroller = engine::Ref<engine::RecyclingList>(
        BuildClimb(board, "Scroller", "PlayerLeaderboardItemView", view->playerLeaderboardItemView));
    view->scrollerTop1 = engine::Ref<engine::RecyclingList>(BuildClimb(
        board, "ScrollerTop1", "PlayerLeaderboardItemViewTop1", view->playerLeaderboardItemViewTop1));
    // GetCellView calls this when the list has no recycled row to offer, so rows are built on
    // demand.
    view->leaderboardItemView = [](engine::Transform* content) {
        return BuildRow(content, "WinLeaderboardItemView", "UI/Panels/panel_inner");
    };
    view->leaderboardItemHeight = kRowHeight;

    // The win chest.
    ViewBuilder::Picture("BarBack", panel, "UI/HUD/bar_back", {0.5f, 0.5f}, {560, 56}, {-80, -60});
    engine::Image* fill =
        ViewBuilder::Picture("BarFill", panel, "UI/HUD/bar_fill", {0.5f, 0.5f}, {544, 42}, {-80, -60});
    // Filled and horizontal, so SetFillAmount reveals the bar along its width instead of resizing
    // it.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethodType::Horizontal);
    view->fillBarImage = engine::Ref<engine::Image>(fill);
    view->progressText = engine::Ref<engine::Text>(
        ViewBuilder::Label("Progress", panel, {0.5f, 0.5f}, {200, 60}, {-80, -60}, 40));
    // The light dot runs from the bar's left end towards its filled part.
    view->startLightDot = engine::Ref<engine::RectTransform>(
        ViewBuilder::Rect("StartLightDot", panel, {0.5f, 0.5f}, {10, 10}, {-352, -60}));
    view->endLightDot = engine::Ref<engine::RectTransform>(
        ViewBuilder::Rect("EndLightDot", panel, {0.5f, 0.5f}, {10, 10}, {192, -60}));
    engine::Image* dot = ViewBuilder::Picture("LightDot", panel, "", {0.5f, 0.5f}, {36, 36}, {-352, -60});
    dot->SetColor({1, 0.97f, 0.7f, 0.9f});
    view->lightDot = engine::Ref<engine::RectTransform>(dot->rectTransform());
    // Read after the dot has been placed, since PlayAnimationLightDot returns it here before each
    // run. The dot stays hidden until then.
    view->initPosLightDot = dot->rectTransform()->localPosition();
    dot->gameObject()->SetActive(false);
    ChestButton* chest = ChestButton::Build(panel, 190);
    chest->GetComponent<engine::RectTransform>()->SetAnchoredPosition({300, -50});
    view->chestButton = engine::Ref<ChestButton>(chest);

    // The bonus bar: five zones and the sweeping arrow.
    engine::RectTransform* gacha = ViewBuilder::Rect("GachaBar", panel, {0.5f, 0.5f}, {760, 110}, {0, -250});
    view->gachaBar = engine::Ref<engine::GameObject>(gacha->gameObject());
    const int multipliers[] = {2, 3, 5, 3, 2};
    const engine::Color zoneColors[] = {{0.45f, 0.75f, 1, 1},
                                        {0.5f, 0.85f, 0.4f, 1},
                                        {1, 0.75f, 0.25f, 1},
                                        {0.5f, 0.85f, 0.4f, 1},
                                        {0.45f, 0.75f, 1, 1}};
    for (int i = 0; i < 5; ++i) {
        // Centres lie 152 apart, from -304 to 304; zones 148 wide leave gaps of 4.
        const float x = -304.0f + 152.0f * static_cast<float>(i);
        engine::Image* zone = ViewBuilder::Picture("Zone" + std::to_string(i), gacha, "UI/Panels/panel_inner",
                                                   {0.5f, 0.5f}, {148, 90}, {x, 0});
        zone->SetColor(zoneColors[i]);
        ViewBuilder::Label("X", zone->transform(), {0.5f, 0.5f}, {140, 80}, {0, 2}, 46)
            ->SetText("x" + std::to_string(multipliers[i]));
        // Adds half the spacing to get the right edge: -304 + 76 = -228. Pushing from left to
        // right gives the rising order that Update searches by.
        view->bonusItems.push_back({multipliers[i], x + 76});
    }
    engine::Image* arrow = ViewBuilder::Picture("Arrow", gacha, "", {0.5f, 0.5f}, {16, 130}, {-300, 0});
    arrow->SetColor({0.85f, 0.15f, 0.15f, 1});
    view->bonusArrow = engine::Ref<engine::RectTransform>(arrow->rectTransform());
    // In the same coordinates as the zone edges. The sweep from -300 to 300 stays below the last
    // edge, 380, so Update finds a zone at every position.
    view->arrowStartX = -300;
    view->arrowEndX = 300;

    auto ads = ViewBuilder::Button("ClaimAdsButton", panel, ViewBuilder::ButtonColor::Green, {0.5f, 0},
                                   {480, 170}, {0, 300}, "", 60);
    ViewBuilder::Picture("AdIcon", ads.rect, "Grids/Ads/marker", {0, 0.5f}, {96, 78}, {66, 8});
    ViewBuilder::Picture("Coin", ads.rect, "Image/Shop/goldIcon", {0.5f, 0.5f}, {80, 80}, {-10, 6});
    ads.label->rectTransform()->SetAnchoredPosition({110, 6});
    ads.label->rectTransform()->SetSizeDelta({200, 120});
    // The button's own label carries the amount; Update rewrites it whenever the arrow enters
    // another zone.
    view->rewardAdsText = engine::Ref<engine::Text>(ads.label);
    view->multiplierText = engine::Ref<engine::Text>(
        ViewBuilder::Label("Multiplier", gacha, {0.5f, 1}, {200, 70}, {0, 40}, 54, ViewBuilder::kGold));
    view->claimAdsButton = engine::Ref<engine::Button>(ads.button);
    ads.button->onClick().AddListener([view] { view->OnClickClaimAds(); });
    auto plain = ViewBuilder::Button("ClaimButton", panel, ViewBuilder::ButtonColor::Blue, {0.5f, 0},
                                     {320, 120}, {0, 120}, "", 50);
    ViewBuilder::Picture("Coin", plain.rect, "Image/Shop/goldIcon", {0.5f, 0.5f}, {64, 64}, {-60, 6});
    plain.label->rectTransform()->SetAnchoredPosition({40, 6});
    // SetPopupData fills this with the plain win amount, which the arrow does not change.
    view->rewardNormalText = engine::Ref<engine::Text>(plain.label);
    view->claimButton = engine::Ref<engine::Button>(plain.button);
    plain.button->onClick().AddListener([view] { view->OnClickClaim(); });
    return scaffold.root;
}

// Constructing this object during static initialization hands the path and the builder to the
// registrar; nothing here calls BuildWinSpecialPopup directly. The path is built from the same
// name constant that identifies the popup.
const engine::PrefabRegistrar kWinSpecial(std::string("UI/") + Define::UIName::WIN_SPECIAL_POPUP,
                                          BuildWinSpecialPopup);

}  // namespace
