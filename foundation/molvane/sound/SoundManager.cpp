/*
 * Turns play requests and volume settings into calls on audio sources and the mixer. Awake builds
 * the sources and the identifier lookup, so playing by identifier finds nothing before it has run.
 * A request goes from Find to the overload taking a SoundSO and on to Configure, which sets up the
 * source, replaces its fade and starts it. Settings take a separate path: setters write _saveData,
 * push a decibel level to the mixer, raise an event and mark the record changed. A sound's own
 * volume sits on its source, so the player's settings never alter it.
 */
#include "foundation/molvane/sound/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenManager.h"

namespace molvane {

namespace {
// Converts a linear volume to decibels: 1 gives 0, 0.5 about -6, and 0.0001 gives -80. The lower
// bound keeps log10 away from 0, where it would return minus infinity; a switched-off channel uses
// that same floor.
float MixerLevel(bool status, float volume) {
    float v = status ? std::clamp(volume, 0.0001f, 1.0f) : 0.0001f;
    return 20.0f * std::log10(v);
}
}  // namespace

void SoundManager::Awake() {
    SingletonMono::Awake();
    // On a duplicate the base has just asked for the object's destruction; returning here keeps it
    // from adding audio sources or reading the table.
    if (I() != this) return;
    _audioMixer = &engine::AudioMixer::Main();
    _musicMixerGroup = _audioMixer->music();
    _sfxMixerGroup = _audioMixer->sfx();
    InitAudioSources();
    // A list authored on the scene object takes precedence: the config file is read when that list
    // is empty.
    if (_cachedSoundSOs.empty()) {
        if (auto text = engine::Resources::LoadText("Configs/SoundConfig"))
            _cachedSoundSOs = LoadSoundTable(*text, "Configs/SoundConfig.json");
    }
    // Null entries are skipped, and if two entries share an identifier the later one wins here,
    // unlike in Cache, where the first one stays.
    for (const auto& s : _cachedSoundSOs)
        if (s) _identifierSoundSODict[s->identifier] = s;
}

void SoundManager::InitAudioSources() {
    _musicAudioSource = gameObject()->AddComponent<engine::AudioSource>();
    _musicAudioSource->SetOutputAudioMixerGroup(_musicMixerGroup);
    for (int i = 0; i < _sfxAudioSourceCount; ++i) {
        auto* s = gameObject()->AddComponent<engine::AudioSource>();
        s->SetOutputAudioMixerGroup(_sfxMixerGroup);
        _sfxAudioSources.push_back(s);
    }
}

void SoundManager::Start() {
    StartCoroutine(ApplyVolumesNextFrame(this));
}

// Reads _saveData after the wait, so a setting changed or loaded in the meantime is the one
// applied.
engine::Routine SoundManager::ApplyVolumesNextFrame(SoundManager* self) {
    co_await engine::NextFrame();
    self->UpdateMusicMixerVolume();
    self->UpdateSFXMixerVolume();
}

// Does nothing until Awake has set _audioMixer; a value stored earlier still reaches the mixer
// through the pass begun in Start.
void SoundManager::UpdateMusicMixerVolume() {
    if (_audioMixer)
        _audioMixer->SetFloat(MUSIC_VOLUME_KEY, MixerLevel(_saveData.musicStatus, _saveData.musicVolume));
}

void SoundManager::UpdateSFXMixerVolume() {
    if (_audioMixer)
        _audioMixer->SetFloat(SFX_VOLUME_KEY, MixerLevel(_saveData.sfxStatus, _saveData.sfxVolume));
}

const SoundSO* SoundManager::Find(const std::string& identifier) const {
    auto it = _identifierSoundSODict.find(identifier);
    return it == _identifierSoundSODict.end() ? nullptr : it->second.get();
}

void SoundManager::Configure(engine::AudioSource* source, const SoundSO& sound, bool loop, float volumeScale,
                             float pitchScale, bool ignoreListnerPause, bool ignoreLisnerVolume,
                             float fadeTime) {
    source->SetClip(sound.clip);
    source->SetLoop(loop);
    source->SetPitch(sound.pitch * pitchScale);
    source->SetIgnoreListenerPause(ignoreListnerPause);
    source->SetIgnoreListenerVolume(ignoreLisnerVolume);
    // A fade still running on this source would keep writing its volume over the one set below, so
    // it goes first. Kill finds it by the source given to SetTarget.
    engine::TweenManager::Main().Kill(source);
    // The asset's volume and the caller's scale multiply: 0.8 with a scale of 0.5 plays at 0.4.
    float target = sound.volume * volumeScale;
    if (fadeTime <= 0) {
        source->SetVolume(target);
    } else {
        source->SetVolume(0);
        // The fade can outlast the source, so the callback holds a Ref and tests it before each
        // write, and the link reports the same state to the tween.
        engine::Ref<engine::AudioSource> ref(source);
        engine::TweenManager::Main()
            .Float(0, target, fadeTime,
                   [ref](float v) {
                       if (ref) ref->SetVolume(v);
                   })
            .SetEase(engine::Ease::Linear)
            .SetTarget(source)
            .SetLink([ref] { return static_cast<bool>(ref); });
    }
    source->Play();
}

void SoundManager::PlayMusic(const std::string& identifier, bool loop, float volumeScale, float pitchScale,
                             bool ignoreListnerPause, bool ignoreLisnerVolume, float fadeTime) {
    if (const SoundSO* s = Find(identifier))
        PlayMusic(*s, loop, volumeScale, pitchScale, ignoreListnerPause, ignoreLisnerVolume, fadeTime);
}

void SoundManager::PlayMusic(const SoundSO& sound, bool loop, float volumeScale, float pitchScale,
                             bool ignoreListnerPause, bool ignoreLisnerVolume, float fadeTime) {
    if (!_musicAudioSource) return;
    _musicAudioSource->Stop();
    Configure(_musicAudioSource, sound, loop, volumeScale, pitchScale, ignoreListnerPause, ignoreLisnerVolume,
              fadeTime);
}

void SoundManager::StopMusic(float fadeTime) {
    if (!_musicAudioSource) return;
    // Ends a fade-in that is still running, which would otherwise pull the volume up while this
    // one pulls it down.
    engine::TweenManager::Main().Kill(_musicAudioSource);
    if (fadeTime <= 0) {
        _musicAudioSource->Stop();
        return;
    }
    engine::Ref<engine::AudioSource> ref(_musicAudioSource);
    // Starts from the present volume, so stopping halfway through a fade-in causes no jump. The
    // source stops when the fade completes; music started before then kills this tween in
    // Configure.
    engine::TweenManager::Main()
        .Float(_musicAudioSource->volume(), 0, fadeTime,
               [ref](float v) {
                   if (ref) ref->SetVolume(v);
               })
        .SetEase(engine::Ease::Linear)
        .SetTarget(_musicAudioSource)
        .SetLink([ref] { return static_cast<bool>(ref); })
        .OnComplete([ref] {
            if (ref) ref->Stop();
        });
}

void SoundManager::PauseMusic() {
    if (_musicAudioSource) _musicAudioSource->Pause();
}

void SoundManager::ResumeMusic() {
    if (_musicAudioSource) _musicAudioSource->UnPause();
}

// Takes the first source in list order that is not playing. With all of them busy the result is
// null and the new effect is dropped; no running sound is cut off.
engine::AudioSource* SoundManager::IdleSfxSource() const {
    for (engine::AudioSource* s : _sfxAudioSources)
        if (!s->isPlaying()) return s;
    return nullptr;
}

// Null means either an unknown identifier or no idle source; the caller can't tell which from the
// result.
engine::AudioSource* SoundManager::PlaySFX(const std::string& identifier, bool loop, float volumeScale,
                                           float pitchScale, bool ignoreListnerPause, bool ignoreLisnerVolume,
                                           float fadeTime) {
    const SoundSO* s = Find(identifier);
    return s ? PlaySFX(*s, loop, volumeScale, pitchScale, ignoreListnerPause, ignoreLisnerVolume, fadeTime)
             : nullptr;
}

engine::AudioSource* SoundManager::PlaySFX(const SoundSO& sound, bool loop, float volumeScale,
                                           float pitchScale, bool ignoreListnerPause, bool ignoreLisnerVolume,
                                           float fadeTime) {
    engine::AudioSource* source = IdleSfxSource();
    if (!source) return nullptr;
    Configure(source, sound, loop, volumeScale, pitchScale, ignoreListnerPause, ignoreLisnerVolume, fadeTime);
    // The source stays in the pool: once it falls silent, a later effect may take it over, so a
    // kept pointer can end up controlling another sound.
    return source;
}

void SoundManager::PlaySFX(std::shared_ptr<engine::AudioClip> clip, engine::AudioMixerGroup* output,
                           float volume, float pitch, bool ignoreListnerPause, bool ignoreLisnerVolume) {
    engine::AudioSource* source = IdleSfxSource();
    if (!source) return;
    source->SetClip(std::move(clip));
    source->SetOutputAudioMixerGroup(output);
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->SetIgnoreListenerPause(ignoreListnerPause);
    source->SetIgnoreListenerVolume(ignoreLisnerVolume);
    source->Play();
}

void SoundManager::Cache(const std::vector<std::shared_ptr<SoundSO>>& sounds) {
    for (const auto& s : sounds) {
        // The first asset registered under an identifier stays, also when the repeat is within the
        // same list.
        if (!s || _identifierSoundSODict.count(s->identifier)) continue;
        _identifierSoundSODict[s->identifier] = s;
        _cachedSoundSOs.push_back(s);
    }
}

// Drops the assets from both the lookup and the list; null entries and unknown identifiers are
// passed over. The argument must not be _cachedSoundSOs itself, since the loop erases from that
// list while walking the argument.
void SoundManager::ClearCache(const std::vector<std::shared_ptr<SoundSO>>& sounds) {
    for (const auto& s : sounds) {
        if (!s) continue;
        auto it = _identifierSoundSODict.find(s->identifier);
        if (it == _identifierSoundSODict.end()) continue;
        _identifierSoundSODict.erase(it);
        _cachedSoundSOs.erase(std::remove(_cachedSoundSOs.begin(), _cachedSoundSOs.end(), s),
                              _cachedSoundSOs.end());
    }
}

void SoundManager::SetMusicStatus(bool value) {
    // Setting the present value again raises no event and marks nothing for saving.
    if (value == _saveData.musicStatus) return;
    _saveData.musicStatus = value;
    UpdateMusicMixerVolume();
    // Listeners run after the stored value and the mixer have changed, so reading MusicStatus()
    // from a handler gives the new state.
    OnMusicStatusChanged.Invoke(value);
    MarkDataChanged();
}

void SoundManager::SetSFXStatus(bool value) {
    if (value == _saveData.sfxStatus) return;
    _saveData.sfxStatus = value;
    UpdateSFXMixerVolume();
    OnSfxStatusChanged.Invoke(value);
    MarkDataChanged();
}

// Stores the value as given; the limit to 0.0001 to 1 is applied in MixerLevel, on the way to the
// mixer.
void SoundManager::SetMusicVolume(float value) {
    if (value == _saveData.musicVolume) return;
    _saveData.musicVolume = value;
    UpdateMusicMixerVolume();
    OnMusicVolumeChanged.Invoke(value);
    MarkDataChanged();
}

void SoundManager::SetSFXVolume(float value) {
    if (value == _saveData.sfxVolume) return;
    _saveData.sfxVolume = value;
    UpdateSFXMixerVolume();
    OnSfxVolumeChanged.Invoke(value);
    MarkDataChanged();
}

// Updates the mixer without raising the change events, so a listener that shows these settings has
// to read them itself after a load.
void SoundManager::OnDataLoaded() {
    UpdateMusicMixerVolume();
    UpdateSFXMixerVolume();
}

}  // namespace molvane
