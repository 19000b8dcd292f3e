#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "foundation/tessaro/resources/ResourcesPool.h"
#include "foundation/tessaro/singleton/Singleton.h"

namespace tessaro {

// Reusable instances of the templates of one resource folder, by id. `LOADTYPE` is the pooled
// component that every template carries.
template <class T, class LOADTYPE>
class ResourcesLoader : public Singleton<T> {
public:
    virtual ~ResourcesLoader() = default;
    virtual std::string ResourcesPath() const = 0;

    // The template path of the id; an id without a template fails.
    std::string GetPrefab(const std::string& resourcesId) {
        auto it = dictResourcesLoaded.find(resourcesId);
        if (it != dictResourcesLoaded.end()) return it->second;
        std::string path = ResourcesPath() + "/" + resourcesId;
        if (!engine::Resources::HasPrefab(path))
            throw std::invalid_argument("WTF resourcesId gì lạ zậy " + resourcesId);
        dictResourcesLoaded[resourcesId] = path;
        return path;
    }

    // A free instance of the id moved under `parent`, or a new one.
    LOADTYPE* LoadResources(const std::string& resourcesId, engine::Transform* parent) {
        auto& list = dictResourcesPool[resourcesId];
        // Instances destroyed with their parent drop out of the list.
        std::erase_if(list, [](const engine::Ref<LOADTYPE>& ref) { return !ref; });
        for (const engine::Ref<LOADTYPE>& ref : list) {
            LOADTYPE* pooled = ref.get();
            if (!pooled->gameObject()->IsPendingDestroy() && pooled->free) {
                pooled->transform()->SetParent(parent, false);
                pooled->Use();
                return pooled;
            }
        }
        engine::GameObject* g = engine::Resources::Instantiate(GetPrefab(resourcesId), parent);
        LOADTYPE* instance = g ? g->GetComponent<LOADTYPE>() : nullptr;
        if (!instance) {
            // A template without the pooled component leaves nothing behind.
            if (g) engine::DestroyImmediate(g);
            throw std::invalid_argument("WTF resourcesId gì lạ zậy " + resourcesId);
        }
        list.emplace_back(instance);
        g->SetName(resourcesId);
        instance->Created();
        instance->Use();
        return instance;
    }

    void FreeResources(LOADTYPE* resources) {
        if (resources) resources->Free();
    }

    std::map<std::string, std::string> dictResourcesLoaded;
    // Weak handles: an instance destroyed elsewhere reads as empty and is dropped at the next load.
    std::map<std::string, std::vector<engine::Ref<LOADTYPE>>> dictResourcesPool;
};

}  // namespace tessaro
