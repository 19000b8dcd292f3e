/*
 * Spends, plays the sound, removes the sets, scores them and last hands the removed items to the
 * subclass's event.
 */
#include "gameplay/boosters/SetRemovalBooster.h"

#include "engine/core/Random.h"
#include "foundation/molvane/sound/SoundManager.h"
#include "gameplay/board/GridUnitManager.h"
#include "gameplay/boosters/BoosterManager.h"

void SetRemovalBooster::Activate(bool isFree) {
    if (!isFree) _manager.Spend(_type);
    if (molvane::SoundManager::IsSingletonAlive()) molvane::SoundManager::I()->PlaySFX(_sound);
    GridUnitManager& registry = *GridUnitManager::I();
    engine::SystemRandom random;
    const ChangeItemResponse response = registry.RemoveItemSets(_setCount, random);
    IMatchScorer& scorer = registry.Board().Scorer();
    const int combo = scorer.StartCombo(_setCount);
    // The combo already includes these sets: one set that brings it to 4 adds 1 * 4 = 4 points.
    scorer.AddPoint(_setCount * combo);
    _used.Invoke(response.items);
}
