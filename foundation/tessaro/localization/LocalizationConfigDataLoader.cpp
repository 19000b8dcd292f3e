/*
 * Names the text resource of the localization table and registers the loader, so a type scan for
 * IConfigDataLoader can list it.
 */
#include "foundation/tessaro/localization/LocalizationConfigDataLoader.h"

#include "foundation/tessaro/config/TypeUtilities.h"

namespace tessaro::localization {

std::string LocalizationConfigDataLoader::ResourcesPath() const {
    return "LocalizationConfig";
}

}  // namespace tessaro::localization

TESSARO_REGISTER_TYPE(tessaro::localization::LocalizationConfigDataLoader, tessaro::config::IConfigDataLoader)
