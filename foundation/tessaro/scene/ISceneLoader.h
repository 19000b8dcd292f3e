#pragma once

#include <string>

#include "engine/routine/Task.h"

namespace tessaro {

// Brings the controller of a scene name into being; the task ends when the load has ended (whether or
// not it produced a controller: SceneManager checks that).
class ISceneLoader {
public:
    virtual ~ISceneLoader() = default;
    virtual engine::Task<void> LoadScene(std::string sceneName) = 0;
};

}  // namespace tessaro
