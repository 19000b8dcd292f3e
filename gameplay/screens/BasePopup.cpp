/*
 * Gives popups their animated opening and closing. CloseSelf only begins the close: it marks the
 * popup as closing, plays the animation and starts CloseAfter, which asks UIManager to close the
 * view when the time is up. Both directions share the scale and alpha tweens of AnimateContent.
 */
#include "gameplay/screens/BasePopup.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/screens/FadeBackground.h"
#include "gameplay/screens/ViewTweens.h"

void BasePopup::OnOpen() {
    molvane::BaseUIView::OnOpen();
    // A reused popup still carries the flag from its last close, and its buttons would ignore
    // presses.
    _isClosing = false;
    StepAside(false);
    if (FadeBackground* fade = fadeBackground.get()) fade->FadeUp();
    if (engine::Animator* a = animator.get()) a->Play("Open");
    AnimateContent(kOpenFromScale, 1, 0, 1, kOpenSeconds, true);
}

void BasePopup::StepAside(bool aside) {
    _steppedAside = aside;
    // The wanted active state is the opposite of aside, so equality means a change is due.
    if (engine::RectTransform* rt = content.get(); rt && rt->gameObject()->activeSelf() == aside)
        rt->gameObject()->SetActive(!aside);
}

void BasePopup::CloseSelf(bool destroy) {
    (void)destroy;  // a popup is always kept for reuse
    _isClosing = true;
    if (FadeBackground* fade = fadeBackground.get()) fade->FadeDown();
    if (engine::Animator* a = animator.get()) a->Play("Close");
    // Milliseconds to seconds: the default 150 gives 0.15.
    const float seconds = static_cast<float>(_closeAnimationTime) / 1000.0f;
    AnimateContent(1, kCloseToScale, 1, 0, seconds, false);
    StartCoroutine(CloseAfter(engine::Ref<BasePopup>(this), seconds));
}

engine::Routine BasePopup::CloseAfter(engine::Ref<BasePopup> self, float seconds) {
    co_await engine::WaitRealtime(seconds);
    if (!self) co_return;
    if (molvane::UIManager* manager = molvane::UIManager::I()) manager->Close(self.get(), false);
}

void BasePopup::AnimateContent(float fromScale, float toScale, float fromAlpha, float toAlpha, float seconds,
                               bool opening) {
    // Running tweens stop first, or an interrupted opening would keep writing against the close.
    _scaleTween.Kill(false);
    _alphaTween.Kill(false);
    if (engine::RectTransform* rt = content.get()) {
        rt->SetLocalScale({fromScale, fromScale, 1});
        _scaleTween = ViewTweens::Scale(rt, toScale, seconds);
        _scaleTween.SetEase(opening ? engine::Ease::OutBack : engine::Ease::InQuad).SetUpdate(true);
    }
    if (engine::CanvasGroup* group = contentGroup.get()) {
        group->SetAlpha(fromAlpha);
        // Opening fades in faster than it scales: 0.15 of the 0.25 seconds.
        _alphaTween = ViewTweens::Fade(group, toAlpha, opening ? seconds * 0.6f : seconds);
        _alphaTween.SetEase(engine::Ease::OutQuad).SetUpdate(true);
    }
}
