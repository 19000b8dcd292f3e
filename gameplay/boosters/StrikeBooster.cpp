/*
 * Configures the shared set removal for one set, with its own sound and event.
 */
#include "gameplay/boosters/StrikeBooster.h"

#include "gameplay/core/Define.h"

StrikeBooster::StrikeBooster(BoosterManager& manager)
    : SetRemovalBooster(manager, BoosterType::Strike, 1, Define::SoundName::SFX_STRIKE, OnStrikeBoosterUsed) {
}
