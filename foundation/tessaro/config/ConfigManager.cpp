/*
 * Runs loaders in turn and stores each result under the lower-cased class name of the
 * configuration itself. Lookup by class builds its key with the same GetName, so both sides must
 * change together. A loader that yields nothing is logged and passed over without stopping the
 * rest.
 */
#include "foundation/tessaro/config/ConfigManager.h"

#include <cctype>

#include "engine/core/Log.h"
#include "foundation/tessaro/config/IConfigDataLoader.h"

namespace tessaro::config {

void ConfigManager::PrepareData() {
    PrepareData(TypeUtilities::FindAllDerivedTypesInDomain<IConfigDataLoader>(false));
}

void ConfigManager::PrepareData(const std::vector<const TypeInfo*>& loaders) {
    // Frees the configurations of an earlier run; pointers handed out before are invalid from here
    // on.
    dictData.clear();
    for (const TypeInfo* info : loaders) {
        std::unique_ptr<IConfigDataLoader> loader = info->CreateAs<IConfigDataLoader>();
        if (!loader) {
            engine::Log::Error("[Config] " + info->Name() + " cannot be created as a configuration loader");
            continue;
        }
        std::unique_ptr<ConfigDataBase<>> config = loader->LoadConfig();
        if (!config) {
            // The loader has logged why; the other configurations still load.
            engine::Log::Warning("[Config] " + info->Name() + " loaded nothing; its configuration is absent");
            continue;
        }
        // typeid of a reference to a polymorphic object yields the concrete class, which keys the
        // entry.
        const ConfigDataBase<>& loaded = *config;
        const std::string name = GetName(typeid(loaded));
        if (dictData.count(name)) {
            engine::Log::Error("[Config] " + info->Name() + ": a configuration named \"" + name +
                               "\" is already registered; this one is left out");
            continue;
        }
        dictData.emplace(name, std::move(config));
    }
}

std::string ConfigManager::GetName(std::type_index type) {
    std::string name = TypeUtilities::GetTypeName(type);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace tessaro::config
