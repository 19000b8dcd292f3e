#pragma once

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

// The layout of the plain level-end popups: a dimmed full-screen panel, a title and a column of
// labelled buttons in the middle of the 1080 x 1920 reference canvas.
struct PlainPopupLayout {
    struct Built {
        engine::GameObject* root = nullptr;
        std::vector<engine::Button*> buttons;  // in the order of the labels
    };
    static Built Build(engine::Transform* parent, const std::string& name, const std::string& title,
                       const std::vector<std::string>& buttonLabels);
};
