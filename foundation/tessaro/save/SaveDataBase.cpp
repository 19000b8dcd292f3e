/*
 * Defines the virtual destructor that lets records be deleted through SaveDataBase.
 */
#include "foundation/tessaro/save/SaveDataBase.h"

namespace tessaro::savedata {

SaveDataBase::~SaveDataBase() = default;

}  // namespace tessaro::savedata
