#pragma once

#include <string>

namespace Velmora::Libs {

// Opens a web or store address outside the game. The composition makes it the engine's opener.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    virtual void OpenURL(const std::string& url) = 0;
};

}  // namespace Velmora::Libs
