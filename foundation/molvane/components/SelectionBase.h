#pragma once

#include "engine/core/Component.h"

namespace molvane {

// An editor aid (a click on a child selects the object that carries it); no behaviour in the game.
class SelectionBase : public engine::Cloneable<SelectionBase> {
public:
    bool WantsUpdate() const override { return false; }
};

}  // namespace molvane
