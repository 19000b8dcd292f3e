#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "foundation/tessaro/singleton/MonoSingleton.h"

namespace engine {
class AudioSource;
}

namespace tessaro::sound {

// Plays sound clips by name on a pool of audio players that only grows: a sound takes the first
// player that is not playing, or a new one when all are busy. The clips are every WAV or Ogg file in
// the data folder "Sound" (and below it), each registered under its file name without extension; of
// two files with the same name the later path in name order wins. A player is a copy of the template
// "Sound/VFXAudioSource" when one is registered, otherwise a plain object "AudioSource"; both live
// under the manager's object.
class SoundManager : public MonoSingleton<SoundManager> {
public:
    static constexpr const char* kFullTypeName = "Tessaro.Sound.SoundManager";
    static constexpr int POOL_INITIAL_SIZE = 3;
    static constexpr const char* kSoundFolder = "Sound";
    static constexpr const char* kPlayerTemplate = "Sound/VFXAudioSource";

    // Loads the clips, then makes POOL_INITIAL_SIZE players.
    void Awake() override;
    bool WantsUpdate() const override { return false; }

    // The volume every player gets; 0 until set.
    float sound() const { return _sound; }
    void SetSound(float value);

    // An id without a clip: the error "Sound ID not found: <id>" and nothing plays.
    void PlaySound(const std::string& soundId);

    // Registers (or replaces) a clip by name.
    void AddClip(std::shared_ptr<engine::AudioClip> clip);
    // The live players, in creation order.
    std::vector<engine::AudioSource*> Players() const;

    std::map<std::string, std::shared_ptr<engine::AudioClip>> dictClips;

private:
    void LoadClips();
    engine::AudioSource* CreatePlayer();

    std::vector<engine::Ref<engine::AudioSource>> audioSourcesPool;
    float _sound = 0;
};

}  // namespace tessaro::sound
