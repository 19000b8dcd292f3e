/*
 * Builds the HUD's counters, combo bar and effects in code, each as a small object tree with one
 * component whose references are filled in on the spot. Lasting pieces are created directly under
 * the parent they are given. Stars and change particles are needed again and again, so their
 * builders are registered as prefabs and each request instantiates one by name. Most effects are
 * handed over inactive and show nothing until they are started.
 */
#include "gameplay/screens/HudTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/board/GameData.h"
#include "gameplay/screens/BurstVFX.h"
#include "gameplay/screens/FloatingTextVFX.h"
#include "gameplay/screens/FrameCurrency.h"
#include "gameplay/screens/FrameGameplayCombo.h"
#include "gameplay/screens/FreezeOverlayVFX.h"
#include "gameplay/screens/StarEffect.h"
#include "gameplay/screens/TransformationVFX.h"
#include "gameplay/screens/UIParticeVFX.h"
#include "gameplay/screens/ViewBuilder.h"

using engine::Vector2;

namespace {

constexpr int kFreezeFlakes = 18;

// Shared by the star and the time counter, which differ in name, icon and the type that tells the
// frame what to follow. The number shown still has to be set by the owner through Init, as
// GameplayMenu does on open.
FrameCurrency* CounterFrame(const char* name, engine::Transform* parent, Vector2 anchor, Vector2 position,
                            const char* icon, HudCurrencyType type) {
    engine::RectTransform* rt = ViewBuilder::Rect(name, parent, anchor, {300, 104}, position);
    ViewBuilder::AddImage(rt, "UI/HUD/timer_frame")->SetRaycastTarget(false);
    engine::Image* iconImage = ViewBuilder::Picture("Icon", rt, icon, {0, 0.5f}, {112, 112}, {20, 4});
    engine::Text* text = ViewBuilder::Label("Value", rt, {0.5f, 0.5f}, {190, 90}, {40, 2}, 60,
                                            ViewBuilder::kInk, engine::TextAlign::MiddleCenter, false);
    engine::Text* addition =
        ViewBuilder::Label("Addition", rt, {0.5f, 0.5f}, {200, 70}, {40, 0}, 50, {0.55f, 1, 0.55f, 1});
    // Hidden from the start; the frame reaches it through m_PrefabTextAddition.
    addition->gameObject()->SetActive(false);
    auto* frame = rt->gameObject()->AddComponent<FrameCurrency>();
    frame->m_TypeCurrency = type;
    frame->m_Text = engine::Ref<engine::Text>(text);
    frame->m_RectIcon = engine::Ref<engine::RectTransform>(iconImage->rectTransform());
    frame->m_PrefabTextAddition = engine::Ref<engine::Text>(addition);
    // Comes last, when the type and the references are set, so no event can reach a half-built
    // frame.
    frame->Subscribe();
    return frame;
}

}  // namespace

FrameCurrency* HudTemplates::TimeFrame(engine::Transform* parent, Vector2 anchor, Vector2 position) {
    return CounterFrame("FrameTime", parent, anchor, position, "UI/Icons/clock", HudCurrencyType::Time);
}

FrameCurrency* HudTemplates::StarFrame(engine::Transform* parent, Vector2 anchor, Vector2 position) {
    return CounterFrame("FrameStar", parent, anchor, position, "UI/Icons/star", HudCurrencyType::Star);
}

FrameGameplayCombo* HudTemplates::ComboFrame(engine::Transform* parent, Vector2 anchor, Vector2 position) {
    engine::RectTransform* rt = ViewBuilder::Rect("GameplayCombo", parent, anchor, {560, 130}, position);
    ViewBuilder::Picture("BarBack", rt, "UI/HUD/bar_back", {0.5f, 0}, {520, 46}, {0, 24});
    // 12 units smaller than the back in both directions and at the same position, so the back
    // shows as a rim around it.
    engine::Image* fill =
        ViewBuilder::Picture("BarFill", rt, "UI/HUD/bar_fill", {0.5f, 0}, {508, 34}, {0, 24});
    // Filled with the horizontal method lets the visible length follow a fill amount while the
    // rect keeps its size.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethodType::Horizontal);
    fill->SetColor({1, 0.75f, 0.25f, 1});
    engine::Text* text =
        ViewBuilder::Label("ComboText", rt, {0.5f, 1}, {520, 80}, {0, -30}, 58, ViewBuilder::kGold);
    engine::RectTransform* vfx = ViewBuilder::Rect("ComboVfx", rt, {0.5f, 1}, {520, 90}, {0, -30});
    // The sparks sit at 5% and 95% of the 520 width, that is at 26 and 494. Both hang from one
    // object, so the combo frame can switch them together.
    for (int i = 0; i < 2; ++i)
        ViewBuilder::Picture("Spark" + std::to_string(i), vfx, "Effects/match_sparkle",
                             {i == 0 ? 0.05f : 0.95f, 0.5f}, {90, 90});
    auto* frame = rt->gameObject()->AddComponent<FrameGameplayCombo>();
    frame->comboText = engine::Ref<engine::Text>(text);
    frame->comboCooldownImage = engine::Ref<engine::Image>(fill);
    frame->comboVfx = engine::Ref<engine::GameObject>(vfx->gameObject());
    return frame;
}

namespace {

engine::GameObject* BuildStar(engine::Transform* parent) {
    engine::Image* image =
        ViewBuilder::Picture("StarEffect", parent, "UI/Icons/star", {0.5f, 0.5f}, {110, 110});
    image->gameObject()->AddComponent<StarEffect>();
    // Inactive, so a new star is not seen at its parent's centre before the caller has moved it to
    // its place.
    image->gameObject()->SetActive(false);
    return image->gameObject();
}

engine::GameObject* BuildChangeParticle(engine::Transform* parent) {
    engine::RectTransform* rt = ViewBuilder::Rect("ChangeItemVFX", parent, {0.5f, 0.5f}, {10, 10});
    // Switched off before the burst is added, so the burst is not live while its settings are
    // still incomplete.
    rt->gameObject()->SetActive(false);
    auto* burst = rt->gameObject()->AddComponent<BurstVFX>();
    burst->settings = BurstVFX::MatchFlash(false);
    // Has to follow the preset, because assigning the preset replaces the whole settings, colours
    // included.
    burst->settings.colors = {{0.7f, 0.5f, 1, 1}, {1, 1, 1, 1}, {0.5f, 0.8f, 1, 1}};
    burst->endAction = BurstVFX::EndAction::Nothing;  // the particle's own time puts it away
    auto* vfx = rt->gameObject()->AddComponent<UIParticeVFX>();
    vfx->particle = engine::Ref<BurstVFX>(burst);
    vfx->duration = 1;
    return rt->gameObject();
}

// Each builder is registered under the same constant that Star or ChangeParticle instantiates; a
// name changed on one side alone would no longer be found.
const engine::PrefabRegistrar kStar(HudTemplates::STAR_EFFECT, BuildStar);
const engine::PrefabRegistrar kChange(HudTemplates::CHANGE_ITEM_VFX, BuildChangeParticle);

}  // namespace

// Makes a new star on each call. The result is null when the prefab cannot be instantiated or has
// no StarEffect, so callers check it.
StarEffect* HudTemplates::Star(engine::Transform* parent) {
    engine::GameObject* object = engine::Resources::Instantiate(STAR_EFFECT, parent);
    return object ? object->GetComponent<StarEffect>() : nullptr;
}

// The three labels each have a fixed colour, and their number must not exceed the colours listed.
// The words are a separate list of five, so no word belongs to a certain label. Only the labels
// are hidden; their parent stays active.
FloatingTextVFX* HudTemplates::FloatingText(engine::Transform* parent) {
    engine::RectTransform* rt = ViewBuilder::Stretch("FloatingTextVFX", parent);
    auto* vfx = rt->gameObject()->AddComponent<FloatingTextVFX>();
    const engine::Color colors[] = {ViewBuilder::kGold, {0.55f, 0.95f, 1, 1}, {1, 0.6f, 0.85f, 1}};
    for (int i = 0; i < 3; ++i) {
        engine::Text* text =
            ViewBuilder::Label("Word" + std::to_string(i), rt, {0.5f, 0.5f}, {600, 120}, {}, 84, colors[i]);
        text->SetShadow({0.3f, 0.12f, 0.05f, 0.9f}, {0, -7});
        text->gameObject()->SetActive(false);
        vfx->textPools.emplace_back(text);
    }
    vfx->wordPools = {"STRING_WORD_GREAT", "STRING_WORD_AWESOME", "STRING_WORD_EXCELLENT",
                      "STRING_WORD_AMAZING", "STRING_WORD_SUPER"};
    return vfx;
}

// Returned inactive and with default settings: the caller fills them in before the burst is
// played, as Transformation does.
BurstVFX* HudTemplates::Burst(engine::Transform* parent, const char* name) {
    engine::RectTransform* rt = ViewBuilder::Rect(name, parent, {0.5f, 0.5f}, {10, 10});
    auto* burst = rt->gameObject()->AddComponent<BurstVFX>();
    rt->gameObject()->SetActive(false);
    return burst;
}

UIParticeVFX* HudTemplates::ChangeParticle(engine::Transform* parent) {
    engine::GameObject* object = engine::Resources::Instantiate(CHANGE_ITEM_VFX, parent);
    return object ? object->GetComponent<UIParticeVFX>() : nullptr;
}

TransformationVFX* HudTemplates::Transformation(engine::Transform* parent) {
    engine::RectTransform* rt = ViewBuilder::Stretch("TransformationVFX", parent);
    engine::RectTransform* start = ViewBuilder::Rect("StartSpine", rt, {0.5f, 0.5f}, {10, 10});
    auto* spine = start->gameObject()->AddComponent<engine::SkeletonAnimation>();
    // Takes the animation's length from the effect's own constant, so the two cannot drift apart.
    spine->SetAnimationDuration("button", TransformationVFX::kButtonSeconds);
    BurstVFX* swirl = Burst(rt, "Swirl");
    swirl->settings = BurstVFX::MatchFlash(false);
    swirl->settings.colors = {{0.75f, 0.45f, 1, 1}, {0.45f, 0.85f, 1, 1}, {1, 1, 1, 1}};
    // Colours and count are changed after the preset has been copied in; set earlier, they would
    // be overwritten.
    swirl->settings.count = 20;
    auto* vfx = rt->gameObject()->AddComponent<TransformationVFX>();
    vfx->startSpine = engine::Ref<engine::SkeletonAnimation>(spine);
    vfx->swirl = engine::Ref<BurstVFX>(swirl);
    rt->gameObject()->SetActive(false);
    return vfx;
}

// The overlay covers the whole parent but must not take touches, since play goes on during a
// freeze. So the group and both full-size images are kept out of raycasts. GameplayMenu starts the
// effect simply by activating the returned object.
engine::GameObject* HudTemplates::FreezeOverlay(engine::Transform* parent) {
    engine::RectTransform* rt = ViewBuilder::Stretch("FreezeVFX", parent);
    auto* group = rt->gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    ViewBuilder::AddImage(rt, "", {0.62f, 0.85f, 1, 0.16f})->SetRaycastTarget(false);
    ViewBuilder::AddImage(ViewBuilder::Stretch("Frost", rt), "Effects/frost")->SetRaycastTarget(false);
    auto* vfx = rt->gameObject()->AddComponent<FreezeOverlayVFX>();
    vfx->group = engine::Ref<engine::CanvasGroup>(group);
    // Uses the freeze booster's own time, so the overlay is set to last as long as the booster
    // does.
    vfx->lifetime = GameData::FREEZE_BOOSTER_TIME;
    vfx->area = ViewBuilder::kReference;
    engine::RectTransform* flakes = ViewBuilder::Stretch("Flakes", rt);
    for (int i = 0; i < kFreezeFlakes; ++i) {
        // Varies the size without random numbers, in a pattern that repeats after five flakes. As
        // 29 % 5 is 4, the steps run 0, 4, 3, 2, 1 and the sizes 46, 94, 82, 70, 58.
        const float size = 46.0f + static_cast<float>((i * 29) % 5) * 12.0f;
        engine::Image* flake = ViewBuilder::Picture("Flake" + std::to_string(i), flakes, "Effects/snowflake",
                                                    {0, 0}, {size, size});
        flake->SetRaycastTarget(false);
        // Opacity climbs from 0.75 to 0.95 over the same five flakes, in another order than the
        // sizes, so the largest flake (i = 1) has 0.80 and not the highest value.
        flake->SetColor({1, 1, 1, 0.75f + 0.05f * static_cast<float>(i % 5)});
        vfx->flakes.emplace_back(flake->rectTransform());
    }
    rt->gameObject()->SetActive(false);
    return rt->gameObject();
}
