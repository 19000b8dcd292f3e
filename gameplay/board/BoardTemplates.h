#pragma once

#include "engine/math/Vector.h"

// The templates of the board's views, registered under their resource paths: the item view
// ("Prefabs/Grids/CellItemView") and one shelf template per shelf kind ("Prefabs/Grids/" followed
// by the kind's name). The special kinds add their marks over the plain shelf: Locked a dark veil,
// the chain and a padlock with the turns left; Limited a bar of nodes with the count; Bonus a star
// with "+N"; Extra a stopwatch with "+30s"; Ads a play-and-coin marker with "+200"; Roller the
// door rolled up under its top edge.
//
// A shelf: the shelf art behind everything, three front slots side by side (colliders on the "Grid"
// layer, each with a hidden light for a drop it would take), and above them the preview group with
// three smaller slots without colliders, so drops never reach the layer behind. An item: its sprite
// with a shadow and a pick collider on the "Item" layer.
struct BoardTemplates {
    static constexpr const char* GRIDS_FOLDER = "Prefabs/Grids/";
    // The shelf art a template shows until the shelf skin paints it.
    static constexpr const char* DEFAULT_SHELF_SPRITE = "Shelves/shelf_1_mid";
    // The light of a front slot that would take the held item.
    static constexpr const char* SLOT_HIGHLIGHT_SPRITE = "Effects/slot_highlight";

    static constexpr float kSlotSpacing = 1.05f;                 // between slot centres
    static constexpr engine::Vector2 kSlotCollider{1.2f, 1.3f};  // neighbouring slots overlap a little
    static constexpr engine::Vector2 kItemCollider{0.9f, 1.0f};
    static constexpr engine::Vector3 kPreviewOffset{0, 0.45f, 0.1f};
    static constexpr float kPreviewScale = 0.8f;
    static constexpr engine::Vector2 kShelfSize{3.3f, 1.7f};
    static constexpr float kMatchEffectSeconds = 0.6f;
    // Sorting orders above the items (front 200, behind 180): the kinds' marks, then effects.
    static constexpr int kMarkSortingOrder = 240;
    // A slot's light: above the items behind (180), below the front items (200).
    static constexpr int kHighlightSortingOrder = 190;
    static constexpr int kEffectSortingOrder = 300;

    // Registers the templates (done once at start-up by a static registrar; safe to call again).
    static void Register();
};
