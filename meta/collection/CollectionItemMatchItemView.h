#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "gameplay/rewards/RewardData.h"
#include "meta/collection/CollectionItemSetsManager.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

// One cell of the item-match sub-tab: the item hidden until its count is reached, then shown with
// its reward and a claim button until it is claimed.
class CollectionItemMatchItemView : public engine::Component {
public:
    struct Model {
        std::string itemId;
        CollectionItemMatchStatus status = CollectionItemMatchStatus::NotEnough;
        const engine::Sprite* hiddenSprite = nullptr;
        const engine::Sprite* mainSprite = nullptr;
        std::vector<RewardData> rewards;

        // The model of the item, read from the collections and the item table.
        static Model For(const std::string& itemId);
        void Refresh();
    };

    engine::Ref<engine::Image> _hiddenImage;
    engine::Ref<engine::Image> _mainImage;
    engine::Ref<engine::Button> _claimButton;
    engine::Ref<engine::Text> _rewardText;
    // The picture of the first reward's kind beside its amount.
    engine::Ref<engine::Image> _rewardIcon;

    void Init(Model model);
    void RefreshUI();
    void Refresh();
    // Pays the item's rewards once, while it is still ready to claim.
    void TapClaim();

    const Model& GetModel() const { return _model; }

    bool WantsUpdate() const override { return false; }

private:
    Model _model;
    bool _hasModel = false;
};
