#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

// The short name of a level that every screen shows ("Lv.12" in English): the HUD, the booster
// locks, the level-end and stage popups and the rankings read it from the one localized text.
// Shown through Show, a label keeps to one line and draws a long name smaller, down to half its own
// size, so that every language fits its rectangle; the component remembers that own size.
class LevelLabel : public engine::Component {
public:
    static constexpr const char* kKey = "STRING_LEVEL_SHORT";
    static constexpr float kSmallestShare = 0.5f;

    bool WantsUpdate() const override { return false; }

    // The label of `level` in the current language.
    static std::string Of(int level);
    // The label without its number, for a caption beside a number of its own ("Lv.").
    static std::string Caption();

    // Shows `text` (one of the above, or a name or number from outside the table of texts) on
    // `label`, fitted to its rectangle.
    static void Show(engine::Text* label, std::string text);
    static void Show(engine::Text* label, int level) { Show(label, Of(level)); }

private:
    float _ownFontSize = 0;
};
