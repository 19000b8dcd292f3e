#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "gameplay/board/GridUnitView.h"

class BoardLabel;

// A bonus shelf: a star marker reading "+value" that pays the unit's value in star points at the
// shelf's first match (the board adds them at the match); the marker then counts down to 0 and goes.
class GridUnitBonus : public GridUnitView {
public:
    // Raised when the bonus is granted, with the shelf (the HUD flies stars from its marker).
    static inline engine::Event<GridUnitBonus*> OnGridBonusMatched;

    // Set by the template.
    engine::GameObject* m_BonusTransform = nullptr;
    BoardLabel* m_TextValue = nullptr;

    void SetDataView(int index, GridUnitData* data) override;
    void HandleMatch(const MatchRecord& match) override;
    void OnDestroy() override;

    void Init();
    // The main camera's screen position of the marker.
    engine::Vector3 GetExtraBonusPosition() const;
    bool IsHaveBonus() const { return _isHaveBonus; }

private:
    bool _isHaveBonus = false;
};
