/*
 * Builds level names from a localized text and fits them to a label's width. The first Show on a
 * label adds the component that remembers its font size.
 */
#include "gameplay/core/LevelLabel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/tessaro/localization/LocalizationManager.h"

std::string LevelLabel::Of(int level) {
    return tessaro::localization::LocalizationManager::Instance()->GetString(kKey, {level});
}

// Trailing spaces are cut, since a text with a space before its number would otherwise end in one.
std::string LevelLabel::Caption() {
    std::string caption = tessaro::localization::LocalizationManager::Instance()->GetString(kKey, {""});
    while (!caption.empty() && caption.back() == ' ') caption.pop_back();
    return caption;
}

void LevelLabel::Show(engine::Text* label, std::string text) {
    if (!label) return;
    auto* fit = label->GetComponent<LevelLabel>();
    if (!fit) {
        fit = label->gameObject()->AddComponent<LevelLabel>();
        fit->_ownFontSize = label->fontSize();
    }
    label->SetWrap(false);
    label->SetText(std::move(text));
    // Each call starts again from the own size, or a label once shrunk would stay small.
    label->SetFontSize(fit->_ownFontSize);
    const auto* rect = label->GetComponent<engine::RectTransform>();
    const float width = rect ? rect->rect().width : 0;
    if (width <= 0) return;
    // Glyphs do not scale exactly with the size: a first guess in proportion, then a point at a time.
    const float smallest = fit->_ownFontSize * kSmallestShare;
    float measured = label->Measure(0).x;
    if (measured <= width) return;
    // Own size 40, width 100 and measured 160 start at 25, then 24, down to 20, which stays even
    // if still too wide.
    for (float size = std::max(smallest, fit->_ownFontSize * width / measured);; size -= 1) {
        label->SetFontSize(std::max(size, smallest));
        measured = label->Measure(0).x;
        if (size <= smallest || measured <= width) break;
    }
}
