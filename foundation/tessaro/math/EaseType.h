#pragma once

#include "engine/tween/Easing.h"

namespace tessaro {

// The easing curves of EaseCalculator, numbered as authored data stores them: the engine's curves
// (Unset, Linear and the four Flash kinds leave the progress unchanged).
using EaseType = engine::Ease;

}  // namespace tessaro
