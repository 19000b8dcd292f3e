/*
 * Builds the tree that popup templates share and connects it to the popup component. Build must
 * come first; then either Attach wires a BasePopup to the fade and the animator, or ShowBackdrop
 * sets the dimming directly.
 */
#include "gameplay/screens/PopupScaffold.h"

#include "engine/render/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/screens/BasePopup.h"
#include "gameplay/screens/FadeBackground.h"
#include "gameplay/screens/ViewBuilder.h"

PopupScaffold PopupScaffold::Build(const std::string& name, engine::Transform* parent,
                                   engine::Vector2 panelSize) {
    PopupScaffold out;
    engine::RectTransform* rootRect = ViewBuilder::Root(name, parent);
    out.root = rootRect->gameObject();

    engine::RectTransform* backdrop = ViewBuilder::Stretch("Backdrop", rootRect);
    // The group's alpha multiplies the image's, so the fade can run over its own range while the
    // final darkness stays capped by kDimStrength. The image itself starts fully transparent.
    backdrop->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(kDimStrength);
    engine::RectTransform* black = ViewBuilder::Stretch("BlackBG", backdrop);
    ViewBuilder::AddImage(black, "", {0, 0, 0, 0});

    out.content = ViewBuilder::Stretch("Content", rootRect);
    out.content->gameObject()->AddComponent<engine::CanvasGroup>();
    // Both sides must be positive; otherwise panel stays null and callers have to build on
    // content.
    if (panelSize.x > 0 && panelSize.y > 0) out.panel = ViewBuilder::Panel("Panel", out.content, panelSize);
    return out;
}

engine::Image* PopupScaffold::BlackBG() const {
    // Looks the image up by name, so this path must match the names used in Build.
    engine::Transform* black = root->transform()->Find("Backdrop/BlackBG");
    return black ? black->gameObject()->GetComponent<engine::Image>() : nullptr;
}

void PopupScaffold::ShowBackdrop() {
    if (engine::Image* black = BlackBG()) black->SetColor({0, 0, 0, FadeBackground::kShownAlpha});
}

void PopupScaffold::Wire(BasePopup* popup) {
    auto* fade = root->AddComponent<FadeBackground>();
    fade->blackBG = engine::Ref<engine::Image>(BlackBG());
    auto* animator = root->AddComponent<engine::Animator>();
    // Unscaled time lets the popup open and close even while the game's time scale is zero.
    animator->SetUpdateMode(engine::Animator::UpdateMode::UnscaledTime);
    animator->AddState("Open", BasePopup::kOpenSeconds);
    animator->AddState("Close", 0.15f);
    popup->animator = engine::Ref<engine::Animator>(animator);
    popup->fadeBackground = engine::Ref<FadeBackground>(fade);
    popup->content = engine::Ref<engine::RectTransform>(content);
    popup->contentGroup =
        engine::Ref<engine::CanvasGroup>(content->gameObject()->GetComponent<engine::CanvasGroup>());
}
