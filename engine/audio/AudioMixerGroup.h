#pragma once

#include <string>

namespace engine {

class AudioMixer;

// One group of a mixer: a volume in decibels that applies to every source routed to it and to every
// group below it.
class AudioMixerGroup {
public:
    const std::string& name() const { return name_; }
    AudioMixerGroup* parent() const { return parent_; }
    AudioMixer* audioMixer() const { return mixer_; }

    // The group's own level in decibels (0 dB: unchanged; -80 dB: silence).
    float volumeDb() const { return volumeDb_; }
    // The linear gain of this group times that of every group above it.
    float EffectiveGain() const;
    // True for this group and every group below it.
    bool IsWithin(const AudioMixerGroup* ancestor) const;

private:
    friend class AudioMixer;
    AudioMixerGroup(std::string name, AudioMixerGroup* parent, AudioMixer* mixer)
        : name_(std::move(name)), parent_(parent), mixer_(mixer) {}

    std::string name_;
    AudioMixerGroup* parent_;
    AudioMixer* mixer_;
    float volumeDb_ = 0;
};

}  // namespace engine
