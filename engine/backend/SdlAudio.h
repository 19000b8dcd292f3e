#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class AudioSource;

// Plays the engine's audio sources through SDL_mixer: each frame it looks at every AudioSource and
// makes the mixer follow it. Sources routed to the mixer's "Music" group share the one music
// stream (the one started last plays); every other source plays on a channel of its own while one is
// free. Volumes are the sources' effective gain (volume, mute, mixer-group decibels, listener).
// Silent clips (no file) keep their timing in the source and play nothing here.
class SdlAudio {
public:
    static constexpr int kChannels = 32;

    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the audio device; false (and a warning) when there is none, and the game runs silent.
    bool Open();
    void Close();
    bool isOpen() const { return open_; }

    // Brings the mixer in line with the sources; call once a frame.
    void Sync();

    // The channel a source plays on, or -1.
    int ChannelOf(const AudioSource& source) const;
    // The source that owns the music stream, or nothing.
    const AudioSource* MusicSource() const;
    // Mixer volume (0 to 128) for a gain of 0 to 1.
    static int MixVolume(float gain);

private:
    struct Voice {
        uint64_t playCount = 0;
        int channel = -1;
        bool paused = false;
    };
    Mix_Chunk* Chunk(const std::string& file);
    Mix_Music* Music(const std::string& file);
    bool IsMusic(const AudioSource& source) const;
    void SyncMusic(const std::vector<AudioSource*>& music);

    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> musics_;
    std::map<int, Voice> voices_;  // by source instance id
    std::vector<int> channelOwner_ = std::vector<int>(kChannels, 0);
    int musicOwner_ = 0;
    uint64_t musicPlayCount_ = 0;
    bool musicPaused_ = false;
};

}  // namespace engine
