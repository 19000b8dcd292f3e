/*
 * Builds a text band along the top of the screen and shortens notices that are too long for it.
 * Show passes the text through Fitted, which tries shorter candidates with Fits. Fits writes every
 * candidate into the label to measure it, so the label holds trial text until Show sets the
 * result.
 */
#include "gameplay/level/LevelNotice.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/core/TextUtf8.h"

namespace {
constexpr float kNoticeHeight = 220;
constexpr float kNoticeFontSize = 34;
constexpr float kReferenceWidth = 1080;
constexpr float kLabelInsetX = 60;
constexpr float kLabelInsetY = 30;

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    // `<=` keeps the piece after a final newline: "a\n" gives "a" and an empty line, and an empty
    // text gives one empty line.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string MoreInTheLog(size_t leftOut) {
    return leftOut > 0 ? "(and " + std::to_string(leftOut) + " more in the log)" : "(more in the log)";
}
}  // namespace

LevelNotice* LevelNotice::Create() {
    engine::GameObject* root = engine::GameObject::Create("LevelNotice");
    root->AddComponent<engine::Canvas>()->SetSortingOrder(100);

    engine::GameObject* band = engine::GameObject::Create("Band", root->transform());
    auto* bandRect = band->AddComponent<engine::RectTransform>();
    bandRect->SetAnchors({0, 1}, {1, 1});
    bandRect->SetPivot({0.5f, 1});
    // The anchors span the parent's top edge, so a width delta of 0 means full width, and the top
    // pivot lets the band hang down from it.
    bandRect->SetSizeDelta({0, kNoticeHeight});
    bandRect->SetAnchoredPosition({0, 0});
    band->AddComponent<engine::Image>()->SetColor({0.08f, 0.08f, 0.1f, 0.85f});

    engine::GameObject* label = engine::GameObject::Create("Text", band->transform());
    auto* labelRect = label->AddComponent<engine::RectTransform>();
    labelRect->SetAnchors({0, 0}, {1, 1});
    // Negative deltas shrink the stretched label by 60 by 30 in total. They match kLabelInsetX and
    // kLabelInsetY, which Fits relies on, so change them together.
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

bool LevelNotice::Fits(const std::string& text) const {
    _label->SetText(text);
    const engine::RectTransform* rect = _label->rectTransform();
    // A rectangle without a size yet falls back to the design values: 1080 - 60 = 1020 wide and
    // 220 - 30 = 190 high.
    const float width = rect && rect->rect().width > 0 ? rect->rect().width : kReferenceWidth - kLabelInsetX;
    const float height = rect && rect->rect().height > 0 ? rect->rect().height : kNoticeHeight - kLabelInsetY;
    return _label->Measure(width).y <= height;
}

std::string LevelNotice::Fitted(const std::string& text) const {
    if (Fits(text)) return text;
    // Whole lines while they fit, with a last line that says how many more the log holds; the first
    // line that does not fit is cut short at a letter.
    const std::vector<std::string_view> lines = SplitLines(text);
    std::string shown;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string before = shown.empty() ? "" : shown + "\n";
        const std::string whole = before + std::string(lines[i]);
        // The closing line is measured along with the text, since it takes up room in the band
        // too.
        if (Fits(whole + "\n" + MoreInTheLog(lines.size() - i - 1))) {
            shown = whole;
            continue;
        }
        const std::string more = "\n" + MoreInTheLog(lines.size() - i - 1);
        int low = 0, high = TextUtf8::CountLetters(lines[i]);
        while (low < high) {
            // Rounding up makes `low = mid` always advance: with 3 and 4 left, mid is 4. Rounding
            // down would give 3 and loop forever.
            const int mid = (low + high + 1) / 2;
            if (Fits(before + TextUtf8::FirstLetters(lines[i], mid) + "…" + more))
                low = mid;
            else
                high = mid - 1;
        }
        if (low > 0) return before + TextUtf8::FirstLetters(lines[i], low) + "…" + more;
        // Not even one letter fits, so this line counts as left out too: stopping at index 2 of 5
        // lines reports 3 more.
        return shown + "\n" + MoreInTheLog(lines.size() - i);
    }
    return shown;
}

void LevelNotice::Show(const std::string& text) {
    _text = text;
    if (_label) _label->SetText(Fitted(text));
    gameObject()->SetActive(!text.empty());
}

bool LevelNotice::Shown() const {
    return gameObject()->activeInHierarchy() && !_text.empty();
}
