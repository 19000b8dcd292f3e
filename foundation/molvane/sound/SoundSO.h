#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
}

namespace molvane {

// One authored sound: the identifier it is requested by, its clip, volume and pitch. Assets are
// shared (held by std::shared_ptr), so the manager registers and forgets the asset itself.
struct SoundSO : std::enable_shared_from_this<SoundSO> {
    std::string identifier;
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1;
    float pitch = 1;

    // Each forwards to the scene's SoundManager. Cache and ClearCache act on this very asset; one not
    // held by a shared pointer cannot be registered and is refused with a log line.
    void Cache();
    void ClearCache();
    void PlayMusic(bool loop = true, float volumeScale = 1, float pitchScale = 1,
                   bool ignoreListnerPause = false, bool ignoreLisnerVolume = false, float fadeTime = 0);
    engine::AudioSource* PlaySFX(bool loop = false, float volumeScale = 1, float pitchScale = 1,
                                 bool ignoreListnerPause = false, bool ignoreLisnerVolume = false,
                                 float fadeTime = 0);
};

// The sound list that ships with the game: data/Configs/SoundConfig.json, rows of
// {"identifier", "clip", "volume", "pitch"}. A row that cannot be read, or whose identifier is empty
// or taken by an earlier row, whose volume is outside 0 to 1 or whose pitch is 0 or outside -3 to 3,
// is logged with its row (counted from 1) and left out.
std::vector<std::shared_ptr<SoundSO>> LoadSoundTable(const std::string& text, const std::string& source);

}  // namespace molvane
