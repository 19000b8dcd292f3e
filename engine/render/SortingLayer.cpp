#include "engine/render/SortingLayer.h"

namespace engine {

const std::vector<std::string>& SortingLayer::Names() {
    static const std::vector<std::string> names{"Default", "DraggingItem"};
    return names;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return 0;
}

bool SortingLayer::Exists(std::string_view name) {
    for (const auto& n : Names())
        if (n == name) return true;
    return false;
}

}  // namespace engine
