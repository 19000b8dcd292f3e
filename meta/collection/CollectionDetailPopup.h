#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "gameplay/screens/BasePopup.h"
#include "meta/collection/CollectionItemSetsManager.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

// The detail of one collection item: its picture (black while locked), its progress and where to
// find it; a claim button once it is ready, a button that sends the player to play while it is
// locked, and an OK once it is claimed.
class CollectionDetailPopup : public BasePopup {
public:
    engine::Ref<engine::Text> itemNameText;
    engine::Ref<engine::Text> itemDescriptionText;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Text> locationText;
    engine::Ref<engine::Image> fillBarImage;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::GameObject> readyGroup;
    engine::Ref<engine::Text> readyRewardText;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::GameObject> findGroup;
    engine::Ref<engine::Text> findRewardText;
    engine::Ref<engine::Button> findButton;
    engine::Ref<engine::GameObject> foundGroup;
    engine::Ref<engine::Text> foundRewardText;
    engine::Ref<engine::Button> okButton;
    // The reward's picture in each of the three groups.
    std::vector<engine::Ref<engine::Image>> rewardIcons;

    void Init(const ItemMatchData& data, std::function<void()> onClose);

    void OnClickCloseButton();
    void OnClickClaimButton();
    void OnClickFindButton();
    void OnClickOkButton();
    void OnClose() override;

    const ItemMatchData& Data() const { return _data; }

private:
    static engine::Routine DelayShowInfo(engine::Ref<CollectionDetailPopup> self);
    void ShowInfo();

    std::function<void()> _onClose;
    const engine::Sprite* _itemSprite = nullptr;
    ItemMatchData _data;
    ItemMatchProgress _progress;
};
