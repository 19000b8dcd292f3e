/*
 * Shows granted rewards with the medal of the player's current place in the race. The builder
 * creates the object tree and loads three medal sprites; Init later picks one by the rank that the
 * race manager reports. A place without a medal still gets its rewards shown.
 */
#include "meta/events/DuckRaceRewardPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/Utilities.h"
#include "gameplay/screens/ViewBuilder.h"
#include "meta/events/DuckRaceEventManager.h"

void DuckRaceRewardPopup::Init(const std::vector<RewardPopupItem>& rewardDatas,
                               std::function<void()> callback, bool showChest) {
    // The base fills the reward list first, so the early returns below cost only the medal.
    RewardPopup::Init(rewardDatas, std::move(callback), showChest);
    engine::Image* medal = _medalImage.get();
    if (!medal) return;
    const DuckRaceEventManager* race = DuckRaceEventManager::I();
    // Without a race manager the rank is 0, which matches no medal.
    const int rank = race ? race->CurRank() : 0;
    // Place 3 takes index 2; place 4 is past the three built sprites and gives null.
    const engine::Sprite* sprite =
        rank >= 1 && static_cast<size_t>(rank) <= _medalSprites.size() ? _medalSprites[rank - 1] : nullptr;
    medal->gameObject()->SetActive(sprite != nullptr);
    if (!sprite) {
        engine::Log::Error("[DuckRaceRewardPopup] no medal for place " + std::to_string(rank) +
                           "; the reward is shown without one");
        return;
    }
    medal->SetSprite(sprite);
    medal->SetNativeSize();
}

namespace {

// The template calls the lambda, which fills view; view is dereferenced right after, so the lambda
// must have run by then.
engine::GameObject* BuildDuckRaceRewardPopup(engine::Transform* parent) {
    DuckRaceRewardPopup* view = nullptr;
    engine::GameObject* root =
        RewardPopup::BuildTemplate(parent, "DuckRaceRewardPopup", [&view](engine::GameObject* object) {
            view = object->AddComponent<DuckRaceRewardPopup>();
            return view;
        });
    engine::Image* medal = ViewBuilder::Picture("Medal", view->content.get(), "UI/DuckRace/medal_1",
                                                {0.5f, 0.5f}, {160, 200}, {0, 250});
    view->_medalImage = engine::Ref<engine::Image>(medal);
    for (int place = 1; place <= 3; ++place)
        view->_medalSprites.push_back(Utilities::LoadSprite("UI/DuckRace/medal_" + std::to_string(place)));
    return root;
}

const engine::PrefabRegistrar kDuckRaceRewardPopup(std::string("UI/") +
                                                       Define::UIName::DUCK_RACE_REWARD_POPUP,
                                                   BuildDuckRaceRewardPopup);

}  // namespace
