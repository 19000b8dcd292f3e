#pragma once

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class BurstVFX;
class FloatingTextVFX;
class FrameCurrency;
class FrameGameplayCombo;
class StarEffect;
class TransformationVFX;
class UIParticeVFX;

// The in-level HUD's widgets and effects, built in the reference canvas. Each returns the widget's
// component; the object sits under `parent` at its anchor.
struct HudTemplates {
    // The effects that are instantiated again and again, as templates of their own.
    static constexpr const char* STAR_EFFECT = "Prefabs/Effects/StarEffect";
    static constexpr const char* CHANGE_ITEM_VFX = "Prefabs/Effects/ChangeItemVFX";

    // The countdown in its frame with the clock at its left.
    static FrameCurrency* TimeFrame(engine::Transform* parent, engine::Vector2 anchor,
                                    engine::Vector2 position);
    // The level's star points with the star at its left.
    static FrameCurrency* StarFrame(engine::Transform* parent, engine::Vector2 anchor,
                                    engine::Vector2 position);
    // "Combo xN" over the cooldown bar.
    static FrameGameplayCombo* ComboFrame(engine::Transform* parent, engine::Vector2 anchor,
                                          engine::Vector2 position);
    // One flying star, built from its template (inactive, to be instantiated again).
    static StarEffect* Star(engine::Transform* parent);
    // Three praise-word texts and the words they may show.
    static FloatingTextVFX* FloatingText(engine::Transform* parent);
    // The particle of a changed slot, built from its template (inactive).
    static UIParticeVFX* ChangeParticle(engine::Transform* parent);
    static TransformationVFX* Transformation(engine::Transform* parent);
    // A full-screen frosty overlay with drifting flakes for the length of a freeze (FreezeOverlayVFX).
    static engine::GameObject* FreezeOverlay(engine::Transform* parent);
    // A burst effect on the canvas (inactive until played).
    static BurstVFX* Burst(engine::Transform* parent, const char* name);
};
