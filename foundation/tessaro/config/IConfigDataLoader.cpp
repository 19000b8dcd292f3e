/*
 * Holds the loader interface's destructor and registers the interface itself as a type.
 */
#include "foundation/tessaro/config/IConfigDataLoader.h"

#include "foundation/tessaro/config/TypeUtilities.h"

namespace tessaro::config {

IConfigDataLoader::~IConfigDataLoader() = default;

}  // namespace tessaro::config

TESSARO_REGISTER_TYPE(tessaro::config::IConfigDataLoader)
