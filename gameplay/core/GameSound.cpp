/*
 * Plays the button click effect, or nothing when there is no sound manager.
 */
#include "gameplay/core/GameSound.h"

#include "foundation/molvane/sound/SoundManager.h"
#include "gameplay/core/Define.h"

void GameSound::PlayButtonClickSFX() {
    if (auto* sounds = molvane::SoundManager::I()) sounds->PlaySFX(Define::SoundName::SFX_BUTTON_CLICK);
}
