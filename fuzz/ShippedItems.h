#pragma once

#include "engine/resources/Resources.h"
#include "gameplay/core/ItemConfigSO.h"

namespace fuzzsupport {

// The item table the game ships (data/Configs/ItemConfig.json), read once.
inline const ItemConfigSO& ShippedItems() {
    static const ItemConfigSO items = [] {
        ItemConfigSO table;
        table.Load("Configs/ItemConfig");
        return table;
    }();
    return items;
}

}  // namespace fuzzsupport
