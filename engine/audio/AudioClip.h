#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A sound by id: its length, and the file it plays from. Sounds live in data/Sounds/<id>.wav or
// data/Sounds/<id>.ogg; a sound with no file is a silent clip of kSilentLength seconds, so every
// id plays (and ends) the same with or without its file.
class AudioClip {
public:
    static constexpr float kSilentLength = 1.0f;

    AudioClip(std::string name, float length, std::filesystem::path file = {}, int frequency = 0,
              int channels = 0)
        : name_(std::move(name)),
          length_(length),
          file_(std::move(file)),
          frequency_(frequency),
          channels_(channels) {}

    const std::string& name() const { return name_; }
    // Seconds.
    float length() const { return length_; }
    // The sound file; empty for a silent clip.
    const std::filesystem::path& file() const { return file_; }
    bool IsSilent() const { return file_.empty(); }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

    // The clip of `id` (a path under data/Sounds without extension, "sfx-drop-item"), loaded once and
    // shared. A missing file gives a silent clip; a file that cannot be read gives a silent clip and
    // an error line naming it. An id that leaves the folder ("../x", "/x") gives nothing.
    static std::shared_ptr<AudioClip> Load(std::string_view id);
    // Reads a clip from a file; nothing (and an error line) when it is not a readable WAV or Ogg
    // Vorbis file.
    static std::shared_ptr<AudioClip> FromFile(std::string name, const std::filesystem::path& file);
    static void ClearCache();

    struct Format {
        float length = 0;
        int frequency = 0;
        int channels = 0;
    };
    // The length and format of WAV (PCM or float) and Ogg Vorbis data; nothing when the data is
    // neither or is cut short.
    static std::optional<Format> ReadWavFormat(std::string_view bytes);
    static std::optional<Format> ReadOggFormat(std::string_view bytes);

private:
    std::string name_;
    float length_;
    std::filesystem::path file_;
    int frequency_;
    int channels_;
};

}  // namespace engine
