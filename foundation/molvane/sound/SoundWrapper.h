#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "foundation/molvane/sound/SoundSO.h"

namespace engine {
class AudioSource;
}

namespace molvane {

// Plays one authored sound from a view's authored events (a button's click, an animation notice):
// each operation forwards to the sound asset with the component's authored options.
class SoundWrapper : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }

    const std::shared_ptr<molvane::SoundSO>& SoundSO() const { return _soundSO; }
    void SetSoundSO(std::shared_ptr<molvane::SoundSO> sound) { _soundSO = std::move(sound); }

    void Cache();
    void ClearCache();
    void PlayMusic();
    // The effect player that plays the sound, or null (no asset, no manager, every player busy).
    engine::AudioSource* PlaySFX();

    bool loop = false;
    float volumeScale = 1;
    float pitchScale = 1;
    bool ignoreListnerPause = false;
    bool ignoreLisnerVolume = false;
    float fadeTime = 0;

private:
    std::shared_ptr<molvane::SoundSO> _soundSO;
};

}  // namespace molvane
