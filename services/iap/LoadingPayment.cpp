/*
 * Builds the payment spinner in code and registers the builder as a prefab. A dimmed full-screen
 * root holds a turning icon and a text label, and the view component on the root puts the whole
 * tree on the top layer.
 */
#include "services/iap/LoadingPayment.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/components/RotateCircleAnimation.h"

using namespace engine;

namespace {

GameObject* BuildLoadingPayment(Transform* parent) {
    auto* root = GameObject::Create("LoadingPayment", parent);
    auto* rect = root->AddComponent<RectTransform>();
    // Anchors on opposite corners with a zero size delta stretch the root over its whole parent,
    // whatever its size.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    root->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.55f));

    auto* icon = GameObject::Create("Icon", rect);
    auto* iconRect = icon->AddComponent<RectTransform>();
    iconRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    iconRect->SetSizeDelta({160, 160});
    iconRect->SetAnchoredPosition({0, 60});
    auto* iconImage = icon->AddComponent<Image>();
    iconImage->SetColor(Color(1, 1, 1, 0.9f));
    // The icon and the label are no touch targets, which leaves catching touches to the root's
    // image.
    iconImage->SetRaycastTarget(false);
    auto* spin = icon->AddComponent<RotateCircleAnimation>();
    spin->image = Ref<Image>(iconImage);

    auto* label = GameObject::Create("Text", rect);
    auto* labelRect = label->AddComponent<RectTransform>();
    labelRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    labelRect->SetSizeDelta({800, 100});
    labelRect->SetAnchoredPosition({0, -100});
    auto* text = label->AddComponent<Text>();
    text->SetText("Loading...");
    text->SetFontSize(54);
    text->SetColor(Color::White());
    text->SetAlignment(TextAlign::MiddleCenter);
    text->SetRaycastTarget(false);

    auto* view = root->AddComponent<LoadingPayment>();
    view->SetUILayer(molvane::EUILayer::AlwaysOnTop);
    return root;
}

// Constructed during static initialization, so the builder is registered under "UI/LoadingPayment"
// without a call from here.
const PrefabRegistrar kLoadingPayment(std::string("UI/") + LoadingPayment::ID, BuildLoadingPayment);

}  // namespace
