/*
 * Builds a screen template under a chosen parent one frame after the request, once it has checked
 * that the parent is still there.
 */
#include "foundation/tessaro/scene/PrefabLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace tessaro {

namespace {

// Gone, or to be destroyed at the end of this frame (with everything under it).
bool Gone(const engine::Transform* parent) {
    if (!parent) return true;
    for (const engine::GameObject* g = parent->gameObject(); g; g = g->parent())
        if (g->IsPendingDestroy()) return true;
    return false;
}

}  // namespace

PrefabLoader::PrefabLoader(std::string rootResources, engine::Transform* rootTransfrom)
    : _rootPrefab(std::move(rootResources)), _rootTrans(rootTransfrom), _hasRoot(rootTransfrom != nullptr) {}

// Root "UI/Popups" or "UI/Popups/" with the name "Shop" gives "UI/Popups/Shop"; an empty root
// leaves the name as it is.
std::string PrefabLoader::PathOf(const std::string& sceneName) const {
    if (_rootPrefab.empty()) return sceneName;
    if (_rootPrefab.back() == '/') return _rootPrefab + sceneName;
    return _rootPrefab + "/" + sceneName;
}

engine::Task<void> PrefabLoader::LoadScene(std::string sceneName) {
    std::string path = PathOf(sceneName);
    co_await engine::NextFrame();
    if (!engine::Resources::HasPrefab(path)) co_return;
    // _hasRoot tells a parent that has died from one that was not given: both read as null here,
    // but only the second means the scene root.
    if (_hasRoot && Gone(_rootTrans.get())) {
        engine::Log::Error("[Scene] The parent of \"" + path + "\" was destroyed before it loaded");
        co_return;
    }
    engine::Resources::Instantiate(path, _rootTrans.get());
}

}  // namespace tessaro
