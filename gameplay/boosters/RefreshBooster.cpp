/*
 * Spends from the stock first, unless the use is free, then has the grid manager redistribute the
 * items.
 */
#include "gameplay/boosters/RefreshBooster.h"

#include "engine/core/Random.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/boosters/BoosterManager.h"

void RefreshBooster::Activate(bool isFree) {
    if (!isFree) _manager.Spend(Type());
    engine::SystemRandom random;
    GridUnitManager::I()->RepositionAllItems(random);
}
