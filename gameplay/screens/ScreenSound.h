#pragma once

#include <string>

// The sound effects the screens play, through the sound manager when there is one.
struct ScreenSound {
    static void Play(const std::string& identifier);
    static void Click();
};
