#pragma once

#include <vector>

#include "foundation/tessaro/backkey/IKeyBack.h"
#include "foundation/tessaro/singleton/MonoSingleton.h"

namespace tessaro {

// Offers the back key (Escape) to its listeners once per press: the last added first, down to the
// first added, stopping at the first that handles it. A listener that goes away removes itself.
class BackKeyManager : public MonoSingleton<BackKeyManager> {
public:
    static constexpr const char* kFullTypeName = "Tessaro.Backkey.BackKeyManager";

    // Appends; the same listener may be added twice (and is then offered the key twice).
    void AddListener(IKeyBack* key);
    // Removes the first occurrence.
    void RemoveListener(IKeyBack* key);

    void Update() override;
    // Offers the key to a copy of the listeners, last added first; true when one handled it.
    bool DispatchKeyBack();

    std::vector<IKeyBack*> keys;
};

}  // namespace tessaro
