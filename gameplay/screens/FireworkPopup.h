#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "foundation/molvane/ui/BaseUIView.h"

class BurstVFX;

// The two-second celebration that opens a won level's sequence: shells bursting over the board with
// a trumpet, then it closes itself.
class FireworkPopup : public molvane::BaseUIView {
public:
    FireworkPopup() { _uiLayer = molvane::EUILayer::Popup; }
    bool WantsUpdate() const override { return false; }

    std::vector<engine::Ref<BurstVFX>> shells;

    static constexpr float kSeconds = 2.0f;

    void OnOpen() override;

private:
    static engine::Routine Celebrate(engine::Ref<FireworkPopup> self);
    static engine::Routine CloseLater(engine::Ref<FireworkPopup> self);
};
