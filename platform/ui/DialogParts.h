#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace platform::dialog {

// The parts the stand-ins' own dialogs are built of: a centred box, a plain label, a coloured button
// with its caption.
// A dialog's root: it fills the screen with a dark backdrop that takes every touch.
engine::GameObject* Backdrop(const std::string& name, engine::Transform* parent);
engine::RectTransform* Box(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                           engine::Vector2 position);
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, float size,
                    engine::Vector2 box, engine::Vector2 position,
                    engine::Color color = engine::Color(0.15f, 0.13f, 0.2f));
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& text,
                           engine::Color color, engine::Vector2 position);

}  // namespace platform::dialog
