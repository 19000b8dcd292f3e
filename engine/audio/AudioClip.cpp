/*
 * Finds sounds by id and reads their length, sample rate and channel count from WAV or Ogg Vorbis
 * headers, without decoding samples. Load checks the id, looks in a process-wide cache, then tries
 * a .wav and a .ogg file through FromFile and falls back on a silent clip. FromFile reads the
 * whole file into memory, hands the bytes to one of the two parsers and keeps only the result and
 * the path.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Builds the value low byte first, so the host's byte order does not matter; the unsigned char
// casts keep bytes of 0x80 and above from sign-extending. There is no bounds check: the caller
// must know that at + 4 bytes are present.
uint32_t U32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                         << 8);
}
uint64_t U64(std::string_view b, size_t at) {
    return static_cast<uint64_t>(U32(b, at)) | static_cast<uint64_t>(U32(b, at + 4)) << 32;
}

std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

}  // namespace

// Walks the RIFF chunks from offset 12, skipping unknown ones, until "data" is reached. The format
// chunk has to come first, because its byte rate turns the data size into seconds.
std::optional<AudioClip::Format> AudioClip::ReadWavFormat(std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    size_t at = 12;
    std::optional<Format> format;
    uint32_t byteRate = 0;
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        uint32_t size = U32(b, at + 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) return std::nullopt;
            Format f;
            f.channels = U16(b, body + 2);
            f.frequency = static_cast<int>(U32(b, body + 4));
            byteRate = U32(b, body + 8);
            if (f.channels == 0 || f.frequency == 0 || byteRate == 0) return std::nullopt;
            format = f;
        } else if (id == "data") {
            if (!format) return std::nullopt;
            // A writer that streamed the file may leave the size open; the bytes present count.
            uint64_t available = b.size() - body;
            // With a byte rate of 176400, a declared size of 0xFFFFFFFF and 352800 bytes present,
            // the smaller count wins and the length is 2 s.
            uint64_t bytes = size < available ? size : available;
            format->length = static_cast<float>(static_cast<double>(bytes) / byteRate);
            return format;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

std::optional<AudioClip::Format> AudioClip::ReadOggFormat(std::string_view b) {
    // The first page carries the Vorbis identification header; the last page's granule position is
    // the number of samples per channel.
    if (b.size() < 58 || b.substr(0, 4) != "OggS") return std::nullopt;
    // Byte 26 counts the entries of the segment table that follows the 27-byte page header, so
    // with one segment the first packet starts at byte 28.
    size_t segments = static_cast<unsigned char>(b[26]);
    size_t packet = 27 + segments;
    if (packet + 16 > b.size() || b[packet] != 1 || b.substr(packet + 1, 6) != "vorbis") return std::nullopt;
    Format f;
    f.channels = static_cast<unsigned char>(b[packet + 11]);
    f.frequency = static_cast<int>(U32(b, packet + 12));
    if (f.channels == 0 || f.frequency == 0) return std::nullopt;
    size_t last = b.rfind("OggS");
    if (last == std::string_view::npos || last + 14 > b.size()) return std::nullopt;
    uint64_t granule = U64(b, last + 6);
    // All bits set marks a page on which no packet ends, so it holds no sample count. Otherwise
    // 96000 samples at 48000 Hz give 2 s.
    if (granule == ~uint64_t{0}) return std::nullopt;
    f.length = static_cast<float>(static_cast<double>(granule) / f.frequency);
    return f;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(std::string name, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("[AudioClip] Cannot read \"" + file.string() + "\"");
        return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string bytes = ss.str();
    // Only the exact extension ".ogg" selects the Ogg parser; anything else is read as WAV.
    std::optional<Format> f = file.extension() == ".ogg" ? ReadOggFormat(bytes) : ReadWavFormat(bytes);
    if (!f) {
        Log::Error("[AudioClip] \"" + file.string() + "\" is not a readable " +
                   (file.extension() == ".ogg" ? "Ogg Vorbis" : "WAV") + " file");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), f->length, file, f->frequency, f->channels);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view id) {
    if (!Resources::IsSafeRelativePath(id)) {
        Log::Error("[AudioClip] \"" + std::string(id) + "\" is not a sound id");
        return nullptr;
    }
    std::filesystem::path base = Resources::DataRoot() / "Sounds" / std::string(id);
    // The key has no extension, so one id has one entry whichever file it came from.
    std::string key = base.string();
    auto found = Cache().find(key);
    if (found != Cache().end()) return found->second;

    std::shared_ptr<AudioClip> clip;
    bool hadFile = false;
    for (const char* ext : {".wav", ".ogg"}) {
        std::filesystem::path file = base;
        // Appending, unlike replace_extension, keeps a dot inside the id: "a.b" becomes "a.b.wav".
        file += ext;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        hadFile = true;
        clip = FromFile(std::string(id), file);
        // An unreadable .wav does not end the search; the .ogg is still tried.
        if (clip) break;
    }
    if (!clip) {
        if (hadFile) Log::Error("[AudioClip] \"" + std::string(id) + "\" plays as a silent clip");
        clip = std::make_shared<AudioClip>(std::string(id), kSilentLength);
    }
    // Silent clips are cached too, so a file added later is not noticed until ClearCache.
    Cache()[key] = clip;
    return clip;
}

void AudioClip::ClearCache() {
    // Clips still held elsewhere live on, but the next Load of their id makes a separate object.
    Cache().clear();
}

}  // namespace engine
