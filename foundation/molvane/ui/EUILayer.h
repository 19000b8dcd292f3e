#pragma once

#include <array>
#include <cstdint>

namespace molvane {

// The view layers, drawn in value order (a later layer covers an earlier one).
enum class EUILayer : int32_t { Background = 0, Menu = 1, Popup = 2, AlwaysOnTop = 3 };

inline constexpr std::array<EUILayer, 4> kAllUILayers{EUILayer::Background, EUILayer::Menu, EUILayer::Popup,
                                                      EUILayer::AlwaysOnTop};

inline const char* ToString(EUILayer layer) {
    switch (layer) {
        case EUILayer::Background:
            return "Background";
        case EUILayer::Menu:
            return "Menu";
        case EUILayer::Popup:
            return "Popup";
        case EUILayer::AlwaysOnTop:
            return "AlwaysOnTop";
    }
    return "Background";
}

}  // namespace molvane
