/*
 * Fills the collection-skin table from its file only while it has no rows, and rebuilds the lookup
 * on each Init, even after a failed read.
 */
#include "gameplay/items/CollectionItemSkinsManager.h"

#include "engine/core/Log.h"

void CollectionItemSkinsManager::Init() {
    if (_config.Datas().empty() && !_config.Load(CollectionItemSkinConfigSO::PATH))
        engine::Log::Error(std::string("[CollectionItemSkinsManager] ") + CollectionItemSkinConfigSO::PATH +
                           " could not be read");
    _config.Init();
}
