/*
 * Turns resource paths into sprites and keeps them in a process-wide cache that owns them. Load
 * checks the path, looks in the cache, applies configured settings, then takes the size from the
 * PNG header or falls back to a placeholder. Register puts a sprite described in code into the
 * same cache, so whichever call makes a path's sprite first decides it. Configure must therefore
 * run before the first Load of its path to have an effect.
 */
#include "engine/render/SpriteLoader.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
struct Settings {
    float pixelsPerUnit = 100;
    Vector4 border{};
};
// The transparent comparator std::less<> lets a string_view be looked up without building a
// string.
std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<Sprite>, std::less<>> cache;
    return cache;
}
std::map<std::string, Settings, std::less<>>& Configured() {
    static std::map<std::string, Settings, std::less<>> settings;
    return settings;
}
uint32_t BigEndian(const unsigned char* b) {
    // Bytes 00 00 01 00 give 256.
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
}
}  // namespace

std::optional<Vector2> SpriteLoader::ReadPngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // A PNG starts with an 8-byte signature, then the IHDR chunk: length at 8, type at 12, width
    // at 16, height at 20. So 24 bytes reach the end of the height.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (in.gcount() != static_cast<std::streamsize>(sizeof head)) return std::nullopt;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i)
        if (head[i] != kSignature[i]) return std::nullopt;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return std::nullopt;
    uint32_t w = BigEndian(head + 16), h = BigEndian(head + 20);
    if (w == 0 || h == 0 || w > 65535 || h > 65535) return std::nullopt;
    return Vector2{float(w), float(h)};
}

const Sprite* SpriteLoader::Load(std::string_view path) {
    if (!Resources::IsSafeRelativePath(path)) return nullptr;
    auto& cache = Cache();
    // Placeholders are cached too, so a missing picture is logged once and a file added later is
    // not picked up.
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    Sprite::Desc desc;
    if (auto it = Configured().find(path); it != Configured().end()) {
        desc.pixelsPerUnit = it->second.pixelsPerUnit;
        desc.border = it->second.border;
    }
    std::filesystem::path file = Resources::DataRoot() / (std::string(path) + ".png");
    // With an error code, a file system failure counts as no file instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        if (auto size = ReadPngSize(file.string())) {
            desc.pixelSize = *size;
        } else {
            Log::Error("[Sprite] Cannot read the picture \"" + file.string() + "\"; drawing a placeholder");
            desc.placeholder = true;
            desc.pixelSize = {kPlaceholderSize, kPlaceholderSize};
        }
    } else {
        Log::Warning("[Sprite] No picture for \"" + std::string(path) + "\"; drawing a placeholder");
        desc.placeholder = true;
        desc.pixelSize = {kPlaceholderSize, kPlaceholderSize};
    }
    auto sprite = std::make_unique<Sprite>(std::string(path), desc);
    const Sprite* raw = sprite.get();
    cache.emplace(std::string(path), std::move(sprite));
    return raw;
}

void SpriteLoader::Configure(std::string path, float pixelsPerUnit, Vector4 border) {
    Configured()[std::move(path)] = Settings{pixelsPerUnit, border};
}

const Sprite* SpriteLoader::Register(std::string path, Sprite::Desc desc) {
    if (!Resources::IsSafeRelativePath(path)) return nullptr;
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    // The path is copied here because it is still needed as the cache key below.
    auto sprite = std::make_unique<Sprite>(path, desc);
    const Sprite* raw = sprite.get();
    cache.emplace(std::move(path), std::move(sprite));
    return raw;
}

}  // namespace engine
