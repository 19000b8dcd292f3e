/*
 * Moves a progress bar forward by one win and then closes the popup, with an extra chest animation
 * when it was opened as a reward. OnOpen starts the fill tween, its completion calls OnFilled, and
 * that starts CloseAfterWait, which makes the choice. OnOpen clears isReward, so Init has to be
 * called after it and before the closing wait ends, about 2 seconds later.
 */
#include "gameplay/screens/ChestRewardPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/ChestButton.h"
#include "gameplay/screens/PopupScaffold.h"
#include "gameplay/screens/ScreenServices.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"
#include "gameplay/screens/ViewTweens.h"

// Besides clearing the flag, this restores what a reward run changes, the hidden bar and the
// moved, enlarged chest, so a reopened popup starts from the same picture.
void ChestRewardPopup::OnOpen() {
    molvane::BaseUIView::OnOpen();
    isReward = false;
    if (mainFill) mainFill->SetActive(true);
    if (engine::RectTransform* chest = chestTransform.get()) {
        chest->SetLocalPosition({300, 0, 0});
        chest->SetLocalScale({0.2f, 0.2f, 1});
    }
    const int p = ScreenServices::Get().WinChestProgress();
    constexpr int kChest = Define::WIN_CHEST_NUMBER;
    if (progressText) progressText->SetText(std::to_string(p) + "/" + std::to_string(kChest));
    engine::Ref<engine::Image> bar = fillBarImage;
    // The cast avoids integer division, which would give 0 for every partial value. If kChest were
    // 5, a progress of 3 would fill the bar from 0.4 to 0.6, while the text reads 3/5 from the
    // start.
    const float from = static_cast<float>(p - 1) / kChest;
    if (bar) bar->SetFillAmount(from);
    engine::Ref<ChestRewardPopup> self(this);
    // A fill left from an earlier opening is stopped first, so that two tweens never write to the
    // same bar.
    _fillTween.Kill(false);
    _fillTween = engine::Tweens::Float(from, static_cast<float>(p) / kChest, kFillSeconds, [bar](float v) {
        if (bar) bar->SetFillAmount(v);
    });
    _fillTween.SetEase(engine::Ease::Linear)
        .SetDelay(kFillDelay)
        .SetTarget(this)
        .OnStart([] { ScreenSound::Play(Define::SoundName::SFX_CHEST_PROGRESS); })
        .OnComplete([self] {
            if (self) self->OnFilled();
        });
}

void ChestRewardPopup::OnFilled() {
    StartCoroutine(CloseAfterWait(engine::Ref<ChestRewardPopup>(this)));
}

// The Ref is taken by value and so lives in the coroutine's frame; it is tested after the wait
// because the popup may be gone by then.
engine::Routine ChestRewardPopup::CloseAfterWait(engine::Ref<ChestRewardPopup> self) {
    co_await engine::WaitRealtime(kCloseWait);
    if (!self) co_return;
    engine::RectTransform* chest = self->chestTransform.get();
    if (!self->isReward || !chest) {
        self->CloseSelf();
        co_return;
    }
    if (self->mainFill) self->mainFill->SetActive(false);
    ViewTweens::LocalMove(chest, {0, 0, 0}, kRewardSeconds).SetTarget(self.get());
    // Both tweens last kRewardSeconds, but only this one carries the close, so CloseSelf runs
    // once.
    ViewTweens::Scale(chest, {0.5f, 0.5f, 1}, kRewardSeconds).SetTarget(self.get()).OnComplete([self] {
        if (self) self->CloseSelf();
    });
}

namespace {

// The template: the chest over its progress bar, on a dimmed screen.
engine::GameObject* BuildChestRewardPopup(engine::Transform* parent) {
    PopupScaffold scaffold = PopupScaffold::Build("ChestRewardPopup", parent, {});
    scaffold.ShowBackdrop();
    auto* view = scaffold.root->AddComponent<ChestRewardPopup>();
    engine::RectTransform* content = scaffold.content;
    ViewBuilder::Ribbon(ViewBuilder::Rect("Title", content, {0.5f, 0.5f}, {900, 200}, {0, 420}),
                        "STRING_WIN_CHEST");
    engine::RectTransform* fill = ViewBuilder::Rect("MainFill", content, {0.5f, 0.5f}, {620, 80}, {-60, 0});
    view->mainFill = engine::Ref<engine::GameObject>(fill->gameObject());
    ViewBuilder::Picture("BarBack", fill, "UI/HUD/bar_back", {0.5f, 0.5f}, {600, 60});
    engine::Image* bar = ViewBuilder::Picture("BarFill", fill, "UI/HUD/bar_fill", {0.5f, 0.5f}, {584, 46});
    // The filled type is what lets the fill amount uncover the bar from one side; OnOpen and its
    // tween depend on it.
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethodType::Horizontal);
    view->fillBarImage = engine::Ref<engine::Image>(bar);
    view->progressText =
        engine::Ref<engine::Text>(ViewBuilder::Label("Progress", fill, {0.5f, 0.5f}, {200, 60}, {0, 0}, 42));
    // OnOpen scales this 600 square to 0.2, or 120 units, and a reward run grows it to 0.5, or
    // 300.
    ChestButton* chest = ChestButton::Build(content, 600);
    view->chestTransform = engine::Ref<engine::RectTransform>(chest->GetComponent<engine::RectTransform>());
    return scaffold.root;
}

const engine::PrefabRegistrar kChestRewardPopup(std::string("UI/") + Define::UIName::CHEST_REWARD_POPUP,
                                                BuildChestRewardPopup);

}  // namespace
