#include "foundation/molvane/sound/SoundSO.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "foundation/molvane/sound/SoundManager.h"

namespace molvane {

namespace {
std::vector<std::shared_ptr<SoundSO>> One(const SoundSO& s) {
    return {std::make_shared<SoundSO>(s)};
}
}  // namespace

void SoundSO::Cache() {
    if (SoundManager::IsSingletonAlive()) SoundManager::I()->Cache(One(*this));
}

void SoundSO::ClearCache() {
    if (SoundManager::IsSingletonAlive()) SoundManager::I()->ClearCache(One(*this));
}

void SoundSO::PlayMusic(bool loop, float volumeScale, float pitchScale, bool ignoreListnerPause,
                        bool ignoreLisnerVolume, float fadeTime) {
    if (SoundManager::IsSingletonAlive())
        SoundManager::I()->PlayMusic(*this, loop, volumeScale, pitchScale, ignoreListnerPause,
                                     ignoreLisnerVolume, fadeTime);
}

engine::AudioSource* SoundSO::PlaySFX(bool loop, float volumeScale, float pitchScale, bool ignoreListnerPause,
                                      bool ignoreLisnerVolume, float fadeTime) {
    if (!SoundManager::IsSingletonAlive()) return nullptr;
    return SoundManager::I()->PlaySFX(*this, loop, volumeScale, pitchScale, ignoreListnerPause,
                                      ignoreLisnerVolume, fadeTime);
}

std::vector<std::shared_ptr<SoundSO>> LoadSoundTable(const std::string& text, const std::string& source) {
    std::vector<std::shared_ptr<SoundSO>> out;
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) {
        engine::Log::Error("[SoundManager] " + source + ": the sound table is not a JSON array of rows");
        return out;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& row = j[i];
        auto fail = [&](const std::string& field) {
            engine::Log::Error("[SoundManager] " + source + " row " + std::to_string(i) + ": field \"" +
                               field + "\" is missing or has the wrong type; the row is left out");
        };
        if (!row.is_object() || !row.contains("identifier") || !row["identifier"].is_string()) {
            fail("identifier");
            continue;
        }
        auto s = std::make_shared<SoundSO>();
        s->identifier = row["identifier"].get<std::string>();
        std::string clip = s->identifier;
        if (row.contains("clip")) {
            if (!row["clip"].is_string()) {
                fail("clip");
                continue;
            }
            clip = row["clip"].get<std::string>();
        }
        if (row.contains("volume")) {
            if (!row["volume"].is_number()) {
                fail("volume");
                continue;
            }
            s->volume = row["volume"].get<float>();
        }
        if (row.contains("pitch")) {
            if (!row["pitch"].is_number()) {
                fail("pitch");
                continue;
            }
            s->pitch = row["pitch"].get<float>();
        }
        s->clip = engine::AudioClip::Load(clip);
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace molvane
