/*
 * Turns a ring of dots for as long as the popup is open. The ring is built once with the prefab;
 * OnOpen starts an endless tween on it and OnClose ends it. BuildSpinner is static so that other
 * views can use the same ring.
 */
#include "gameplay/screens/LoadingPopup.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/ViewBuilder.h"
#include "gameplay/screens/ViewTweens.h"

void LoadingPopup::OnOpen() {
    molvane::BaseUIView::OnOpen();
    // Ends a turn left from an earlier opening, so two tweens do not drive the same ring.
    _rotateTween.Kill(false);
    if (engine::RectTransform* icon = _rectLoadingIcon.get()) {
        _rotateTween = ViewTweens::TurnBy(icon, -360, kTurnSeconds);
        // Repeats without end, with every round adding to the angle the last one reached.
        _rotateTween.SetLoops(-1, engine::LoopType::Incremental);
    }
}

void LoadingPopup::OnClose() {
    molvane::BaseUIView::OnClose();
    _rotateTween.Kill(false);
}

// Places the dots evenly around the ring, from the top. With a diameter of 220 a dot is 48.4 wide
// and its centre lies 85.8 from the middle, so its outer edge touches the ring's bounds. With 10
// dots the opacity falls from 1 to 0.28. A count of 0 gives an empty ring.
engine::RectTransform* LoadingPopup::BuildSpinner(engine::Transform* parent, float diameter, int dots) {
    engine::RectTransform* ring = ViewBuilder::Rect("Spinner", parent, {0.5f, 0.5f}, {diameter, diameter});
    const float dot = diameter * 0.22f;
    for (int i = 0; i < dots; ++i) {
        const float angle = static_cast<float>(i) / static_cast<float>(dots) * 6.2831853f;
        const float r = diameter * 0.5f - dot * 0.5f;
        engine::Image* image =
            ViewBuilder::Picture("Dot" + std::to_string(i), ring, "UI/Icons/star", {0.5f, 0.5f}, {dot, dot},
                                 {std::sin(angle) * r, std::cos(angle) * r});
        // The dots fade behind the leading one, so the turn reads at a glance.
        image->SetColor({1, 1, 1, 1.0f - 0.8f * static_cast<float>(i) / static_cast<float>(dots)});
    }
    return ring;
}

namespace {

engine::GameObject* BuildLoadingPopup(engine::Transform* parent) {
    engine::RectTransform* root = ViewBuilder::Root("LoadingPopup", parent);
    auto* view = root->gameObject()->AddComponent<LoadingPopup>();
    ViewBuilder::AddImage(ViewBuilder::Stretch("Backdrop", root), "", {0, 0, 0, 0.55f});
    view->_rectLoadingIcon = engine::Ref<engine::RectTransform>(LoadingPopup::BuildSpinner(root, 220));
    return root->gameObject();
}

const engine::PrefabRegistrar kLoadingPopup(std::string("UI/") + Define::UIName::LOADING_POPUP,
                                            BuildLoadingPopup);

}  // namespace
