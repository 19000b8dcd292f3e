/*
 * Guards the sound asset: with none set, the cache and music calls do nothing and PlaySFX returns
 * null; the play options are read afresh at each call.
 */
#include "foundation/molvane/sound/SoundWrapper.h"

namespace molvane {

void SoundWrapper::Cache() {
    if (_soundSO) _soundSO->Cache();
}

void SoundWrapper::ClearCache() {
    if (_soundSO) _soundSO->ClearCache();
}

void SoundWrapper::PlayMusic() {
    if (_soundSO)
        _soundSO->PlayMusic(loop, volumeScale, pitchScale, ignoreListnerPause, ignoreLisnerVolume, fadeTime);
}

engine::AudioSource* SoundWrapper::PlaySFX() {
    if (!_soundSO) return nullptr;
    return _soundSO->PlaySFX(loop, volumeScale, pitchScale, ignoreListnerPause, ignoreLisnerVolume, fadeTime);
}

}  // namespace molvane
