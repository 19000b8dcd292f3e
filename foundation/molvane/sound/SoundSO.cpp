/*
 * Passes a sound's own calls on to the live SoundManager and builds sounds from JSON text. The
 * forwarding methods check IsSingletonAlive() first, so without a manager they do nothing, or
 * return null. Loading judges each row by itself: a bad one is logged and skipped while the rest
 * still load. The finished list goes back to the caller, and nothing is registered with the
 * manager here.
 */
#include "foundation/molvane/sound/SoundSO.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "foundation/molvane/json/JsonReader.h"
#include "foundation/molvane/sound/SoundManager.h"

namespace molvane {

namespace {
// The asset itself as a one-element list; empty when it is not held by a shared pointer.
std::vector<std::shared_ptr<SoundSO>> Self(SoundSO& sound) {
    // On an object without a shared owner, weak_from_this() gives an empty pointer, where
    // shared_from_this() would throw; the case can then be logged.
    std::shared_ptr<SoundSO> self = sound.weak_from_this().lock();
    if (!self) {
        engine::Log::Error("[SoundManager] The sound \"" + sound.identifier +
                           "\" is not a shared asset and cannot be cached");
        // Cache and ClearCache loop over this list, so an empty one makes the call do nothing.
        return {};
    }
    return {std::move(self)};
}
}  // namespace

void SoundSO::Cache() {
    if (SoundManager::IsSingletonAlive()) SoundManager::I()->Cache(Self(*this));
}

void SoundSO::ClearCache() {
    if (SoundManager::IsSingletonAlive()) SoundManager::I()->ClearCache(Self(*this));
}

void SoundSO::PlayMusic(bool loop, float volumeScale, float pitchScale, bool ignoreListnerPause,
                        bool ignoreLisnerVolume, float fadeTime) {
    if (SoundManager::IsSingletonAlive())
        SoundManager::I()->PlayMusic(*this, loop, volumeScale, pitchScale, ignoreListnerPause,
                                     ignoreLisnerVolume, fadeTime);
}

// Null when there is no manager and also when every effect source is busy.
engine::AudioSource* SoundSO::PlaySFX(bool loop, float volumeScale, float pitchScale, bool ignoreListnerPause,
                                      bool ignoreLisnerVolume, float fadeTime) {
    if (!SoundManager::IsSingletonAlive()) return nullptr;
    return SoundManager::I()->PlaySFX(*this, loop, volumeScale, pitchScale, ignoreListnerPause,
                                      ignoreLisnerVolume, fadeTime);
}

namespace {

// A number member of a row read as a float; nothing when it is not a number or a float cannot hold
// it (1e39 is refused, never turned into infinity).
std::optional<float> FloatMember(const nlohmann::json& row, const char* name, float fallback,
                                 std::string& reason) {
    // An absent member is fine and takes the fallback; one that is present with the wrong type,
    // null included, is refused.
    if (!row.contains(name)) return fallback;
    const nlohmann::json& value = row[name];
    if (!value.is_number()) {
        reason = "is missing or has the wrong type";
        return std::nullopt;
    }
    const double v = value.get<double>();
    // Checked while still a double, because converting a value beyond float's range is undefined
    // behaviour.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        reason = "is out of range";
        return std::nullopt;
    }
    return static_cast<float>(v);
}

}  // namespace

std::vector<std::shared_ptr<SoundSO>> LoadSoundTable(const std::string& text, const std::string& source) {
    std::vector<std::shared_ptr<SoundSO>> out;
    auto parsed = molvane::JsonReader::Parse<nlohmann::json>(text);
    // Text that failed to parse becomes a JSON null, so the array check below reports both broken
    // text and a wrong top-level type.
    const nlohmann::json j = parsed ? std::move(*parsed) : nlohmann::json();
    if (!j.is_array()) {
        engine::Log::Error("[SoundManager] " + source + ": the sound table is not a JSON array of rows");
        return out;
    }
    // Holds the identifiers of accepted rows. If row 1 is refused for its volume, row 2 may still
    // use the same identifier.
    std::set<std::string> identifiers;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& row = j[i];
        auto refuse = [&](const std::string& field, const std::string& reason) {
            engine::Log::Error("[SoundManager] " + source + " row " + std::to_string(i + 1) + ": field \"" +
                               field + "\" " + reason + "; the row is left out");
        };
        auto fail = [&](const std::string& field) { refuse(field, "is missing or has the wrong type"); };
        // The order matters: the type and presence tests must pass before row["identifier"] is
        // read, since indexing a const JSON object with an absent key is not allowed.
        if (!row.is_object() || !row.contains("identifier") || !row["identifier"].is_string()) {
            fail("identifier");
            continue;
        }
        auto s = std::make_shared<SoundSO>();
        s->identifier = row["identifier"].get<std::string>();
        if (s->identifier.empty()) {
            refuse("identifier", "is empty");
            continue;
        }
        if (identifiers.count(s->identifier)) {
            refuse("identifier", "\"" + s->identifier + "\" is already used by an earlier row");
            continue;
        }
        // Without a "clip" member the identifier doubles as the clip name: a row with just the
        // identifier "click" loads the clip "click".
        std::string clip = s->identifier;
        if (row.contains("clip")) {
            if (!row["clip"].is_string()) {
                fail("clip");
                continue;
            }
            clip = row["clip"].get<std::string>();
        }
        std::string reason;
        const std::optional<float> volume = FloatMember(row, "volume", 1, reason);
        if (!volume) {
            refuse("volume", reason);
            continue;
        }
        // Both ends are accepted, so a volume of 0 is a valid, silent sound.
        if (!(*volume >= 0 && *volume <= 1)) {
            refuse("volume", "is outside 0 to 1");
            continue;
        }
        const std::optional<float> pitch = FloatMember(row, "pitch", 1, reason);
        if (!pitch) {
            refuse("pitch", reason);
            continue;
        }
        // Negative pitches down to -3 pass; -3 and 3 themselves are allowed, and just 0 is refused
        // between them.
        if (*pitch == 0 || *pitch < -3 || *pitch > 3) {
            refuse("pitch", "is 0 or outside -3 to 3");
            continue;
        }
        s->volume = *volume;
        s->pitch = *pitch;
        // Loaded after the checks, so a refused row costs no clip load.
        s->clip = engine::AudioClip::Load(clip);
        // Has to come before the move on the next line, which leaves s empty.
        identifiers.insert(s->identifier);
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace molvane
