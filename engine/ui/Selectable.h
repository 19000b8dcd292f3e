#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class Graphic;
class Sprite;

// The pictures of a sprite-swap transition: the target image shows `pressedSprite` while a finger
// holds the control and `disabledSprite` (when set) while it cannot be used; otherwise the image's
// own sprite.
struct SpriteState {
    const Sprite* pressedSprite = nullptr;
    const Sprite* disabledSprite = nullptr;
};

// The colours of a control's tint transition, multiplied into its target graphic.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    float colorMultiplier = 1;
};

// Base of the controls a finger presses: its own interactable flag (IsInteractable also asks the
// canvas groups above it) and a tint of its target graphic for normal, pressed and disabled, or a
// swap of its target image's sprite.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2 };

    Selectable() = default;
    Selectable(const Selectable& other);

    bool WantsUpdate() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

    // The control's own flag.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // The own flag and every canvas group above.
    bool IsInteractable() const;

    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* g);
    Transition transition() const { return transition_; }
    void SetTransition(Transition t) { transition_ = t; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c) { colors_ = c; }
    const SpriteState& spriteState() const { return spriteState_; }
    void SetSpriteState(const SpriteState& s) {
        spriteState_ = s;
        UpdateTint();
    }

    bool isPointerDown() const { return pointerDown_; }
    bool isPointerInside() const { return pointerInside_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void UpdateTint();

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState spriteState_;
    // The target image's own sprite while a swap shows another one.
    const Sprite* swappedOut_ = nullptr;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

}  // namespace engine
