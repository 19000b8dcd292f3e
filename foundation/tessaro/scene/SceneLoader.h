#pragma once

#include <string>

#include "foundation/tessaro/scene/ISceneLoader.h"

namespace tessaro {

// The default loader. Our engine runs one scene, so a "scene" of the navigation stack is a template
// (a factory registered with engine::Resources) whose path is the scene name; loading it builds that
// template at the root of the running scene, beside what is already there, and the Controller on it
// registers itself. The build happens on the next frame, as an engine's additive load would; a name
// without a template ends the load with nothing built.
class SceneLoader : public ISceneLoader {
public:
    engine::Task<void> LoadScene(std::string sceneName) override;
};

}  // namespace tessaro
