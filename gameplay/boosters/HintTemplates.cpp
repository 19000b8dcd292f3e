// The hand pointer and the circle glow of the hints that point at a place.
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLoader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/boosters/HintController.h"

namespace {

// A picture that takes no touches, its pivot at `pivot` (the point that is placed).
engine::GameObject* Pointer(const char* name, engine::Transform* parent, const char* sprite,
                            engine::Vector2 size, engine::Vector2 pivot) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(engine::SpriteLoader::Load(sprite));
    image->SetRaycastTarget(false);
    return object;
}

// The finger tip is the hand's pivot.
const engine::PrefabRegistrar kHand(HintController::kHandTemplate, [](engine::Transform* parent) {
    return Pointer("HintHand", parent, "UI/Tutorial/hand", {150, 190}, {53.0f / 150, 1 - 8.0f / 190});
});

const engine::PrefabRegistrar kCircleGlow(HintController::kCircleGlowTemplate, [](engine::Transform* parent) {
    return Pointer("HintCircleGlow", parent, "Effects/circle_glow", {220, 220}, {0.5f, 0.5f});
});

}  // namespace
