#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine
class BasePopup;

// The common tree of a popup template: a full-screen root, the dimming backdrop (which also takes
// the touches meant for what lies below), and a centred content group holding the panel.
struct PopupScaffold {
    engine::GameObject* root = nullptr;
    engine::RectTransform* content = nullptr;
    engine::RectTransform* panel = nullptr;

    // How dark the backdrop makes the screen behind it at its full opacity.
    static constexpr float kDimStrength = 0.62f;

    // `panelSize` zero: no panel (the content group is the whole screen).
    static PopupScaffold Build(const std::string& name, engine::Transform* parent, engine::Vector2 panelSize);

    // For a view without the popup base: the backdrop shown for good.
    void ShowBackdrop();

    // Adds the popup's component and hands it the backdrop, the animator and the content.
    template <class T>
    T* Attach() {
        T* popup = root->AddComponent<T>();
        Wire(popup);
        return popup;
    }

private:
    void Wire(BasePopup* popup);
    engine::Image* BlackBG() const;
};
