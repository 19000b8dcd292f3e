#pragma once

#include "foundation/molvane/singleton/Singleton.h"

// The sound that nearly every button of the game makes.
class GameSound : public molvane::Singleton<GameSound> {
public:
    void PlayButtonClickSFX();
};
