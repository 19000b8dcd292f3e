#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Event.h"
#include "foundation/molvane/EnumTraits.h"

// The sub-tabs of the collection screen; None until one is chosen.
enum class ECollectionType : int32_t {
    Theme = 0,
    ItemMatch = 1,
    ItemSet = 2,
    ItemSkin = 3,
    ShelfSkin = 4,
    None = 5
};

template <>
struct molvane::EnumTraits<ECollectionType> {
    static constexpr std::array<molvane::EnumMember<ECollectionType>, 6> members{{
        {ECollectionType::Theme, "Theme"},
        {ECollectionType::ItemMatch, "ItemMatch"},
        {ECollectionType::ItemSet, "ItemSet"},
        {ECollectionType::ItemSkin, "ItemSkin"},
        {ECollectionType::ShelfSkin, "ShelfSkin"},
        {ECollectionType::None, "None"},
    }};
};

// The collection screen's notice that lower layers raise: selects that sub-tab.
struct CollectionTabEvents {
    static inline engine::Event<ECollectionType> OnCollectionTabChanged;
};
