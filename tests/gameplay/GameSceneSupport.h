#pragma once

#include <string>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "gameplay/board/GridCellView.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/board/GridUnitView.h"

namespace boardtest {

// What every test of the game in a scene starts from: the shipped data, the reference screen, and
// no board left over from another test (and none left for the next).
struct ShippedGameData {
    ShippedGameData() {
        engine::Resources::SetDataRoot(std::string(SHELFWISE_SOURCE_DIR) + "/data");
        engine::Screen::SetSize(1080, 1920);
        GridUnitManager::ResetForTests();
    }
    ~ShippedGameData() { GridUnitManager::ResetForTests(); }
    ShippedGameData(const ShippedGameData&) = delete;
    ShippedGameData& operator=(const ShippedGameData&) = delete;
};

// The screen point of a front slot of the board on screen (units in board order).
inline engine::Vector2 FrontSlotPoint(const engine::Camera& camera, int unit, int slot) {
    const GridUnitView* view = GridUnitManager::I()->CurrentGridUnitViews[static_cast<size_t>(unit)].get();
    const engine::Vector3 p = camera.WorldToScreenPoint(view->gridCells[slot]->transform()->position());
    return {p.x, p.y};
}

// A finger's drag from one front slot to another: a press, three moves and a release, a frame each.
inline void DragFrontSlot(engine::Application& app, const engine::Camera& camera, float frame, int fromUnit,
                          int fromSlot, int toUnit, int toSlot) {
    const engine::Vector2 from = FrontSlotPoint(camera, fromUnit, fromSlot);
    const engine::Vector2 to = FrontSlotPoint(camera, toUnit, toSlot);
    engine::Input::InjectPointerDown(from);
    app.StepFrames(1, frame);
    for (int i = 1; i <= 3; ++i) {
        const float t = static_cast<float>(i) / 3;
        engine::Input::InjectPointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        app.StepFrames(1, frame);
    }
    engine::Input::InjectPointerUp(to);
    app.StepFrames(1, frame);
}

}  // namespace boardtest
