#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

// A band across the top of the screen that says which level rows could not be played (white text on
// a dark backdrop, above the board). It shows while it has a text; a text too long for the band shows
// its first lines and says how many more the log holds.
class LevelNotice : public engine::Component {
public:
    // A notice on a canvas of its own, hidden.
    static LevelNotice* Create();

    void Show(const std::string& text);
    const std::string& Text() const { return _text; }
    bool Shown() const;

    bool WantsUpdate() const override { return false; }

private:
    bool Fits(const std::string& text) const;
    std::string Fitted(const std::string& text) const;

    engine::Text* _label = nullptr;
    std::string _text;
};
