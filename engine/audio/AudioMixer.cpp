/*
 * Keeps volume levels in decibels on a tree of groups and turns them into linear gain on demand.
 * SetFloat and GetFloat reach a group's level through its exposed name, while EffectiveGain walks
 * the parent links, so a change to a parent counts at the next query with nothing to refresh.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace engine {

float AudioMixerGroup::EffectiveGain() const {
    float gain = 1;
    // Gains multiply up to the root: a group at -20 dB under a master at -20 dB gives 0.1 * 0.1 =
    // 0.01. One silent group silences all below it.
    for (const AudioMixerGroup* g = this; g; g = g->parent_) gain *= AudioMixer::DecibelsToGain(g->volumeDb_);
    return gain;
}

bool AudioMixerGroup::IsWithin(const AudioMixerGroup* ancestor) const {
    for (const AudioMixerGroup* g = this; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

AudioMixer::AudioMixer() {
    // The order is fixed: master(), music() and sfx() read groups_ at 0, 1 and 2.
    AudioMixerGroup* master = AddGroup("Master", nullptr);
    AudioMixerGroup* musicGroup = AddGroup("Music", master);
    AudioMixerGroup* sfxGroup = AddGroup("SFX", master);
    exposed_.push_back({"MusicVolume", musicGroup});
    exposed_.push_back({"SFXVolume", sfxGroup});
}

AudioMixer& AudioMixer::Main() {
    static AudioMixer mixer;
    return mixer;
}

AudioMixerGroup* AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    // The private constructor is out of reach of make_unique. Owning pointers keep group addresses
    // stable while the vector grows, which parent links and exposed_ rely on.
    groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(std::move(name), parent, this)));
    return groups_.back().get();
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> out;
    for (const auto& g : groups_) {
        std::string path = g->name();
        for (const AudioMixerGroup* p = g->parent(); p; p = p->parent()) path = p->name() + "/" + path;
        // A match must start at a path step: "Music" fits "Master/Music", "sic" does not.
        if (subPath.empty() ||
            (path.size() >= subPath.size() &&
             path.compare(path.size() - subPath.size(), subPath.size(), subPath) == 0 &&
             (path.size() == subPath.size() || path[path.size() - subPath.size() - 1] == '/')))
            out.push_back(g.get());
    }
    return out;
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view name) const {
    for (const auto& e : exposed_)
        if (e.name == name) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float valueDb) {
    const Exposed* e = FindExposed(name);
    // NaN would pass both comparisons of the clamp and be stored, so it is refused first.
    if (!e || std::isnan(valueDb)) return false;
    e->group->volumeDb_ = valueDb < kSilenceDb ? kSilenceDb : (valueDb > kMaxDb ? kMaxDb : valueDb);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& valueDb) const {
    const Exposed* e = FindExposed(name);
    if (!e) return false;
    valueDb = e->group->volumeDb_;
    return true;
}

float AudioMixer::DecibelsToGain(float db) {
    if (std::isnan(db) || db <= kSilenceDb) return 0;
    if (db > kMaxDb) db = kMaxDb;
    return std::pow(10.0f, db / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
    // The negated test also sends NaN to silence.
    if (!(gain > 0.0001f)) return kSilenceDb;
    float db = 20.0f * std::log10(gain);
    return db > kMaxDb ? kMaxDb : db;
}

}  // namespace engine
