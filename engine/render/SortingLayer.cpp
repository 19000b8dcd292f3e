/*
 * Holds the ordered list of layer names, where a layer's position is its value, with a parallel
 * list of flags for drawing over the bars.
 */
#include "engine/render/SortingLayer.h"

namespace engine {

namespace {
struct Layers {
    std::vector<std::string> names{"Default"};
    std::vector<bool> overBars{false};
};
Layers& layers() {
    static Layers l;
    return l;
}
}  // namespace

void SortingLayer::SetLayers(std::vector<Definition> definitions) {
    Layers next;
    next.names.clear();
    next.overBars.clear();
    bool hasDefault = false;
    for (const Definition& d : definitions) hasDefault = hasDefault || d.name == "Default";
    // Given "UI" and "Drag", the list becomes "Default", "UI", "Drag", with values 0, 1, 2.
    if (!hasDefault) definitions.insert(definitions.begin(), Definition{"Default", false});
    for (Definition& d : definitions) {
        next.names.push_back(std::move(d.name));
        next.overBars.push_back(d.overBars);
    }
    // Both vectors are replaced together so that one index fits both.
    layers() = std::move(next);
}

const std::vector<std::string>& SortingLayer::Names() {
    return layers().names;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    // An unknown name gets the same value as the first layer; Exists tells the two apart.
    return 0;
}

bool SortingLayer::Exists(std::string_view name) {
    for (const auto& n : Names())
        if (n == name) return true;
    return false;
}

bool SortingLayer::DrawsOverBars(int value) {
    const auto& over = layers().overBars;
    // The range check turns a negative or outdated value into false instead of reading outside the
    // list.
    return value >= 0 && static_cast<size_t>(value) < over.size() && over[static_cast<size_t>(value)];
}

}  // namespace engine
