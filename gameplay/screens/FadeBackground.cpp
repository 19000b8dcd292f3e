/*
 * Changes the alpha of a popup's backdrop, at once or over time; both directions go through
 * FadeTo, which stops the running fade first.
 */
#include "gameplay/screens/FadeBackground.h"

#include "engine/ui/Image.h"
#include "gameplay/screens/ViewTweens.h"

void FadeBackground::FadeUp() {
    if (engine::Image* image = blackBG.get()) image->SetColor({0, 0, 0, 0});
    FadeTo(kShownAlpha, 0);
}

void FadeBackground::FadeDown() {
    FadeTo(0, kFadeDownSeconds);
}

void FadeBackground::FadeTo(float alpha, float duration) {
    engine::Image* image = blackBG.get();
    if (!image) return;
    _fade.Kill(false);
    // FadeUp comes here with duration 0: only alpha changes, the other channels stay.
    if (duration <= 0) {
        engine::Color c = image->color();
        c.a = alpha;
        image->SetColor(c);
        return;
    }
    _fade = ViewTweens::Fade(image, alpha, duration);
    _fade.SetEase(engine::Ease::OutBack).SetUpdate(true);
}
