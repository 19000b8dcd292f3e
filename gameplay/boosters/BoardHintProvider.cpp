/*
 * Collects the hint handlers in two stages: board items first, then booster buttons when the board
 * has no three equal items to show. The board stage groups the front items by id and draws one
 * group of three or more. The button stage walks a fixed list of kinds and asks the callbacks for
 * the buttons, the stage and the unlock levels; without boosterButtons it is skipped.
 */
#include "gameplay/boosters/BoardHintProvider.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "gameplay/board/CellItemView.h"
#include "gameplay/board/GridCellView.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/board/GridUnitView.h"
#include "gameplay/boosters/HintHandlers.h"

std::vector<CellItemView*> BoardHintProvider::CalculatorMatchThreeHint(engine::SystemRandom& random) {
    // A vector of pairs keeps the ids in the order they are first met, so the same board and the
    // same random number give the same choice.
    std::vector<std::pair<int32_t, std::vector<CellItemView*>>> byId;
    for (const auto& ref : GridUnitManager::I()->CurrentGridUnitViews) {
        GridUnitView* view = ref.get();
        if (!view || !view->IsDraggable() || view->IsAwaitingDraw()) continue;
        for (GridCellView* cell : view->gridCells) {
            CellItemView* item = cell ? cell->CurrentCellItem() : nullptr;
            if (!item || !cell->Data() || !item->isActiveAndEnabled() || item->ItemId() <= 0) continue;
            auto it = byId.begin();
            while (it != byId.end() && it->first != item->ItemId()) ++it;
            if (it == byId.end()) it = byId.insert(byId.end(), {item->ItemId(), {}});
            it->second.push_back(item);
        }
    }
    std::vector<std::vector<CellItemView*>*> candidates;
    for (auto& [id, items] : byId) {
        if (items.size() >= 3) candidates.push_back(&items);
    }
    if (candidates.empty()) return {};
    // The list is not empty here, and the upper bound has to be exclusive: two candidates ask for
    // Next(0, 2), index 0 or 1.
    std::vector<CellItemView*> chosen =
        *candidates[static_cast<size_t>(random.Next(0, static_cast<int>(candidates.size())))];
    // Five equal items are cut to the first three met; a candidate has at least three, so this
    // never pads with null pointers.
    chosen.resize(3);
    return chosen;
}

std::vector<std::shared_ptr<IHintHandler>> BoardHintProvider::GetHandlers() {
    std::vector<std::shared_ptr<IHintHandler>> handlers;
    engine::SystemRandom random;
    for (CellItemView* item : CalculatorMatchThreeHint(random)) {
        handlers.push_back(std::make_shared<OutlineItemHintHandler>(item));
        handlers.push_back(std::make_shared<ShakeTransformHintHandler>(item));
    }
    if (!handlers.empty() || !boosterButtons) return handlers;
    // Without a stage callback the stage counts as 0, and just the kinds with an unlock level of 0
    // or less pass the check below.
    const int playerStage = stage ? stage() : 0;
    const std::vector<BoosterButton> buttons = boosterButtons();
    for (BoosterType type :
         {BoosterType::Freeze, BoosterType::Refresh, BoosterType::Transformation, BoosterType::Earthquake}) {
        for (const BoosterButton& button : buttons) {
            if (button.type != type) continue;
            const std::optional<int> unlock = unlockLevel ? unlockLevel(type) : std::nullopt;
            if (!unlock || playerStage < *unlock) continue;
            handlers.push_back(std::make_shared<ShakeTransformHintHandler>(button.shake));
            handlers.push_back(std::make_shared<OutlineVisibleHandler>(button.outline));
        }
    }
    return handlers;
}
