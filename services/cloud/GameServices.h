#pragma once

#include <vector>

#include "gameplay/ports/PortSingleton.h"
#include "gameplay/ports/ServicesPorts.h"

// The backend and cloud-save facade: for now the list of modules that take part in the cloud save,
// in registration order.
class GameServices : public PortSingleton<GameServices, IGameServices> {
public:
    void Init() override {}
    void RegisterPlayfabData(IPlayfabData* module) override { _playfabDatas.push_back(module); }
    const std::vector<IPlayfabData*>& PlayfabDatas() const { return _playfabDatas; }

    bool WantsUpdate() const override { return false; }

private:
    std::vector<IPlayfabData*> _playfabDatas;
};
