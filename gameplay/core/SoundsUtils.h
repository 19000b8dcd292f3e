#pragma once

#include "engine/core/Component.h"

// Gives a template's button the button sound: wire ButtonClick to the button's click.
class SoundsUtils : public engine::Cloneable<SoundsUtils> {
public:
    bool WantsUpdate() const override { return false; }
    void ButtonClick();
};
