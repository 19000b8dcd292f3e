/*
 * Plays a short firework show and closes itself by the clock. OnOpen starts two independent
 * coroutines: Celebrate places and fires the shells in turn, and CloseLater ends the popup after
 * kSeconds, whatever the shells are doing. The shells and their colours are prepared once by the
 * builder.
 */
#include "gameplay/screens/FireworkPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/core/Define.h"
#include "gameplay/screens/BurstVFX.h"
#include "gameplay/screens/HudTemplates.h"
#include "gameplay/screens/ScreenSound.h"
#include "gameplay/screens/ViewBuilder.h"

namespace {
// Eight shells start at about 0, 0.22 and so on up to 1.54 seconds, which leaves the last one some
// 0.46 seconds before the popup closes. A longer gap or more shells eats into that.
constexpr float kShellGap = 0.22f;
}  // namespace

void FireworkPopup::OnOpen() {
    molvane::BaseUIView::OnOpen();
    ScreenSound::Play(Define::SoundName::SFX_TRUMPET);
    engine::Ref<FireworkPopup> self(this);
    StartCoroutine(Celebrate(self));
    StartCoroutine(CloseLater(self));
}

engine::Routine FireworkPopup::Celebrate(engine::Ref<FireworkPopup> self) {
    // The shells go up one after another across the upper two thirds of the screen.
    for (size_t i = 0; self && i < self->shells.size(); ++i) {
        // A missing shell is skipped but still spends its gap, so the rhythm stays even. The loop
        // condition tests self again after each wait, before the shells are touched.
        if (BurstVFX* shell = self->shells[i].get()) {
            const float x = engine::Random::Range(-380.0f, 380.0f);
            const float y = engine::Random::Range(-100.0f, 700.0f);
            // The shell is switched on and placed before Play, so its burst begins at the new
            // spot.
            shell->gameObject()->SetActive(true);
            if (auto* rt = dynamic_cast<engine::RectTransform*>(shell->transform()))
                rt->SetAnchoredPosition({x, y});
            shell->Play();
            ScreenSound::Play(Define::SoundName::SFX_STAR_COLLECT);
        }
        co_await engine::Wait(kShellGap);
    }
}

engine::Routine FireworkPopup::CloseLater(engine::Ref<FireworkPopup> self) {
    co_await engine::Wait(kSeconds);
    if (self) self->CloseSelf(false);
}

namespace {

engine::GameObject* BuildFireworkPopup(engine::Transform* parent) {
    engine::RectTransform* root = ViewBuilder::Root("FireworkPopup", parent);
    root->gameObject()->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(true);
    auto* view = root->gameObject()->AddComponent<FireworkPopup>();
    ViewBuilder::AddImage(ViewBuilder::Stretch("Sky", root), "", {0.05f, 0.02f, 0.12f, 0.35f});
    const engine::Color colors[] = {{1, 0.35f, 0.35f, 1}, {1, 0.85f, 0.3f, 1}, {0.4f, 0.8f, 1, 1},
                                    {0.6f, 1, 0.45f, 1},  {1, 0.5f, 0.9f, 1},  {1, 0.65f, 0.25f, 1},
                                    {0.7f, 0.55f, 1, 1},  {1, 1, 0.6f, 1}};
    // The count must match the colour array, since a ninth shell would read past its end.
    for (int i = 0; i < 8; ++i) {
        BurstVFX* shell = HudTemplates::Burst(root, ("Shell" + std::to_string(i)).c_str());
        shell->settings = BurstVFX::Firework(colors[i]);
        view->shells.emplace_back(shell);
    }
    return root->gameObject();
}

const engine::PrefabRegistrar kFirework(std::string("UI/") + Define::UIName::FIREWORK_POPUP,
                                        BuildFireworkPopup);

}  // namespace
