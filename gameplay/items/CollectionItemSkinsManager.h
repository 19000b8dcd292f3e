#pragma once

#include "foundation/molvane/singleton/SingletonMono.h"
#include "gameplay/items/ItemSkinConfigSO.h"

// Holds the collection-skin table, read once at start-up.
class CollectionItemSkinsManager : public molvane::SingletonMono<CollectionItemSkinsManager> {
public:
    // Reads the table file when the table holds no rows yet, then builds its lookup.
    void Init();

    CollectionItemSkinConfigSO& Config() { return _config; }
    const CollectionItemSkinConfigSO& Config() const { return _config; }

    bool WantsUpdate() const override { return false; }

private:
    CollectionItemSkinConfigSO _config;
};
