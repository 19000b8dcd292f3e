#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioMixerGroup;

// A player of one clip. Its playback position advances with unscaled frame time, so it keeps time
// while the game's time scale is 0; a clip that does not loop ends when its length has played.
// Without a backend only the state and the timing are kept; the SDL backend plays what it shows.
// The pitch is kept for the backend and does not change the pace of the position.
class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }

    bool loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    bool mute() const { return mute_; }
    void SetMute(bool value) { mute_ = value; }
    // 0 to 1.
    float volume() const { return volume_; }
    void SetVolume(float value);
    // -3 to 3.
    float pitch() const { return pitch_; }
    void SetPitch(float value);
    bool ignoreListenerPause() const { return ignoreListenerPause_; }
    void SetIgnoreListenerPause(bool value) { ignoreListenerPause_ = value; }
    bool ignoreListenerVolume() const { return ignoreListenerVolume_; }
    void SetIgnoreListenerVolume(bool value) { ignoreListenerVolume_ = value; }
    AudioMixerGroup* outputAudioMixerGroup() const { return output_; }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group) { output_ = group; }

    // Starts the clip from its beginning (also when it is playing or paused). Nothing without a clip.
    void Play();
    // Stops and goes back to the beginning.
    void Stop();
    // Holds a playing clip where it is; nothing when it is not playing.
    void Pause();
    // Goes on from where Pause held it; nothing when it is not paused.
    void UnPause();

    // Playing and not paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // The playback position in seconds.
    float time() const { return static_cast<float>(time_); }
    // Counts every Play, so a backend sees a restart of a playing clip.
    uint64_t playCount() const { return playCount_; }

    // The gain the backend applies: volume, mute, the output group chain and the listener volume.
    float EffectiveVolume() const;
    // True while the global listener pause holds this source.
    bool HeldByListener() const;

    // Moves the playback position on by `seconds` of real time.
    void Advance(double seconds);

    void Update() override;
    void OnDisable() override;

    // Every source that exists, in creation order.
    static const std::vector<AudioSource*>& All();

private:
    void Register();

    std::shared_ptr<AudioClip> clip_;
    AudioMixerGroup* output_ = nullptr;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool ignoreListenerPause_ = false;
    bool ignoreListenerVolume_ = false;
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;
    uint64_t playCount_ = 0;
    int playFrame_ = -1;
};

}  // namespace engine
