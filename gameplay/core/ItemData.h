#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One row of the item table. Every item on the board is a number; its decimal text is the row's id.
// The pictures are resolved from the paths by the item service when it draws them.
struct ItemData {
    std::string id;                 // the item id as decimal text
    std::string name;               // the item's name, for the authoring tools and the collections
    std::vector<int32_t> skins;     // the skin ids that may be applied to this item
    std::string spritePath;         // the item's picture, e.g. "Items/item_01"
    std::string skinsDataString;    // the skins as authored in the sheet (not read at run time)
    std::string unknownSpritePath;  // the picture of the item while it is hidden
};
