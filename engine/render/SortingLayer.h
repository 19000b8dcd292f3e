#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The sorting layers of world sprites, drawn in their order. The engine has "Default"; the game sets
// its own list at start-up (SetLayers). A layer may draw over the window's letterbox bars: what
// the finger drags there stays in sight.
class SortingLayer {
public:
    struct Definition {
        std::string name;
        bool overBars = false;  // drawn over the bars beside the canvas too, not clipped to it
    };

    // Replaces the list; "Default" comes first when the list does not name it.
    static void SetLayers(std::vector<Definition> layers);
    static const std::vector<std::string>& Names();
    // Position of a layer in the draw order; an unknown name counts as "Default" (0).
    static int GetLayerValueFromName(std::string_view name);
    static bool Exists(std::string_view name);
    static bool DrawsOverBars(int value);
};

}  // namespace engine
