#pragma once

#include "engine/resources/Resources.h"
#include "gameplay/core/ItemTable.h"

namespace fuzzsupport {

// The item table the game ships (data/Configs/ItemConfig.json), read once.
inline const ItemTable& ShippedItems() {
    static const ItemTable items = [] {
        ItemTable table;
        if (auto text = engine::Resources::LoadText("Configs/ItemConfig"))
            table.LoadFromText(*text, "Configs/ItemConfig");
        return table;
    }();
    return items;
}

}  // namespace fuzzsupport
