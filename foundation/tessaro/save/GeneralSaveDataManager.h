#pragma once

#include "foundation/tessaro/singleton/Singleton.h"

namespace tessaro::savedata::general {

// The framework's plain-object entry to the save-data layer; it has no members of its own.
class GeneralSaveDataManager : public tessaro::Singleton<GeneralSaveDataManager> {};

}  // namespace tessaro::savedata::general
