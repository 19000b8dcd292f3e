#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/tween/SequenceHandle.h"

namespace engine {
class Text;
}

// A praise word that pops up where a match happened: one of its texts, one of its words, growing
// and rising for a second. A new word cuts the one before.
class FloatingTextVFX : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }

    std::vector<engine::Ref<engine::Text>> textPools;
    std::vector<std::string> wordPools;

    static constexpr float kSeconds = 1.0f;
    static constexpr float kRise = 20;
    static constexpr float kEndScale = 1.5f;

    // `position`: a screen position on the HUD's overlay.
    void PlayFloatingText(engine::Vector3 position);

    // The shown word's text, or none.
    engine::Text* ShownText() const;

private:
    // Moves the word in from the sides so that, grown to its end size, it stays whole on the
    // overlay; returns where it now stands.
    engine::Vector3 KeepOnScreen(engine::Text& text, engine::Vector3 position);

    engine::SequenceHandle _textTween;
};
