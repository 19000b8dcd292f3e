/*
 * Makes SDL_mixer follow the game's audio sources by comparing states at each Sync instead of
 * receiving play calls. A source whose playCount differs from the one remembered in its Voice has
 * been started again. Ordinary sources take mixer channels: voices_ tells which channel a source
 * was given, channelOwner_ who holds it now, and a voice's channel counts only while the two
 * agree. Music sources are set aside for SyncMusic, which gives the single stream to one of them.
 * Sync does nothing until Open has succeeded, and Close drops all of this state.
 */
#include "engine/backend/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <set>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/QuietStderr.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// A paused source still counts, so it keeps its channel or the music stream and can resume where
// it was.
bool Audible(const AudioSource& s) {
    return (s.isPlaying() || s.isPaused()) && s.clip() && !s.clip()->IsSilent();
}
}  // namespace

SdlAudio::~SdlAudio() {
    Close();
}

bool SdlAudio::Open() {
    if (open_) return true;
    bool started = false, opened = false;
    {
        // ALSA and the sound servers print lines of their own while SDL looks for a device.
        QuietStderr quiet;
        started = SDL_WasInit(SDL_INIT_AUDIO) || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (started) {
            Mix_Init(MIX_INIT_OGG);
            opened = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        }
    }
    // Reported only after the quiet scope has ended, since the log writes to standard error too.
    if (!started) {
        Log::Warning(std::string("[Audio] No audio device (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    if (!opened) {
        Log::Warning(std::string("[Audio] Cannot open the audio device (") + Mix_GetError() +
                     "); the game runs silent");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

void SdlAudio::Close() {
    if (!open_) return;
    // Playback stops before the sounds it reads are freed, and they are freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    for (auto& [file, music] : musics_)
        if (music) Mix_FreeMusic(music);
    chunks_.clear();
    musics_.clear();
    voices_.clear();
    std::fill(channelOwner_.begin(), channelOwner_.end(), 0);
    musicOwner_ = 0;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

int SdlAudio::MixVolume(float gain) {
    // Written as a negation so that NaN also gives 0 and never reaches the cast. A gain of 0.5
    // gives 64.5, cut to 64.
    if (!(gain > 0)) return 0;
    return std::clamp(static_cast<int>(gain * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) Log::Error("[Audio] Cannot play \"" + file + "\": " + Mix_GetError());
    // A failed load is stored as null too, so a bad file is tried and logged once, not at each
    // play.
    chunks_[file] = chunk;
    return chunk;
}

Mix_Music* SdlAudio::Music(const std::string& file) {
    auto it = musics_.find(file);
    if (it != musics_.end()) return it->second;
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (!music) Log::Error("[Audio] Cannot play music \"" + file + "\": " + Mix_GetError());
    musics_[file] = music;
    return music;
}

bool SdlAudio::IsMusic(const AudioSource& source) const {
    const AudioMixerGroup* group = source.outputAudioMixerGroup();
    return group && group->audioMixer() && group->IsWithin(group->audioMixer()->music());
}

int SdlAudio::ChannelOf(const AudioSource& source) const {
    auto it = voices_.find(source.GetInstanceID());
    if (it == voices_.end() || it->second.channel < 0) return -1;
    // The voice may remember a channel that another source has since taken, hence the check of the
    // owner.
    return channelOwner_[it->second.channel] == source.GetInstanceID() ? it->second.channel : -1;
}

const AudioSource* SdlAudio::MusicSource() const {
    // Searched by id at each call, so a source that no longer exists gives null and not a dangling
    // pointer.
    for (const AudioSource* s : AudioSource::All())
        if (s->GetInstanceID() == musicOwner_) return s;
    return nullptr;
}

void SdlAudio::Sync() {
    if (!open_) return;
    std::set<int> alive;
    std::vector<AudioSource*> music;
    for (AudioSource* s : AudioSource::All()) {
        int id = s->GetInstanceID();
        alive.insert(id);
        if (IsMusic(*s)) {
            music.push_back(s);
            continue;
        }
        Voice& v = voices_[id];
        if (v.channel >= 0 && channelOwner_[v.channel] != id)
            v.channel = -1;  // finished and taken by another
        bool audible = Audible(*s);
        // The count, unlike isPlaying, also reveals a restart during playback: 3 remembered and 4
        // now means play again from the beginning.
        if (audible && s->playCount() != v.playCount) {
            if (v.channel >= 0) Mix_HaltChannel(v.channel);
            v.channel = -1;
            v.paused = false;
            if (Mix_Chunk* chunk = Chunk(s->clip()->file().string())) {
                // The first -1 asks for any free channel; the last argument counts repeats, so 0
                // plays once. With no channel free the result is -1 and the source stays unheard.
                int ch = Mix_PlayChannel(-1, chunk, s->loop() ? -1 : 0);
                if (ch >= 0 && ch < kChannels) {
                    channelOwner_[ch] = id;
                    v.channel = ch;
                }
            }
        } else if (!audible && v.channel >= 0) {
            Mix_HaltChannel(v.channel);
            channelOwner_[v.channel] = 0;
            v.channel = -1;
        }
        // Recorded even when the clip did not load or no channel was free, so that play is
        // dropped, not retried each frame.
        v.playCount = s->playCount();
        if (v.channel < 0) continue;
        bool held = s->isPaused() || s->HeldByListener();
        if (held != v.paused) {
            held ? Mix_Pause(v.channel) : Mix_Resume(v.channel);
            v.paused = held;
        }
        Mix_Volume(v.channel, MixVolume(s->EffectiveVolume()));
    }
    SyncMusic(music);
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (alive.count(it->first)) {
            ++it;
            continue;
        }
        // Halts only a channel the vanished source still owns; otherwise another source's sound
        // would be cut off.
        if (it->second.channel >= 0 && channelOwner_[it->second.channel] == it->first) {
            Mix_HaltChannel(it->second.channel);
            channelOwner_[it->second.channel] = 0;
        }
        it = voices_.erase(it);
    }
}

void SdlAudio::SyncMusic(const std::vector<AudioSource*>& music) {
    AudioSource* started = nullptr;
    for (AudioSource* s : music) {
        Voice& v = voices_[s->GetInstanceID()];
        // If several sources start in the same frame, the last in the list wins. The others'
        // counts are recorded as well, so they do not take over a frame later.
        if (Audible(*s) && s->playCount() != v.playCount) started = s;
        v.playCount = s->playCount();
    }
    if (started) {
        Mix_Music* stream = Music(started->clip()->file().string());
        // Here the number counts plays, so 1 is once, where Mix_PlayChannel counts repeats.
        if (stream && Mix_PlayMusic(stream, started->loop() ? -1 : 1) == 0) {
            musicOwner_ = started->GetInstanceID();
            musicPaused_ = false;
        }
    }
    AudioSource* owner = nullptr;
    for (AudioSource* s : music)
        if (s->GetInstanceID() == musicOwner_) owner = s;
    // Covers an owner that stopped, vanished or left the music group. Music it displaced earlier
    // does not come back by itself, as its count is already recorded.
    if (!owner || !Audible(*owner)) {
        if (musicOwner_ != 0) Mix_HaltMusic();
        musicOwner_ = 0;
        return;
    }
    bool held = owner->isPaused() || owner->HeldByListener();
    if (held != musicPaused_) {
        held ? Mix_PauseMusic() : Mix_ResumeMusic();
        musicPaused_ = held;
    }
    Mix_VolumeMusic(MixVolume(owner->EffectiveVolume()));
}

}  // namespace engine
