/*
 * Defines the destructor of the registry's configuration base out of line.
 */
#include "foundation/tessaro/config/ConfigDataBase.h"

namespace tessaro::config {

ConfigDataBase<>::~ConfigDataBase() = default;

}  // namespace tessaro::config
