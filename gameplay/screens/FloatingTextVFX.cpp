/*
 * Pops up one randomly chosen word at a given point and hides it when its animation ends.
 * PlayFloatingText clears the previous word, picks a text and a word, lets KeepOnScreen correct
 * the place, and runs growth and rise together in one sequence.
 */
#include "gameplay/screens/FloatingTextVFX.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/tessaro/localization/LocalizationManager.h"
#include "gameplay/screens/ViewTweens.h"

void FloatingTextVFX::PlayFloatingText(engine::Vector3 position) {
    _textTween.Kill(false);
    // A stopped sequence may have left its word visible, so all texts are hidden here.
    for (auto& text : textPools)
        if (text) text->gameObject()->SetActive(false);
    if (textPools.empty()) return;
    // Indexing relies on the integer Range leaving out its upper bound: three texts give 0, 1 or
    // 2.
    engine::Text* text =
        textPools[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(textPools.size())))].get();
    if (!text) return;
    std::string word;
    if (!wordPools.empty())
        word = tessaro::localization::LocalizationManager::Instance()->GetString(
            wordPools[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(wordPools.size())))]);
    text->SetText(word);
    engine::Transform* t = text->transform();
    t->SetLocalScale({0, 0, 1});
    t->SetPosition(position);
    // The word must already be set, because its width is measured here. The corrected position is
    // also the base of the rise; otherwise the tween would pull the word back towards the edge.
    position = KeepOnScreen(*text, position);
    text->gameObject()->SetActive(true);
    engine::Ref<engine::GameObject> object(text->gameObject());
    engine::Vector3 to = position;
    to.y += kRise;
    _textTween = engine::Tweens::Sequence();
    _textTween.Append(ViewTweens::Scale(t, kEndScale, kSeconds).SetEase(engine::Ease::OutBack));
    _textTween.Join(ViewTweens::Move(t, to, kSeconds));
    _textTween.OnComplete([object] {
        if (object) object->SetActive(false);
    });
}

engine::Vector3 FloatingTextVFX::KeepOnScreen(engine::Text& text, engine::Vector3 position) {
    auto* area = dynamic_cast<engine::RectTransform*>(transform());
    if (!area) return position;
    const engine::Rect bounds = area->rect();
    // Half the width at full growth: 400 units become 600, so half is 300. On an overlay from -540
    // to 540, x is held within -240 and 240. A word too wide to fit is centred, which also keeps
    // clamp from getting crossed limits.
    const float half = text.preferredWidth() * kEndScale * 0.5f;
    engine::Vector3 local = area->InverseTransformPoint(position);
    if (2 * half >= bounds.width)
        local.x = bounds.x + bounds.width * 0.5f;
    else
        local.x = std::clamp(local.x, bounds.xMin() + half, bounds.xMax() - half);
    text.transform()->SetLocalPosition(local);
    return text.transform()->position();
}

engine::Text* FloatingTextVFX::ShownText() const {
    for (const auto& text : textPools)
        if (text && text->gameObject()->activeSelf()) return text.get();
    return nullptr;
}
