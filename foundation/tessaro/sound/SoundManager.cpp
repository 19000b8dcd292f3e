/*
 * Builds a name-to-clip map from the sound folder when the component wakes, then serves play
 * requests from memory. A request finds its clip first, so an unknown id never touches the pool;
 * it then takes an idle player or has one made, and sets clip and volume before starting it. Pool
 * entries can go empty when a player is destroyed, so other methods reach the pool through
 * Players(), which skips them.
 */
#include "foundation/tessaro/sound/SoundManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace tessaro::sound {

namespace {

// The extension is compared in lower case, so "Hit.WAV" passes. Taking unsigned char keeps tolower
// defined for bytes above 127.
bool IsSoundFile(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".wav" || ext == ".ogg";
}

}  // namespace

void SoundManager::Awake() {
    LoadClips();
    for (int i = 0; i < POOL_INITIAL_SIZE; ++i) CreatePlayer();
}

void SoundManager::LoadClips() {
    std::filesystem::path folder = engine::Resources::DataRoot() / kSoundFolder;
    std::error_code ec;
    // A missing folder is no error: the map stays empty and nothing is logged.
    if (!std::filesystem::is_directory(folder, ec)) return;
    std::vector<std::filesystem::path> files;
    // Errors arrive in ec instead of as exceptions. One ends the walk, but the files gathered so
    // far are still loaded.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && IsSoundFile(it->path())) files.push_back(it->path());
    }
    if (ec)
        engine::Log::Error("[Sound] Could not list the folder \"" + folder.string() + "\": " + ec.message());
    // Directory order is unspecified; sorting makes the winner among equal names repeatable, since
    // AddClip overwrites: a/hit.ogg, then b/hit.ogg, leaves the second.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // A file that cannot be read is named in an error line by FromFile and left out.
        if (auto clip = engine::AudioClip::FromFile(file.stem().string(), file)) AddClip(std::move(clip));
    }
}

void SoundManager::AddClip(std::shared_ptr<engine::AudioClip> clip) {
    if (!clip) return;
    std::string name = clip->name();
    dictClips[name] = std::move(clip);
}

engine::AudioSource* SoundManager::CreatePlayer() {
    if (!gameObject()) return nullptr;
    engine::Transform* parent = transform();
    engine::AudioSource* player = nullptr;
    if (engine::Resources::HasPrefab(kPlayerTemplate)) {
        if (engine::GameObject* g = engine::Resources::Instantiate(kPlayerTemplate, parent)) {
            player = g->GetComponent<engine::AudioSource>();
            if (!player) {
                engine::Log::Error(std::string("[Sound] The template \"") + kPlayerTemplate +
                                   "\" has no AudioSource; one is added");
                player = g->AddComponent<engine::AudioSource>();
            }
        }
    }
    // Reached without a player when no template is registered or when instantiating it gave
    // nothing.
    if (!player)
        player = engine::GameObject::Create("AudioSource", parent)->AddComponent<engine::AudioSource>();
    audioSourcesPool.emplace_back(player);
    return player;
}

std::vector<engine::AudioSource*> SoundManager::Players() const {
    std::vector<engine::AudioSource*> out;
    for (const auto& p : audioSourcesPool)
        if (p) out.push_back(p.get());
    return out;
}

// Reaches sounds already playing too; the stored value serves players made later.
void SoundManager::SetSound(float value) {
    _sound = value;
    for (engine::AudioSource* player : Players()) player->SetVolume(value);
}

void SoundManager::PlaySound(const std::string& soundId) {
    auto clip = dictClips.find(soundId);
    if (clip == dictClips.end()) {
        engine::Log::Error("Sound ID not found: " + soundId);
        return;
    }
    engine::AudioSource* player = nullptr;
    for (engine::AudioSource* candidate : Players()) {
        if (!candidate->isPlaying()) {
            player = candidate;
            break;
        }
    }
    if (!player) player = CreatePlayer();
    if (!player) {
        engine::Log::Warning("No available audio source!");
        return;
    }
    player->SetClip(clip->second);
    // A player just made by CreatePlayer has not been through SetSound, so the volume is set on
    // each play.
    player->SetVolume(_sound);
    player->Play();
}

}  // namespace tessaro::sound
