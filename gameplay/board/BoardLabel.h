#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

// A short text that stands on the board at its object's world position (a locked shelf's turns, a
// bonus shelf's points): drawn by a text on the board's label canvas ("BoardLabels", made when the
// first label needs it), kept at the screen point of the object and sized in world units. It shows
// while its object is active and goes with it.
class BoardLabel : public engine::Component {
public:
    static constexpr const char* CANVAS_NAME = "BoardLabels";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void SetText(std::string text);
    const std::string& text() const;
    // The text's height in world units.
    void SetWorldSize(float size) { worldSize_ = size; }
    void SetColor(engine::Color color);
    engine::Color color() const;
    void SetBold(bool bold);
    // The label's text on the canvas (null before Awake).
    engine::Text* Label() const { return label_; }

private:
    void Follow();

    engine::Ref<engine::GameObject> object_;
    engine::RectTransform* rect_ = nullptr;
    engine::Text* label_ = nullptr;
    float worldSize_ = 0.4f;
};
