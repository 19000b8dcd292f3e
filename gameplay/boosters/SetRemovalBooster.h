#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "gameplay/board/ChangeItemResponse.h"
#include "gameplay/boosters/IBooster.h"

class BoosterManager;

// Strike and Earthquake: removes `setCount` sets of three equal items (ItemSetSelection), raises the
// combo by the set count and adds the combo reached times the set count as points; the sets vanish
// on screen, the level is won when the board is left empty.
class SetRemovalBooster : public IBooster {
public:
    SetRemovalBooster(BoosterManager& manager, BoosterType type, int setCount, const char* sound,
                      engine::Event<const std::vector<ChangeItemItemData>&>& used)
        : _manager(manager), _type(type), _setCount(setCount), _sound(sound), _used(used) {}
    BoosterType Type() const override { return _type; }
    void Activate(bool isFree) override;

private:
    BoosterManager& _manager;
    BoosterType _type;
    int _setCount;
    const char* _sound;
    engine::Event<const std::vector<ChangeItemItemData>&>& _used;
};
