#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

// The game's mixer: "Master" with "Music" and "SFX" under it, and the exposed volume parameters
// "MusicVolume" (the Music group's level) and "SFXVolume" (the SFX group's level), in decibels.
// Levels run from -80 dB (silence) to +20 dB; the backend turns them into linear gain.
class AudioMixer {
public:
    static constexpr float kSilenceDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The mixer the game's sources play through.
    static AudioMixer& Main();

    AudioMixerGroup* master() const { return groups_[0].get(); }
    AudioMixerGroup* music() const { return groups_[1].get(); }
    AudioMixerGroup* sfx() const { return groups_[2].get(); }
    // Every group whose path ("Master/Music") ends with `subPath`; all groups for an empty path.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;

    // Sets an exposed parameter; false (and nothing changes) for an unknown name or a value that is
    // not a number. The value is kept within -80 to +20 dB.
    bool SetFloat(std::string_view name, float valueDb);
    // Reads an exposed parameter; false for an unknown name.
    bool GetFloat(std::string_view name, float& valueDb) const;

    // Linear gain of a level: 10^(dB/20); 0 at -80 dB and below.
    static float DecibelsToGain(float db);
    // The level of a linear gain: 20 log10(gain); -80 dB for 0.0001 and below.
    static float GainToDecibels(float gain);

private:
    struct Exposed {
        std::string name;
        AudioMixerGroup* group;
    };
    AudioMixerGroup* AddGroup(std::string name, AudioMixerGroup* parent);
    const Exposed* FindExposed(std::string_view name) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<Exposed> exposed_;
};

}  // namespace engine
