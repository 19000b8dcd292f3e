/*
 * Runs the popup for a lost level and builds its prefab tree. Opening refreshes the level title,
 * the gift button and the reason line from ScreenServices; after that each button has its own
 * handler. The gift takes two steps: the click asks for a rewarded ad, and the ad's callback
 * grants the booster. _giftTaken and the stored daily count limit it, while IsClosing keeps every
 * handler from acting on a popup that is already on its way out.
 */
#include "gameplay/screens/LosePopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteLoader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/ui/UIManager.h"
#include "foundation/tessaro/localization/LocalizedText.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/LevelLabel.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/RewardPopup.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"

// Resets _giftTaken, so the limit of one gift counts per opening, not per instance.
void LosePopup::OnOpen() {
    BasePopup::OnOpen();
    _giftTaken = false;
    ScreenServices& services = ScreenServices::Get();
    LevelLabel::Show(levelTitleText.get(), services.CurrentLevel());
    // The button shows for counts 0 to 3 and is hidden at 4. It is set both ways, so a button
    // hidden by an earlier gift comes back while the day's count allows it.
    if (engine::Button* gift = freeGiftButton.get())
        gift->gameObject()->SetActive(services.FreeGiftAdsCount() < kFreeGiftsADay);
    // The key is chosen at each opening, replacing the out-of-space text that the builder puts
    // there.
    if (engine::GameObject* reason = outOfSpaceObject.get())
        if (auto* text = reason->GetComponent<tessaro::localization::LocalizedText>())
            text->SetKey(services.LostOnTime() ? "STRING_TIME_UP" : "STRING_OUT_OF_SPACE");
    ScreenSound::Play(Define::SoundName::SFX_LOSE);
}

bool LosePopup::IsHaveBooster(int booster) const {
    return ScreenServices::Get().GetBoosterTypeAmount(booster) > 0;
}

// Grants nothing itself. The callback holds a Ref and tests it, because the popup may be destroyed
// while the ad is on screen.
void LosePopup::OnClickFreeGift() {
    if (_giftTaken || IsClosing()) return;
    ScreenSound::Click();
    engine::Ref<LosePopup> self(this);
    ScreenServices::Get().ShowReward(
        [self] {
            if (self) self->OnFreeGiftAdClosed();
        },
        Define::WhereToLog::LOSE_POPUP_FREE_GIFT);
}

void LosePopup::OnFreeGiftAdClosed() {
    // One gift per open and four a day: checked again when the ad answers.
    ScreenServices& services = ScreenServices::Get();
    if (_giftTaken || IsClosing() || services.FreeGiftAdsCount() >= kFreeGiftsADay) return;
    // Flag and count are set before the booster is given, so a second callback stops at the check
    // above. With a stored count of 3 the gift passes and the count becomes 4, which hides the
    // button at the next opening.
    _giftTaken = true;
    services.SetFreeGiftAdsCount(services.FreeGiftAdsCount() + 1);
    if (engine::Button* gift = freeGiftButton.get()) gift->gameObject()->SetActive(false);
    // The bounds must follow kGiftBoosters, whose four entries have the indexes 0 to 3.
    const int kind = kGiftBoosters[engine::Random::Range(0, 4)];
    services.ModifyBoosterTypeAmount(kind, 1);
    // The booster has already been added, so the reward popup only displays it; the gift stands
    // even if no manager or popup is available.
    if (molvane::UIManager* manager = molvane::UIManager::I())
        if (auto* reward = manager->Open<RewardPopup>(Define::UIName::REWARD_POPUP))
            reward->Init(RewardPopupItem::OfBooster(kind, 1), {}, false);
}

// The gameplay menu is closed before the level restarts and opened after it, so its opening code
// runs against the retried level. Without a manager the level still restarts.
void LosePopup::OnClickRetry() {
    if (IsClosing()) return;
    ScreenSound::Click();
    CloseSelf(false);
    molvane::UIManager* manager = molvane::UIManager::I();
    if (manager) manager->Close(std::string(Define::UIName::GAMEPLAY_MENU));
    ScreenServices::Get().RetryLevel();
    if (manager) manager->Open(Define::UIName::GAMEPLAY_MENU);
}

void LosePopup::OnClickClose() {
    if (IsClosing()) return;
    ScreenSound::Click();
    // The popup is handed over here and not closed by this handler.
    ScreenServices::Get().BackToHomeMenu(this);
}

namespace {

engine::GameObject* BuildLosePopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("LosePopup", parent, {880, 980});
    auto* view = scaffold.Attach<LosePopup>();
    engine::RectTransform* panel = scaffold.panel;
    engine::Text* title = ViewBuilder::Ribbon(panel, "");
    // The title text is filled in by OnOpen, since the level isn't known when the tree is built.
    view->levelTitleText = engine::Ref<engine::Text>(title);
    engine::Text* failed =
        ViewBuilder::Label("Failed", panel, {0.5f, 1}, {760, 90}, {0, -170}, 64, {0.85f, 0.25f, 0.2f, 1});
    ViewBuilder::Localize(failed, "STRING_LEVEL_FAILED");
    engine::Text* space = ViewBuilder::Label("OutOfSpace", panel, {0.5f, 1}, {760, 70}, {0, -250}, 46,
                                             ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    ViewBuilder::Localize(space, "STRING_OUT_OF_SPACE");
    view->outOfSpaceObject = engine::Ref<engine::GameObject>(space->gameObject());

    auto gift = ViewBuilder::Button("FreeGiftButton", panel, ViewBuilder::ButtonColor::Orange, {0.5f, 0.5f},
                                    {520, 170}, {0, 20}, "STRING_FREE_GIFT", 56);
    // The gift is one of four boosters drawn when the ad ends: the button shows a gift box, not one of them.
    ViewBuilder::Picture("GiftIcon", gift.rect, "Image/DailyBonus/combo_day7", {0, 0.5f}, {115, 100},
                         {80, 10});
    ViewBuilder::Picture("AdIcon", gift.rect, "Grids/Ads/marker", {1, 1}, {80, 64}, {-30, -10});
    gift.label->rectTransform()->SetAnchoredPosition({50, 6});
    view->freeGiftButton = engine::Ref<engine::Button>(gift.button);
    gift.button->onClick().AddListener([view] { view->OnClickFreeGift(); });

    auto retry = ViewBuilder::Button("RetryButton", panel, ViewBuilder::ButtonColor::Green, {0.5f, 0},
                                     {420, 160}, {0, 150}, "STRING_RETRY", 62);
    view->retryButton = engine::Ref<engine::Button>(retry.button);
    retry.button->onClick().AddListener([view] { view->OnClickRetry(); });
    engine::Button* close = ViewBuilder::CloseButton(panel);
    view->closeButton = engine::Ref<engine::Button>(close);
    close->onClick().AddListener([view] { view->OnClickClose(); });
    return scaffold.root;
}

// Ties the builder to the "UI/" path of the popup's name during static initialisation, so the name
// here must match the one used to open it.
const engine::PrefabRegistrar kLose(std::string("UI/") + Define::UIName::LOSE_POPUP, BuildLosePopup);

}  // namespace
