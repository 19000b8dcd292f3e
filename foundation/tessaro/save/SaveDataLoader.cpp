/*
 * Keeps a table from class type to loader factory, so a loader can be made without naming the
 * class.
 */
#include "foundation/tessaro/save/SaveDataLoader.h"

#include <map>

namespace tessaro::savedata {

namespace {
// A static inside a function is built on first use, so registrars running during static
// initialisation find it ready in whatever order they run.
std::map<std::type_index, SaveDataLoader::Factory>& Factories() {
    static std::map<std::type_index, SaveDataLoader::Factory> factories;
    return factories;
}
}  // namespace

SaveDataLoader::~SaveDataLoader() = default;

std::unique_ptr<SaveDataLoader> SaveDataLoader::Create(std::type_index type, const std::string& userId,
                                                       const std::string& path) {
    auto it = Factories().find(type);
    if (it == Factories().end()) return nullptr;
    return it->second(userId, path);
}

void SaveDataLoader::RegisterFactory(std::type_index type, Factory factory) {
    Factories()[type] = std::move(factory);
}

}  // namespace tessaro::savedata
