/*
 * Forwards effect names to the sound manager and stays silent without one; Click goes through
 * Play.
 */
#include "gameplay/screens/ScreenSound.h"

#include "foundation/molvane/sound/SoundManager.h"
#include "gameplay/core/Define.h"

void ScreenSound::Play(const std::string& identifier) {
    if (molvane::SoundManager* sound = molvane::SoundManager::I()) sound->PlaySFX(identifier);
}

void ScreenSound::Click() {
    Play(Define::SoundName::SFX_BUTTON_CLICK);
}
