#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "meta/reddot/ERedDotType.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// One round button of the home side bars: its picture, its name under it, and the parts a bar may
// add (a red dot for some badge types, a counter, a notice panel above it).
struct HomeSideButton {
    engine::Button* button = nullptr;
    engine::RectTransform* rect = nullptr;

    static HomeSideButton Build(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                engine::Vector2 position, const std::string& icon, const std::string& key);
    // The localized name under a round button: dark ink on a cream pill, on one line.
    static engine::Text* AddName(engine::RectTransform* button, const std::string& key);
    // A red badge that follows the registry's flags of `types`.
    engine::GameObject* AddRedDot(std::vector<ERedDotType> types) const;
    // A small counter text at the button's foot.
    engine::Text* AddCounter(const std::string& name) const;
    // A hidden notice panel beside the button, with its text.
    engine::GameObject* AddNotice(engine::Text*& text, bool toTheRight) const;
};
