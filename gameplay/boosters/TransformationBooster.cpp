/*
 * Spends from the stock unless free, transforms the items and then announces the changed ones
 * through the event manager.
 */
#include "gameplay/boosters/TransformationBooster.h"

#include "engine/core/Random.h"
#include "gameplay/board/EventData.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/boosters/BoosterManager.h"
#include "gameplay/core/EventManager.h"

void TransformationBooster::Activate(bool isFree) {
    if (!isFree) _manager.Spend(Type());
    engine::SystemRandom random;
    // Lives in this stack frame, so a listener must copy what it keeps.
    EventData::UseTransformationBoosterEvent event;
    event.items = GridUnitManager::I()->TransformItemSets(2, random).items;
    EventManager::TriggerEvent(EventName::UseTransformationBooster, &event);
}
