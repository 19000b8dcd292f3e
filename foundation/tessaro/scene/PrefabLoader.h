#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "foundation/tessaro/scene/ISceneLoader.h"

namespace tessaro {

// Loads a scene as the template `rootResources` + "/" + scene name, built under `rootTransfrom` (the
// scene root when none is given) on the next frame. A name without a template builds nothing; so does
// a load whose parent was destroyed meanwhile (with a log line).
class PrefabLoader : public ISceneLoader {
public:
    PrefabLoader(std::string rootResources, engine::Transform* rootTransfrom);

    engine::Task<void> LoadScene(std::string sceneName) override;

    // The template path of a scene name.
    std::string PathOf(const std::string& sceneName) const;

private:
    std::string _rootPrefab;
    engine::Ref<engine::Transform> _rootTrans;
    bool _hasRoot = false;
};

}  // namespace tessaro
