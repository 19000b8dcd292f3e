/*
 * Builds the star row that the rating prompts share and runs one timed rating on it. A prompt
 * calls Reset on opening, Start for a tap that CanStart accepts, and Release on closing. The
 * choice passes itself to the UI manager both to block input and to free it, so the two calls must
 * come from the same object.
 */
#include "home/settings/RatingStars.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/molvane/invoke/MonoBehaviorExtension.h"
#include "foundation/molvane/ui/UIManager.h"
#include "gameplay/screens/ViewBuilder.h"

RatingStars RatingStars::Build(engine::RectTransform* panel, float y, float laterY) {
    constexpr float kSize = 130;
    constexpr float kGap = 14;
    RatingStars stars;
    // With a step of 144 the five stars stand at x -288, -144, 0, 144 and 288, which centres the
    // row on the panel.
    const float first = -2 * (kSize + kGap);
    for (int i = 0; i < kCount; ++i) {
        engine::RectTransform* cell = ViewBuilder::Rect("Star" + std::to_string(i + 1), panel, {0.5f, 1},
                                                        {kSize, kSize}, {first + i * (kSize + kGap), y});
        engine::Image* empty = ViewBuilder::AddImage(cell, "UI/Icons/star", {0.55f, 0.47f, 0.4f, 0.55f});
        auto* button = cell->gameObject()->AddComponent<engine::Button>();
        button->SetTargetGraphic(empty);
        engine::Image* fill =
            ViewBuilder::Picture("Fill", cell, "UI/Icons/star", {0.5f, 0.5f}, {kSize, kSize});
        fill->SetColor(ViewBuilder::kGold);
        // The fill covers the button's own image, so it must let taps through to the button.
        fill->SetRaycastTarget(false);
        fill->gameObject()->SetActive(false);
        stars.buttons.emplace_back(button);
        stars.fills.emplace_back(fill);
    }
    auto later = ViewBuilder::Button("RemindLaterButton", panel, ViewBuilder::ButtonColor::Blue, {0.5f, 1},
                                     {460, 130}, {0, laterY}, "STRING_REMIND_LATER", 52);
    stars.remindLater = engine::Ref<engine::Button>(later.button);
    return stars;
}

void RatingStars::ShowFills(const std::vector<engine::Ref<engine::Image>>& fills, int last) {
    // The cast to int matters for -1: compared as unsigned it would become the largest value and
    // show every star.
    for (size_t i = 0; i < fills.size(); ++i)
        if (engine::Image* fill = fills[i].get()) fill->gameObject()->SetActive(static_cast<int>(i) <= last);
}

void RatingStars::Connect(const std::function<void(int)>& onStar,
                          const std::function<void()>& onLater) const {
    // Each listener copies `onStar` and its own `i`, so it outlives this call.
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
        buttons[static_cast<size_t>(i)]->onClick().AddListener([onStar, i] { onStar(i); });
    remindLater->onClick().AddListener(onLater);
}

void RatingChoice::Start(engine::Component* host, const std::vector<engine::Ref<engine::Image>>& fills,
                         int index, float delay, std::function<void(int)> rated) {
    started_ = true;
    RatingStars::ShowFills(fills, index);
    if (molvane::UIManager* ui = molvane::UIManager::I()) {
        ui->DisableInteract(this);
        // Set only when a manager took the block, so FreeInput gives back just what was taken.
        holding_ = true;
    }
    // Input is freed before the prompt's step, because that step may close the view.
    pending_ = molvane::MonoBehaviorExtension::InvokeDelay(host, delay, [this, index, rated] {
        FreeInput();
        rated(index);
    });
}

void RatingChoice::Reset(const std::vector<engine::Ref<engine::Image>>& fills) {
    started_ = false;
    RatingStars::ShowFills(fills, -1);
}

void RatingChoice::Release(engine::Component* host) {
    if (pending_) host->StopCoroutine(pending_);
    FreeInput();
}

void RatingChoice::FreeInput() {
    // The callback and Release both come here; the flag lets only the first of them free the
    // input.
    if (!holding_) return;
    holding_ = false;
    if (molvane::UIManager* ui = molvane::UIManager::I()) ui->EnableInteract(this);
}
