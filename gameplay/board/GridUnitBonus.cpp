/*
 * Shows the marker of a bonus shelf and counts it down at the first match. The text starts from
 * the unit's value, while the countdown runs on the points in the match record. Init arms
 * _isHaveBonus and the first HandleMatch clears it, so the countdown and the event come once per
 * Init.
 */
#include "gameplay/board/GridUnitBonus.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "gameplay/board/BoardLabel.h"
#include "gameplay/board/BoardModel.h"

void GridUnitBonus::SetDataView(int index, GridUnitData* data) {
    GridUnitView::SetDataView(index, data);
    Init();
}

void GridUnitBonus::Init() {
    const GridUnitData* data = Data();
    const int32_t value = data ? data->value : 0;
    if (m_TextValue) m_TextValue->SetText("+" + std::to_string(value));
    if (m_BonusTransform) {
        m_BonusTransform->SetActive(true);
        m_BonusTransform->transform()->SetLocalScale({1, 1, 1});
    }
    _isHaveBonus = true;
}

void GridUnitBonus::HandleMatch(const MatchRecord& match) {
    HandleMatchThree();
    if (!_isHaveBonus) return;
    _isHaveBonus = false;
    const int32_t value = match.bonusPoints;
    // The marker counts down, a step every 0.25 s, and goes at 0.
    engine::Transform* marker = m_BonusTransform ? m_BonusTransform->transform() : nullptr;
    for (int i = 1; i <= value && marker; ++i) {
        auto scale = [marker](float s) { marker->SetLocalScale({s, s, 1}); };
        const bool last = i == value;
        const std::string text = last ? "0" : "+" + std::to_string(value - i);
        // With value 3 the steps start at 0.125, 0.375 and 0.625 s and grow for 0.125 s each, so
        // the text turns to "+2", "+1" and "0" at 0.25, 0.5 and 0.75 s.
        engine::Tweens::Float(1, 1.25f, 0.125f, scale)
            .SetDelay(static_cast<float>(i) * 0.25f - 0.125f)
            .SetEase(engine::Ease::InBack)
            .SetTarget(this)
            .OnComplete([this, scale, text, last] {
                if (m_TextValue) m_TextValue->SetText(text);
                if (last && m_BonusTransform) m_BonusTransform->SetActive(false);
                engine::Tweens::Float(1.25f, 1, 0.25f, scale).SetEase(engine::Ease::OutBack).SetTarget(this);
            });
    }
    // With no points the loop never runs, so nothing else would hide the marker.
    if (value <= 0 && m_BonusTransform) m_BonusTransform->SetActive(false);
    // Raised as the countdown is set up, not when it ends.
    OnGridBonusMatched.Invoke(this);
}

void GridUnitBonus::OnDestroy() {
    // The countdown callbacks capture this and the marker's bare pointer, so they must not outlive
    // the view.
    engine::Tweens::Kill(this);
    GridUnitView::OnDestroy();
}

engine::Vector3 GridUnitBonus::GetExtraBonusPosition() const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !m_BonusTransform) return {};
    return camera->WorldToScreenPoint(m_BonusTransform->transform()->position());
}
