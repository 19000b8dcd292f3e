#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class ThemeJigsawView;

// The theme tab of the collection screen: one card per theme of the table, made the first time the
// tab shows; showing it clears the new-theme flag.
class ThemeCollectionTab : public engine::Component {
public:
    using Factory = std::function<engine::GameObject*(engine::Transform*)>;

    engine::Ref<engine::Transform> _parent;
    Factory _themeJigsawView;
    std::vector<engine::Ref<ThemeJigsawView>> _themeJigsawViews;

    // The tab with its scrolling list under `parent`.
    static ThemeCollectionTab* Build(engine::Transform* parent);

    bool WantsUpdate() const override { return false; }

protected:
    void OnEnable() override;
};
