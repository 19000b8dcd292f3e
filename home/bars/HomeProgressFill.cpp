/*
 * Animates a fill image and its "p/t" text together. Run replaces the tween on the image's object,
 * and the callbacks check their Refs at each use, so a widget destroyed midway is skipped.
 */
#include "home/bars/HomeProgressFill.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

void Write(const engine::Ref<engine::Text>& text, int32_t value, int32_t target) {
    if (engine::Text* t = text.get()) t->SetText(std::to_string(value) + "/" + std::to_string(target));
}

}  // namespace

float HomeProgressFill::Ratio(int32_t progress, int32_t target) {
    if (target <= 0) return 1.0f;
    // 3 of 10 gives 0.3, while 12 of 10 is held at 1.
    return std::clamp(static_cast<float>(progress) / static_cast<float>(target), 0.0f, 1.0f);
}

void HomeProgressFill::Run(engine::Ref<engine::Image> filler, engine::Ref<engine::Text> text,
                           int32_t progress, int32_t target) {
    // Written before the image check, so the numbers are right even without a bar.
    Write(text, progress, target);
    engine::Image* image = filler.get();
    if (!image) return;
    engine::Tweens::Kill(image->gameObject());
    const float end = Ratio(progress, target);
    engine::Tweens::Float(image->fillAmount(), end, kSeconds,
                          [filler, text, target](float value) {
                              if (engine::Image* i = filler.get()) i->SetFillAmount(value);
                              // The cast truncates, so 0.59 of 10 reads 5. OnComplete then writes
                              // the real progress, which this product cannot reach when it exceeds
                              // the target.
                              Write(text, static_cast<int32_t>(value * static_cast<float>(target)), target);
                          })
        .SetTarget(image->gameObject())
        .SetLink([filler] { return static_cast<bool>(filler); })
        .OnComplete([text, progress, target] { Write(text, progress, target); });
}
