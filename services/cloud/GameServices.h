#pragma once

#include <vector>

#include "foundation/molvane/singleton/SingletonMono.h"
#include "gameplay/ports/ServicesPorts.h"

// The backend and cloud-save facade: for now the list of modules that take part in the cloud save,
// in registration order.
class GameServices : public molvane::SingletonMono<GameServices>, public IGameServices {
public:
    void Init() override {}
    void RegisterPlayfabData(IPlayfabData* module) override { _playfabDatas.push_back(module); }
    const std::vector<IPlayfabData*>& PlayfabDatas() const { return _playfabDatas; }

    bool WantsUpdate() const override { return false; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<IPlayfabData*> _playfabDatas;
};
