/*
 * Plays the button-click effect through the sound manager, and stays silent while there is no
 * manager instance.
 */
#include "gameplay/core/SoundsUtils.h"

#include "foundation/molvane/sound/SoundManager.h"
#include "gameplay/core/Define.h"

void SoundsUtils::ButtonClick() {
    if (auto* sounds = molvane::SoundManager::I()) sounds->PlaySFX(Define::SoundName::SFX_BUTTON_CLICK);
}
