/*
 * Banks a won level's coins and plays the matching animation. OnOpen reads the maximum and starts
 * one coroutine, which updates the bank first and then only displays the difference, so the saved
 * count does not depend on the animation finishing. Coin flights run as delayed tweens while the
 * coroutine steps the counter on its own timer; the shared timing constants keep the two in step.
 * The builder creates the coins and anchors that the coroutine uses.
 */
#include "meta/piggybank/PiggyBankWinPopup.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/piggybank/PiggyBankManager.h"

std::string PiggyBankWinPopup::CounterText(float amount, int total) {
    // The counter rises in equal steps that may fall between coins; it shows the whole coins reached.
    return std::to_string(static_cast<long long>(std::floor(amount))) + "/" + std::to_string(total);
}

void PiggyBankWinPopup::OnOpen() {
    BasePopup::OnOpen();
    PiggyBankManager* bank = PiggyBankManager::I();
    const PiggyBankData* row = bank ? bank->Config() : nullptr;
    // Set before the coroutine starts, because ShowCounter prints it from the first frame of the
    // sequence.
    totalCoin = row ? row->maxAmount : 0;
    StartCoroutine(MoveCoinsSequentially(engine::Ref<PiggyBankWinPopup>(this)));
}

void PiggyBankWinPopup::ShowCounter() {
    if (engine::Text* text = piggyBankProgressText.get()) text->SetText(CounterText(_oldUserCoin, totalCoin));
}

// Static, with the popup passed by value as a Ref: the coroutine keeps its own copy and can test
// after a wait whether the popup still exists. A member coroutine would depend on a bare this
// pointer.
engine::Routine PiggyBankWinPopup::MoveCoinsSequentially(engine::Ref<PiggyBankWinPopup> self) {
    PiggyBankManager* bank = PiggyBankManager::I();
    self->_oldUserCoin = bank ? static_cast<float>(bank->Progress()) : 0.0f;
    self->ShowCounter();
    // The old count must be read before this call and the new one after it. Near the maximum the
    // difference is smaller than a level's normal amount: 190 of 200 with 20 per level gives a
    // delta of 10.
    if (bank) bank->UpdatePiggyBankProgress();
    self->delta = bank ? static_cast<float>(bank->Progress()) - self->_oldUserCoin : 0.0f;

    const engine::RectTransform* from = self->posCoinSpawn.get();
    const engine::RectTransform* to = self->posCoinEnd.get();
    // The flights are all scheduled at once and spread by their delays: starts at 0, 0.2, 0.4 and
    // 0.6 seconds, landings at 0.5, 0.7, 0.9 and 1.1. Without both anchors no coin flies, yet the
    // counter below still runs.
    for (size_t i = 0; i < self->coins.size() && from && to; ++i) {
        engine::Image* coin = self->coins[i].get();
        if (!coin) continue;
        engine::Ref<engine::Image> ref(coin);
        const engine::Vector3 start = from->position();
        const engine::Vector3 end = to->position();
        coin->transform()->SetPosition(start);
        // Shown before its delay has passed, so a waiting coin already rests at the spawn point.
        coin->gameObject()->SetActive(true);
        engine::Tweens::Float(0, 1, kCoinSeconds,
                              [ref, start, end](float t) {
                                  if (ref) ref->transform()->SetPosition(start + (end - start) * t);
                              })
            .SetDelay(kCoinGap * static_cast<float>(i))
            .SetEase(engine::Ease::InOutBack)
            .SetTarget(coin->gameObject())
            .OnComplete([ref] {
                if (ref) ref->gameObject()->SetActive(false);
            });
    }

    // The first counter step comes 0.3 seconds in, ahead of the first landing at 0.5; the later
    // steps keep the same lead.
    co_await engine::Wait(kArrival);
    for (int i = 0; i < kCoins; ++i) {
        if (!self) co_return;
        if (i > 0) {
            co_await engine::Wait(kCoinGap);
            if (!self) co_return;
        }
        // The factor is one over kCoins, so the two must change together. From 20 with a delta of
        // 10 the amounts are 22.5, 25, 27.5 and 30, shown as 22, 25, 27 and 30. Quarters of whole
        // numbers are exact in a float up to about four million, so rounding down loses no coin at
        // the end.
        self->_oldUserCoin += self->delta * 0.25f;
        self->ShowCounter();
        ScreenSound::Play(Define::SoundName::SFX_STAR_COLLECT);
        if (engine::RectTransform* piggy = self->piggy.get()) {
            engine::Ref<engine::RectTransform> ref(piggy);
            engine::Tweens::Float(0, 1, 0.18f, [ref](float t) {
                // Half a sine wave: the scale goes from 1 to 1.15 and back to 1. At 0.18 seconds
                // the pulse ends before the next one, 0.2 seconds later.
                const float s = 1.0f + 0.15f * std::sin(t * 3.14159265f);
                if (ref) ref->SetLocalScale({s, s, 1});
            }).SetTarget(piggy->gameObject());
        }
    }
    // The last coin lands, then the popup stays a moment.
    co_await engine::Wait(kCoinSeconds - kArrival + kCloseDelay);
    if (self) self->CloseSelf(false);
}

namespace {

engine::GameObject* BuildPiggyBankWinPopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("PiggyBankWinPopup", parent, {820, 900});
    auto* view = scaffold.Attach<PiggyBankWinPopup>();
    engine::RectTransform* panel = scaffold.panel;
    ViewBuilder::Ribbon(panel, "STRING_PIGGY_BANK", 700);
    engine::Image* piggy =
        ViewBuilder::Picture("Piggy", panel, "Image/Shop/icon_piggybank", {0.5f, 0.5f}, {340, 300}, {0, -20});
    view->piggy = engine::Ref<engine::RectTransform>(piggy->rectTransform());
    view->posCoinSpawn = engine::Ref<engine::RectTransform>(
        ViewBuilder::Rect("CoinSpawn", panel, {0.5f, 0.5f}, {10, 10}, {0, 330}));
    view->posCoinEnd = engine::Ref<engine::RectTransform>(
        ViewBuilder::Rect("CoinEnd", panel, {0.5f, 0.5f}, {10, 10}, {0, 40}));
    // One picture per counter step, hidden until its flight is scheduled.
    for (int i = 0; i < PiggyBankWinPopup::kCoins; ++i) {
        engine::Image* coin = ViewBuilder::Picture("Coin" + std::to_string(i), panel, "Image/Shop/goldIcon",
                                                   {0.5f, 0.5f}, {90, 90}, {0, 330});
        coin->gameObject()->SetActive(false);
        view->coins.emplace_back(coin);
    }
    ViewBuilder::Picture("CounterBack", panel, "UI/HUD/bar_back", {0.5f, 0.5f}, {480, 90}, {0, -280});
    view->piggyBankProgressText = engine::Ref<engine::Text>(
        ViewBuilder::Label("Progress", panel, {0.5f, 0.5f}, {460, 80}, {0, -280}, 54, ViewBuilder::kGold));
    return scaffold.root;
}

const engine::PrefabRegistrar kPiggyBankWin(std::string("UI/") + Define::UIName::PIGGYBANK_WIN_POPUP,
                                            BuildPiggyBankWinPopup);

}  // namespace
