#pragma once

#include <string>

namespace Velmora::Libs {

// What the rating flow may ask of the game: its store application id. The start-up answers it.
class IRateMeActionProvider {
public:
    virtual ~IRateMeActionProvider() = default;
    virtual std::string StoreAppId() = 0;
};

}  // namespace Velmora::Libs
