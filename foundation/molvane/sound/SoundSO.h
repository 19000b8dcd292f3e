#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
}

namespace molvane {

// One authored sound: the identifier it is requested by, its clip, volume and pitch.
struct SoundSO {
    std::string identifier;
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1;
    float pitch = 1;

    // Each forwards to the scene's SoundManager.
    void Cache();
    void ClearCache();
    void PlayMusic(bool loop = true, float volumeScale = 1, float pitchScale = 1,
                   bool ignoreListnerPause = false, bool ignoreLisnerVolume = false, float fadeTime = 0);
    engine::AudioSource* PlaySFX(bool loop = false, float volumeScale = 1, float pitchScale = 1,
                                 bool ignoreListnerPause = false, bool ignoreLisnerVolume = false,
                                 float fadeTime = 0);
};

// The sound list that ships with the game: data/Configs/SoundConfig.json, rows of
// {"identifier", "clip", "volume", "pitch"}; a row that cannot be read is logged and left out.
std::vector<std::shared_ptr<SoundSO>> LoadSoundTable(const std::string& text, const std::string& source);

}  // namespace molvane
