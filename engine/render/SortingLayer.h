#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The sorting layers of world sprites, drawn in this order: "Default", then "DraggingItem" (the item
// the finger holds stays above every shelf).
class SortingLayer {
public:
    static const std::vector<std::string>& Names();
    // Position of a layer in the draw order; an unknown name counts as "Default" (0).
    static int GetLayerValueFromName(std::string_view name);
    static bool Exists(std::string_view name);
};

}  // namespace engine
