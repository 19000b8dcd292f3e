/*
 * Instantiates the template without a parent after one frame, leaving the check for a controller
 * to SceneManager.
 */
#include "foundation/tessaro/scene/SceneLoader.h"

#include "engine/resources/Resources.h"

namespace tessaro {

engine::Task<void> SceneLoader::LoadScene(std::string sceneName) {
    co_await engine::NextFrame();
    if (engine::Resources::HasPrefab(sceneName)) engine::Resources::Instantiate(sceneName, nullptr);
}

}  // namespace tessaro
