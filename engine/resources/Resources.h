#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Loading by path. Templates ("UI/Popup/LosePopup") are factories that build an object tree;
// text assets are files under the data folder (path + ".json", ".txt", or the exact name).
class Resources {
public:
    using Factory = std::function<GameObject*(Transform* parent)>;

    static void SetDataRoot(std::filesystem::path root);
    static const std::filesystem::path& DataRoot();

    // The text of a data file; nothing (and a log line) for an unknown path.
    static std::optional<std::string> LoadText(std::string_view path);
    // True for a relative path that stays inside the data folder (no "..", not absolute, not empty).
    static bool IsSafeRelativePath(std::string_view path);

    // The file a text path resolves to, if any.
    static std::optional<std::filesystem::path> ResolveFile(std::string_view path);

    static void RegisterPrefab(std::string path, Factory factory);
    // Forgets a template (a test of a build without it); false when none was registered there.
    static bool UnregisterPrefab(std::string_view path);
    static bool HasPrefab(std::string_view path);
    static std::vector<std::string> PrefabPaths();
    // Builds the template under `parent`; nothing (and a log line) for an unknown path.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
};

// Registers a template at static-initialisation time: `static PrefabRegistrar r("UI/X", Build);`
struct PrefabRegistrar {
    PrefabRegistrar(std::string path, Resources::Factory factory) {
        Resources::RegisterPrefab(std::move(path), std::move(factory));
    }
};

// Clones an object tree: an object built from a template is built again from it; otherwise names,
// flags, transforms and every component that can be cloned are copied.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

}  // namespace engine
