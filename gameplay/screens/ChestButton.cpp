/*
 * Draws a chest out of plain interface pictures and lets its owner switch between an open and a
 * closed look. Build creates both drawings as siblings under one square, together with the check
 * mark, and leaves only the closed drawing visible. SetDataView then chooses the drawing and
 * stores the callback that OnClickChest runs on a press.
 */
#include "gameplay/screens/ChestButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"

// Each call replaces the stored callback instead of adding to it, so an empty function leaves a
// chest that only makes the click sound. The two drawings get opposite states, which keeps them
// from showing together.
void ChestButton::SetDataView(bool isOpen, std::function<void()> onClickChest) {
    _onClickChest = std::move(onClickChest);
    if (engine::GameObject* open = openChest.get()) open->SetActive(isOpen);
    if (engine::GameObject* closed = closeChest.get()) closed->SetActive(!isOpen);
}

void ChestButton::CheckMark(bool isActive) {
    if (engine::GameObject* mark = checkMarkImage.get()) mark->SetActive(isActive);
}

void ChestButton::OnClickChest() {
    ScreenSound::Click();
    if (_onClickChest) _onClickChest();
}

namespace {

// A wooden chest drawn from the interface pieces: a body, a lid, a gold band and lock.
engine::GameObject* DrawChest(const char* name, engine::Transform* parent, float size, bool open) {
    // Every measure is a fraction of size, so the proportions hold at any scale. At size 600 the
    // body is 600 by 330, and the closed lid is 624 by 204, raised by 72.
    engine::RectTransform* root = ViewBuilder::Stretch(name, parent);
    const engine::Color wood{0.62f, 0.36f, 0.16f, 1};
    const engine::Color dark{0.42f, 0.22f, 0.09f, 1};
    engine::Image* body = ViewBuilder::Picture("Body", root, "UI/Panels/panel_inner", {0.5f, 0.5f},
                                               {size, size * 0.55f}, {0, -size * 0.2f});
    body->SetColor(wood);
    if (open) {
        // Later siblings draw in front: the glow comes before the lid and so shines from behind
        // it, while the band and lock, made last, lie over everything.
        engine::Image* glow = ViewBuilder::Picture("Glow", root, "UI/Icons/star", {0.5f, 0.5f},
                                                   {size * 0.8f, size * 0.8f}, {0, size * 0.18f});
        glow->SetColor({1, 0.92f, 0.45f, 1});
        engine::Image* lid = ViewBuilder::Picture("Lid", root, "UI/Panels/panel_inner", {0.5f, 0.5f},
                                                  {size * 1.02f, size * 0.22f}, {0, size * 0.36f});
        lid->SetColor(dark);
    } else {
        engine::Image* lid = ViewBuilder::Picture("Lid", root, "UI/Panels/panel_inner", {0.5f, 0.5f},
                                                  {size * 1.04f, size * 0.34f}, {0, size * 0.12f});
        lid->SetColor(dark);
    }
    ViewBuilder::Picture("Band", root, "", {0.5f, 0.5f}, {size * 0.14f, size * 0.62f}, {0, -size * 0.08f})
        ->SetColor(ViewBuilder::kGold);
    ViewBuilder::Picture("Lock", root, "UI/Icons/star", {0.5f, 0.5f}, {size * 0.26f, size * 0.26f},
                         {0, -size * 0.05f})
        ->SetColor({1, 0.8f, 0.2f, 1});
    return root->gameObject();
}

}  // namespace

ChestButton* ChestButton::Build(engine::Transform* parent, float size) {
    engine::RectTransform* rt = ViewBuilder::Rect("ChestButton", parent, {0.5f, 0.5f}, {size, size});
    // Alpha 0 gives the button a target graphic over the whole square without adding anything to
    // the drawing.
    engine::Image* hit = ViewBuilder::AddImage(rt, "", {1, 1, 1, 0});
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(hit);
    auto* chest = rt->gameObject()->AddComponent<ChestButton>();
    chest->button = engine::Ref<engine::Button>(button);
    chest->closeChest = engine::Ref<engine::GameObject>(DrawChest("CloseChest", rt, size, false));
    chest->openChest = engine::Ref<engine::GameObject>(DrawChest("OpenChest", rt, size, true));
    chest->openChest->SetActive(false);
    engine::Image* mark = ViewBuilder::Picture("CheckMark", rt, "", {1, 0}, {40, 40}, {-20, 20});
    mark->SetColor({0.3f, 0.8f, 0.3f, 1});
    mark->gameObject()->SetActive(false);
    chest->checkMarkImage = engine::Ref<engine::GameObject>(mark->gameObject());
    // Button and chest are components of the same object, so the listener holds a plain pointer.
    button->onClick().AddListener([chest] { chest->OnClickChest(); });
    return chest;
}
