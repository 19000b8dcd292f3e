/*
 * Joins three roles in one scene component: single instance, sound player and owner of a saved
 * settings record. Callers reach it through I(), which is null until its Awake has registered it,
 * and play either by identifier or by handing over a SoundSO. The sources are made once in Awake
 * and reused, so sounds beyond their number are dropped, not queued. Settings are read from
 * _saveData and changed through the setters, which keep mixer, listeners and record in step.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/routine/Task.h"
#include "foundation/molvane/save/SaveableRecord.h"
#include "foundation/molvane/singleton/SingletonMono.h"
#include "foundation/molvane/sound/SoundSO.h"

namespace molvane {

// The player's music and effect settings as saved under "SoundManager".
struct SoundSaveData {
    // These defaults amount to both channels on at full volume, which is 0 dB on the mixer.
    bool musicStatus = true;
    bool sfxStatus = true;
    float musicVolume = 1;
    float sfxVolume = 1;
};
MOLVANE_SAVE_RECORD(SoundSaveData, musicStatus, sfxStatus, musicVolume, sfxVolume)

// The game's audio player: one music track, sound effects on a fixed set of effect players, sounds
// by identifier, and the player's music and effect settings (saved under "SoundManager") applied to
// the mixer's "MusicVolume" and "SFXVolume".
class SoundManager : public SingletonMono<SoundManager>, public SaveableRecord<SoundSaveData> {
public:
    using SaveData = SoundSaveData;

    SoundManager() : SaveableRecord("SoundManager") {}

    // Both keys are passed to the mixer's SetFloat as parameter names, so they have to match the
    // names the mixer knows.
    static constexpr const char* MUSIC_VOLUME_KEY = "MusicVolume";
    static constexpr const char* SFX_VOLUME_KEY = "SFXVolume";

    // Static, so code can subscribe before a manager exists, and subscriptions are not tied to one
    // instance's lifetime.
    static inline engine::Event<float> OnMusicVolumeChanged;
    static inline engine::Event<float> OnSfxVolumeChanged;
    static inline engine::Event<bool> OnMusicStatusChanged;
    static inline engine::Event<bool> OnSfxStatusChanged;

    // Authored settings of the scene object (before Awake).
    int _sfxAudioSourceCount = 10;
    // If filled before Awake, this list replaces the config file. Later Cache and ClearCache edit
    // it together with the lookup; adding to it directly after Awake doesn't make a sound
    // findable.
    std::vector<std::shared_ptr<SoundSO>> _cachedSoundSOs;

    // An unknown identifier leaves the music that is playing untouched.
    void PlayMusic(const std::string& identifier, bool loop = true, float volumeScale = 1,
                   float pitchScale = 1, bool ignoreListnerPause = false, bool ignoreLisnerVolume = false,
                   float fadeTime = 0);
    // Replaces the current track at once; fadeTime fades the new one in from silence and doesn't
    // crossfade.
    void PlayMusic(const SoundSO& sound, bool loop = true, float volumeScale = 1, float pitchScale = 1,
                   bool ignoreListnerPause = false, bool ignoreLisnerVolume = false, float fadeTime = 0);
    // With fadeTime at 0 or below the music stops immediately, otherwise after fading to 0.
    void StopMusic(float fadeTime = 0);
    void PauseMusic();
    void ResumeMusic();

    engine::AudioSource* PlaySFX(const std::string& identifier, bool loop = false, float volumeScale = 1,
                                 float pitchScale = 1, bool ignoreListnerPause = false,
                                 bool ignoreLisnerVolume = false, float fadeTime = 0);
    engine::AudioSource* PlaySFX(const SoundSO& sound, bool loop = false, float volumeScale = 1,
                                 float pitchScale = 1, bool ignoreListnerPause = false,
                                 bool ignoreLisnerVolume = false, float fadeTime = 0);
    // Plays a bare clip with the caller's own mixer group, volume and pitch, without a SoundSO or
    // a fade.
    void PlaySFX(std::shared_ptr<engine::AudioClip> clip, engine::AudioMixerGroup* output, float volume = 1,
                 float pitch = 1, bool ignoreListnerPause = false, bool ignoreLisnerVolume = false);

    void Cache(const std::vector<std::shared_ptr<SoundSO>>& sounds);
    void ClearCache(const std::vector<std::shared_ptr<SoundSO>>& sounds);
    // The pointer is borrowed from the shared asset, so don't keep it past a ClearCache that may
    // release the last owner.
    const SoundSO* Find(const std::string& identifier) const;

    bool MusicStatus() const { return _saveData.musicStatus; }
    void SetMusicStatus(bool value);
    bool SFXStatus() const { return _saveData.sfxStatus; }
    void SetSFXStatus(bool value);
    float MusicVolume() const { return _saveData.musicVolume; }
    void SetMusicVolume(float value);
    float SFXVolume() const { return _saveData.sfxVolume; }
    void SetSFXVolume(float value);

    // Null until Awake has run.
    engine::AudioSource* MusicSource() const { return _musicAudioSource; }
    const std::vector<engine::AudioSource*>& SfxSources() const { return _sfxAudioSources; }

    // No per-frame update is needed: fades run in the TweenManager and the first volume pass in a
    // coroutine.
    bool WantsUpdate() const override { return false; }

protected:
    void Awake() override;
    void Start() override;
    // The saved settings were loaded: the mixer follows them.
    void OnDataLoaded() override;

private:
    void InitAudioSources();
    void UpdateMusicMixerVolume();
    void UpdateSFXMixerVolume();
    void Configure(engine::AudioSource* source, const SoundSO& sound, bool loop, float volumeScale,
                   float pitchScale, bool ignoreListnerPause, bool ignoreLisnerVolume, float fadeTime);
    engine::AudioSource* IdleSfxSource() const;
    static engine::Routine ApplyVolumesNextFrame(SoundManager* self);

    // The pointers below stay null until Awake, and on a duplicate that Awake turned away, which
    // is why the mixer and music methods test them first.
    engine::AudioMixer* _audioMixer = nullptr;
    engine::AudioMixerGroup* _musicMixerGroup = nullptr;
    engine::AudioMixerGroup* _sfxMixerGroup = nullptr;
    engine::AudioSource* _musicAudioSource = nullptr;
    std::vector<engine::AudioSource*> _sfxAudioSources;
    // Shares ownership of each asset with _cachedSoundSOs, so a registered sound stays alive after
    // its other holders let go.
    std::map<std::string, std::shared_ptr<SoundSO>> _identifierSoundSODict;
};

}  // namespace molvane
