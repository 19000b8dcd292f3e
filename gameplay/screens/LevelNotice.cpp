/*
 * Builds a dark strip with centred text along the top of a canvas of its own, and shows or hides
 * it by the text it is given. Create returns it inactive; Show with a non-empty text brings it up,
 * and an empty text puts it away.
 */
#include "gameplay/screens/LevelNotice.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kNoticeHeight = 220;
constexpr float kNoticeFontSize = 34;
}  // namespace

LevelNotice* LevelNotice::Create() {
    engine::GameObject* root = engine::GameObject::Create("LevelNotice");
    root->AddComponent<engine::Canvas>()->SetSortingOrder(100);

    engine::GameObject* band = engine::GameObject::Create("Band", root->transform());
    auto* bandRect = band->AddComponent<engine::RectTransform>();
    // Both anchors lie on the top edge and the pivot is at the top, so a width delta of 0 spans
    // the full width and the strip hangs 220 units down.
    bandRect->SetAnchors({0, 1}, {1, 1});
    bandRect->SetPivot({0.5f, 1});
    bandRect->SetSizeDelta({0, kNoticeHeight});
    bandRect->SetAnchoredPosition({0, 0});
    band->AddComponent<engine::Image>()->SetColor({0.08f, 0.08f, 0.1f, 0.85f});

    engine::GameObject* label = engine::GameObject::Create("Text", band->transform());
    auto* labelRect = label->AddComponent<engine::RectTransform>();
    labelRect->SetAnchors({0, 0}, {1, 1});
    // The label stretches with the strip, less 60 by 30 units: a margin of 30 at the left and
    // right, 15 above and below.
    labelRect->SetSizeDelta({-60, -30});
    labelRect->SetAnchoredPosition({0, 0});
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(kNoticeFontSize);
    text->SetAlignment(engine::TextAlign::MiddleCenter);
    text->SetWrap(true);
    text->SetRichText(false);  // reasons quote the table as it is
    text->SetColor({1, 0.92f, 0.6f, 1});

    auto* notice = root->AddComponent<LevelNotice>();
    notice->_label = text;
    root->SetActive(false);
    return notice;
}

// The label is filled before the object is activated, so the previous text does not appear first.
void LevelNotice::Show(const std::string& text) {
    _text = text;
    if (_label) _label->SetText(text);
    gameObject()->SetActive(!text.empty());
}

bool LevelNotice::Shown() const {
    return gameObject()->activeInHierarchy() && !_text.empty();
}
