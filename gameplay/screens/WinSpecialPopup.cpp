#include "gameplay/screens/WinSpecialPopup.h"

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

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
template <class T>
void SetShown(const engine::Ref<T>& c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

int WinSpecialPopup::PlayerIndex(const std::vector<ScreenServices::LeaderboardEntry>& data) {
    for (size_t i = 0; i < data.size(); ++i)
        if (data[i].isPlayer) return static_cast<int>(i);
    return -1;
}

void WinSpecialPopup::OnOpen() {
    BasePopup::OnOpen();
    _claimed = false;
    _chestOpenedThisFill = false;
    ScreenServices& services = ScreenServices::Get();
    _starReward = services.CurrentPoint() * (services.IsUsingStarAdder() ? 2 : 1);
    const auto data = services.LeaderboardData();
    const int index = PlayerIndex(data);
    _oldRank = index + 1;
    _playerStars = index >= 0 ? data[static_cast<size_t>(index)].star : 0;
    if (index >= 0) SetText(playerNameText, data[static_cast<size_t>(index)].name);
    SetPopupData();
    CalculateNewLeaderboardRank();
    StartCoroutine(PlayAnimation(engine::Ref<WinSpecialPopup>(this)));
    SetTopPlayerData(services.LeaderboardData());
    ScreenSound::Play(Define::SoundName::SFX_WIN);
}

void WinSpecialPopup::SetPopupData() {
    const int p = ScreenServices::Get().WinChestProgress();
    fillAmount = static_cast<float>(p) / static_cast<float>(_winChestAmount);
    SetText(playerRankText, std::to_string(_oldRank));
    SetText(playerStarText, std::to_string(_playerStars + _starReward));
    if (fillAmount >= 1) {
        HideClaimButton();
        StopMoveArrow();
    } else {
        ShowClaimButton();
    }
    SetText(starRewardText, std::to_string(_starReward));
    SetText(rewardNormalText, std::to_string(kWinCoins));
    SetText(progressText, std::to_string(p) + "/" + std::to_string(_winChestAmount));
    if (engine::Image* bar = fillBarImage.get()) {
        bar->SetFillAmount(0);
        engine::Ref<engine::Image> ref(bar);
        engine::Ref<WinSpecialPopup> self(this);
        _barTween.Kill(false);
        _barTween = engine::Tweens::Float(0, fillAmount, kBarSeconds, [ref](float v) {
            if (ref) ref->SetFillAmount(v);
        });
        _barTween.SetEase(engine::Ease::Linear).SetTarget(bar->gameObject()).OnComplete([self] {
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

void WinSpecialPopup::CalculateNewLeaderboardRank() {
    ScreenServices& services = ScreenServices::Get();
    services.AddPlayerLeaderboardStars(_starReward);
    _newRank = PlayerIndex(services.LeaderboardData()) + 1;
}

void WinSpecialPopup::SetTopPlayerData(const std::vector<ScreenServices::LeaderboardEntry>& data) {
    for (size_t i = 0; i < topNames.size(); ++i)
        SetText(topNames[i], i < data.size() ? data[i].name : std::string());
}

engine::Routine WinSpecialPopup::PlayAnimation(engine::Ref<WinSpecialPopup> self) {
    if (!self) co_return;
    // The rank counts from the old to the new one while the stars fly in.
    engine::Ref<engine::Text> rank = self->playerRankText;
    self->_rankTween.Kill(false);
    self->_rankTween = engine::Tweens::Counter(self->_oldRank, self->_newRank, 1.0f, [rank](int v) {
        if (rank) rank->SetText(std::to_string(v));
    });
    self->_rankTween.SetDelay(1.0f);
    for (int i = 0; i < kFlyingStars; ++i) {
        if (!self) co_return;
        self->SpawnStar();
        co_await engine::Wait(0.2f);
    }
}

void WinSpecialPopup::SpawnStar() {
    engine::RectTransform* from = topStarImage.get();
    engine::RectTransform* to = playerStarImage.get();
    if (!from || !to) return;
    StarEffect* star = HudTemplates::Star(transform());
    if (!star) return;
    star->transform()->SetPosition(from->position());
    star->transform()->SetLocalScale({0, 0, 1});
    star->AnimateVer2(to->position());
    // The row's star is punched when the flying one arrives.
    engine::Ref<engine::RectTransform> icon(to);
    engine::Tweens::Float(0, 1, 1.0f, [](float) {}).SetTarget(this).OnComplete([icon] {
        if (!icon) return;
        icon->SetLocalScale({1, 1, 1});
        engine::Ref<engine::RectTransform> ref = icon;
        engine::Tweens::Punch(
            [ref] {
                return ref ? ref->localScale() : engine::Vector3{1, 1, 1};
            },
            [ref](engine::Vector3 v) {
                if (ref) ref->SetLocalScale(v);
            },
            {0.75f, 0.75f, 0}, 0.1f)
            .SetTarget(icon->gameObject());
        ScreenSound::Play(Define::SoundName::SFX_STAR_GET);
    });
}

void WinSpecialPopup::StartMoveArrow() {
    engine::RectTransform* arrow = bonusArrow.get();
    _isArrowMoving = true;
    if (!arrow) return;
    _arrowTween.Kill(false);
    arrow->SetAnchoredPosition({arrowStartX, arrow->anchoredPosition().y});
    _arrowTween = ViewTweens::AnchoredX(arrow, arrowEndX, 1.0f);
    _arrowTween.SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

void WinSpecialPopup::StopMoveArrow() {
    _isArrowMoving = false;
    _arrowTween.Kill(false);
}

void WinSpecialPopup::Update() {
    if (!_isArrowMoving || !bonusArrow) return;
    const float x = bonusArrow->anchoredPosition().x;
    for (const BonusItem& item : bonusItems) {
        if (item.maxPosX < x) continue;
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

void WinSpecialPopup::ShowClaimButton() {
    StartMoveArrow();
    SetShown(gachaBar.get(), true);
    SetShown(claimAdsButton, true);
    SetShown(claimButton, false);
    StartCoroutine(ShowClaimLater(engine::Ref<WinSpecialPopup>(this)));
}

engine::Routine WinSpecialPopup::ShowClaimLater(engine::Ref<WinSpecialPopup> self) {
    co_await engine::Wait(kClaimDelay);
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
    if (_chestOpenedThisFill || progress < _winChestAmount) return;
    _chestOpenedThisFill = true;
    _barTween.Kill(false);
    ScreenSound::Play(Define::SoundName::SFX_CHEST_OPEN);
    const int kind = LosePopup::kGiftBoosters[engine::Random::Range(0, 4)];
    services.ModifyWinChestProgress(-_winChestAmount);
    const int left = services.WinChestProgress();
    if (fillBarImage) fillBarImage->SetFillAmount(0);
    SetText(progressText, std::to_string(left) + "/" + std::to_string(_winChestAmount));
    std::vector<RewardPopupItem> rewards;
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
    services.UpdateRewardToUserData(rewards, Define::WhereToLog::WINPOPUP_SPECIAL_CHEST);
    engine::Ref<WinSpecialPopup> self(this);
    if (molvane::UIManager* manager = molvane::UIManager::I())
        if (auto* popup = manager->Open<RewardPopup>(Define::UIName::REWARD_POPUP))
            popup->Init(
                rewards,
                [self] {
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
    _claimed = true;
    engine::Ref<WinSpecialPopup> self(this);
    ScreenServices::Get().ClaimReward(multiplier, [self](int addedCoin) {
        if (self) self->OnClaimRewardCallback(addedCoin);
    });
}

void WinSpecialPopup::OnClaimRewardCallback(int addedCoin) {
    CloseSelf(false);
    molvane::UIManager* manager = molvane::UIManager::I();
    if (!manager) return;
    const RewardPopupItem coins = RewardPopupItem::OfCoins(addedCoin);
    if (auto* popup = manager->Open<RewardPopup>(Define::UIName::REWARD_POPUP))
        popup->Init(
            coins,
            [] {
                if (molvane::UIManager* m = molvane::UIManager::I())
                    m->Open(Define::UIName::NEXT_STAGE_POPUP);
            },
            false);
}

void WinSpecialPopup::OnClose() {
    BasePopup::OnClose();
    StopMoveArrow();
}

namespace {

engine::Text* RowText(engine::Transform* parent, const char* name, float x, float w, float size,
                      engine::TextAlign a) {
    return ViewBuilder::Label(name, parent, {0.5f, 0.5f}, {w, 80}, {x, 0}, size, ViewBuilder::kInk, a, false);
}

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
    piggy->SetRaycastTarget(true);
    piggyButton->SetTargetGraphic(piggy);
    view->piggyBankButton = engine::Ref<engine::Button>(piggyButton);
    piggyButton->onClick().AddListener([view] { view->OnClickPiggyBankButton(); });

    // The top three and the player's row.
    engine::RectTransform* board =
        ViewBuilder::Panel("Leaderboard", panel, {820, 420}, {0, 290}, "UI/Panels/panel_inner");
    for (int i = 0; i < 3; ++i) {
        engine::RectTransform* row =
            ViewBuilder::Rect("Top" + std::to_string(i + 1), board, {0.5f, 1}, {760, 80},
                              {0, -60.0f - 80.0f * static_cast<float>(i)});
        RowText(row, "Rank", -330, 80, 44, engine::TextAlign::MiddleCenter)->SetText(std::to_string(i + 1));
        view->topNames.emplace_back(RowText(row, "Name", 40, 560, 44, engine::TextAlign::MiddleLeft));
    }
    engine::RectTransform* me =
        ViewBuilder::Panel("PlayerRow", board, {800, 110}, {0, -140}, "UI/Panels/panel");
    view->playerRankText =
        engine::Ref<engine::Text>(RowText(me, "Rank", -320, 110, 54, engine::TextAlign::MiddleCenter));
    view->playerNameText =
        engine::Ref<engine::Text>(RowText(me, "Name", -50, 360, 42, engine::TextAlign::MiddleLeft));
    engine::Image* rowStar =
        ViewBuilder::Picture("Star", me, "UI/Icons/star", {0.5f, 0.5f}, {70, 70}, {200, 0});
    view->playerStarImage = engine::Ref<engine::RectTransform>(rowStar->rectTransform());
    view->playerStarText =
        engine::Ref<engine::Text>(RowText(me, "Stars", 310, 150, 48, engine::TextAlign::MiddleLeft));

    // The win chest.
    ViewBuilder::Picture("BarBack", panel, "UI/HUD/bar_back", {0.5f, 0.5f}, {560, 56}, {-80, -60});
    engine::Image* fill =
        ViewBuilder::Picture("BarFill", panel, "UI/HUD/bar_fill", {0.5f, 0.5f}, {544, 42}, {-80, -60});
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethodType::Horizontal);
    view->fillBarImage = engine::Ref<engine::Image>(fill);
    view->progressText = engine::Ref<engine::Text>(
        ViewBuilder::Label("Progress", panel, {0.5f, 0.5f}, {200, 60}, {-80, -60}, 40));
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
        const float x = -304.0f + 152.0f * static_cast<float>(i);
        engine::Image* zone = ViewBuilder::Picture("Zone" + std::to_string(i), gacha, "UI/Panels/panel_inner",
                                                   {0.5f, 0.5f}, {148, 90}, {x, 0});
        zone->SetColor(zoneColors[i]);
        ViewBuilder::Label("X", zone->transform(), {0.5f, 0.5f}, {140, 80}, {0, 2}, 46)
            ->SetText("x" + std::to_string(multipliers[i]));
        view->bonusItems.push_back({multipliers[i], x + 76});
    }
    engine::Image* arrow = ViewBuilder::Picture("Arrow", gacha, "", {0.5f, 0.5f}, {16, 130}, {-300, 0});
    arrow->SetColor({0.85f, 0.15f, 0.15f, 1});
    view->bonusArrow = engine::Ref<engine::RectTransform>(arrow->rectTransform());
    view->arrowStartX = -300;
    view->arrowEndX = 300;

    auto ads = ViewBuilder::Button("ClaimAdsButton", panel, ViewBuilder::ButtonColor::Green, {0.5f, 0},
                                   {480, 170}, {0, 300}, "", 60);
    ViewBuilder::Picture("AdIcon", ads.rect, "Grids/Ads/marker", {0, 0.5f}, {96, 78}, {66, 8});
    ViewBuilder::Picture("Coin", ads.rect, "Image/Shop/goldIcon", {0.5f, 0.5f}, {80, 80}, {-10, 6});
    ads.label->rectTransform()->SetAnchoredPosition({110, 6});
    ads.label->rectTransform()->SetSizeDelta({200, 120});
    view->rewardAdsText = engine::Ref<engine::Text>(ads.label);
    view->multiplierText = engine::Ref<engine::Text>(
        ViewBuilder::Label("Multiplier", gacha, {0.5f, 1}, {200, 70}, {0, 40}, 54, ViewBuilder::kGold));
    view->claimAdsButton = engine::Ref<engine::Button>(ads.button);
    ads.button->onClick().AddListener([view] { view->OnClickClaimAds(); });
    auto plain = ViewBuilder::Button("ClaimButton", panel, ViewBuilder::ButtonColor::Blue, {0.5f, 0},
                                     {320, 120}, {0, 120}, "", 50);
    ViewBuilder::Picture("Coin", plain.rect, "Image/Shop/goldIcon", {0.5f, 0.5f}, {64, 64}, {-60, 6});
    plain.label->rectTransform()->SetAnchoredPosition({40, 6});
    view->rewardNormalText = engine::Ref<engine::Text>(plain.label);
    view->claimButton = engine::Ref<engine::Button>(plain.button);
    plain.button->onClick().AddListener([view] { view->OnClickClaim(); });
    return scaffold.root;
}

const engine::PrefabRegistrar kWinSpecial(std::string("UI/") + Define::UIName::WIN_SPECIAL_POPUP,
                                          BuildWinSpecialPopup);

}  // namespace
