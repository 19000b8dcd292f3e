/*
 * Tracks the playback state of sources and keeps a global list of those that exist. Play starts
 * the position at 0, and Update moves it on once a frame through Advance, which loops or stops the
 * clip at its end. The mixer and listener are asked at each query, so their changes take effect
 * without touching the source.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> sources;
    return sources;
}
}  // namespace

AudioSource::AudioSource() {
    Register();
}

// Copies the settings but not the playback state: the copy starts stopped at position 0 with a
// play count of 0, and needs its own place in the list.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other),
      clip_(other.clip_),
      output_(other.output_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      ignoreListenerPause_(other.ignoreListenerPause_),
      ignoreListenerVolume_(other.ignoreListenerVolume_) {
    Register();
}

AudioSource::~AudioSource() {
    auto& all = Sources();
    // The list holds raw pointers, so each source must leave it before it dies; remove keeps the
    // others in order.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void AudioSource::Register() {
    Sources().push_back(this);
}

const std::vector<AudioSource*>& AudioSource::All() {
    // This is the live list: creating or destroying a source while looping over it can invalidate
    // the iterators.
    return Sources();
}

void AudioSource::SetVolume(float value) {
    volume_ = std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float value) {
    pitch_ = std::isnan(value) ? 1 : std::clamp(value, -3.0f, 3.0f);
}

void AudioSource::Play() {
    if (!clip_) return;
    playing_ = true;
    paused_ = false;
    time_ = 0;
    ++playCount_;
    playFrame_ = Time::frameCount();
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    if (playing_ && paused_) {
        paused_ = false;
        // Marks the frame as Play does, so Update does not count the frame's time in which the
        // clip was still held.
        playFrame_ = Time::frameCount();
    }
}

bool AudioSource::HeldByListener() const {
    return AudioListener::pause() && !ignoreListenerPause_;
}

float AudioSource::EffectiveVolume() const {
    if (mute_) return 0;
    float gain = volume_;
    if (output_) gain *= output_->EffectiveGain();
    if (!ignoreListenerVolume_) gain *= AudioListener::volume();
    // The result can exceed 1, since a group may amplify up to +20 dB, a factor of 10.
    return gain;
}

void AudioSource::Advance(double seconds) {
    if (!isPlaying() || HeldByListener() || !(seconds > 0)) return;
    // A clip removed during playback counts as length 0, so the source stops here even when it
    // loops.
    double length = clip_ ? clip_->length() : 0;
    time_ += seconds;
    if (time_ < length) return;
    if (loop_ && length > 0) {
        // Keeps the overshoot so loops stay in time: 1.9 s plus 0.3 s in a 2 s clip goes on at 0.2
        // s.
        time_ = std::fmod(time_, length);
    } else {
        Stop();
    }
}

void AudioSource::Update() {
    // A clip started during this frame begins counting with the next one.
    if (playFrame_ == Time::frameCount()) return;
    Advance(Time::unscaledDeltaTime());
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
