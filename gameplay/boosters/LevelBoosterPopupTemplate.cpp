// The template of the level-start booster popup ("UI/Popup/Boosters/LevelBoosterPopup"): no
// backdrop; the star and the clock icons start at the middle of the screen and land at the star
// counter (top left) and the clock (top right), where a sparkle shows.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLoader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/boosters/LevelBoosterPopup.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// Gives the object one anchor point for both corners, so its size is exactly `size` and `position`
// is the offset of its centre from that point.
GameObject* Place(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

// Raycasts are turned off so that the picture does not take touches meant for what lies under it.
engine::Image* Icon(const char* name, Transform* parent, const char* sprite, Vector2 anchor, Vector2 position,
                    Vector2 size) {
    auto* image = Place(name, parent, anchor, position, size)->AddComponent<engine::Image>();
    image->SetSprite(engine::SpriteLoader::Load(sprite));
    image->SetRaycastTarget(false);
    return image;
}

// Builds the popup's object tree and fills the view's pointers, which LevelBoosterPopup reads when
// it opens.
GameObject* Build(Transform* parent) {
    GameObject* root = GameObject::Create("LevelBoosterPopup", parent);
    auto* rect = root->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta make the root exactly fill its parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    auto* view = root->AddComponent<LevelBoosterPopup>();
    view->SetUILayer(molvane::EUILayer::Popup);
    Transform* t = root->transform();
    // The offset is measured from the top left corner: the centre is 150 in and 110 down, so the
    // 96-wide box spans 102 to 198 from the left edge.
    view->_tfStar = Place("StarTarget", t, {0, 1}, {150, -110}, {96, 96})->transform();
    view->_tfClock = Place("ClockTarget", t, {1, 1}, {-150, -110}, {96, 96})->transform();
    // A child of the target, so it shows where the icon lands; at 200 against 96 it reaches 52
    // past the target on each side.
    view->_goParticleStar =
        Icon("StarParticle", view->_tfStar, "Effects/match_sparkle", {0.5f, 0.5f}, {0, 0}, {200, 200})
            ->gameObject();
    view->_goParticleClock =
        Icon("ClockParticle", view->_tfClock, "Effects/match_sparkle", {0.5f, 0.5f}, {0, 0}, {200, 200})
            ->gameObject();
    view->_imgStar = Icon("Star", t, "UI/Icons/star", {0.5f, 0.5f}, {0, 0}, {160, 160});
    view->_imgClock = Icon("Clock", t, "UI/Icons/clock", {0.5f, 0.5f}, {0, 0}, {160, 160});
    return root;
}

// Constructed during static initialisation, with Build as the function for the key
// "UI/Popup/Boosters/LevelBoosterPopup".
const engine::PrefabRegistrar kTemplate(std::string("UI/") + LevelBoosterPopup::ID, Build);

}  // namespace
