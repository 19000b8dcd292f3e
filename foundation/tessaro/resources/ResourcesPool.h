#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace tessaro {

// An instance that a ResourcesLoader hands out and takes back; it is hidden while free.
class ResourcesPool : public engine::Component {
public:
    bool free = true;

    void Created() { OnCreated(); }
    void Use() {
        free = false;
        gameObject()->SetActive(true);
        OnUse();
    }
    void Free() {
        OnFree();
        free = true;
        gameObject()->SetActive(false);
    }

protected:
    virtual void OnCreated() {}
    virtual void OnFree() {}
    virtual void OnUse() {}
};

}  // namespace tessaro
