#pragma once

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace tessaro {

// Binds a list of data items to a pool of views under a UI container: the pooled views are reused
// in order, missing ones are copied from the template, each shown view is filled by the callback
// (view i shows item i) and the views left over are hidden. The pool only grows; an empty entry (a
// view destroyed by someone else) is dropped and replaced by a fresh copy when one is needed.
class ContainerUtilities {
public:
    template <class VIEW, class DATA>
    static void UpdateContainer(std::vector<VIEW*>& pool, VIEW* templateView, engine::Transform* container,
                                const std::vector<DATA>& data,
                                const std::function<void(VIEW*, const DATA&, int)>& onUpdate,
                                const std::function<bool(const DATA&)>& condition = {}) {
        std::erase_if(pool, [](VIEW* v) { return v == nullptr || v->gameObject()->IsPendingDestroy(); });
        for (VIEW* v : pool) v->gameObject()->SetActive(false);
        if (templateView) templateView->gameObject()->SetActive(false);
        std::vector<const DATA*> shown;
        for (const DATA& item : data)
            if (!condition || condition(item)) shown.push_back(&item);
        while (pool.size() < shown.size()) {
            VIEW* copy = MakeCopy(templateView, container);
            if (!copy) return;
            pool.push_back(copy);
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            VIEW* v = pool[i];
            v->transform()->SetAsLastSibling();
            v->gameObject()->SetActive(true);
            if (onUpdate) onUpdate(v, *shown[i], static_cast<int>(i));
        }
        for (size_t i = shown.size(); i < pool.size(); ++i) pool[i]->gameObject()->SetActive(false);
    }

    template <class VIEW, class DATA>
    static void UpdateContainer(std::vector<VIEW*>& pool, VIEW* templateView, engine::Transform* container,
                                const std::vector<DATA>& data,
                                const std::function<void(VIEW*, const DATA&)>& onUpdate,
                                const std::function<bool(const DATA&)>& condition = {}) {
        std::function<void(VIEW*, const DATA&, int)> wrapped;
        if (onUpdate) wrapped = [onUpdate](VIEW* v, const DATA& d, int) { onUpdate(v, d); };
        UpdateContainer<VIEW, DATA>(pool, templateView, container, data, wrapped, condition);
    }

    // Form over a count: the callback gets the index.
    template <class VIEW>
    static void UpdateContainer(std::vector<VIEW*>& pool, VIEW* templateView, engine::Transform* container,
                                int amount, const std::function<void(VIEW*, int)>& onUpdate) {
        std::vector<int> indices;
        for (int i = 0; i < amount; ++i) indices.push_back(i);
        std::function<void(VIEW*, const int&, int)> wrapped;
        if (onUpdate) wrapped = [onUpdate](VIEW* v, const int& index, int) { onUpdate(v, index); };
        UpdateContainer<VIEW, int>(pool, templateView, container, indices, wrapped);
    }

private:
    template <class VIEW>
    static VIEW* MakeCopy(VIEW* templateView, engine::Transform* container) {
        if (!templateView) {
            engine::Log::Error("[ContainerUtilities] No template to copy");
            return nullptr;
        }
        engine::GameObject* copy = engine::Instantiate(templateView->gameObject(), container);
        VIEW* view = copy ? copy->GetComponent<VIEW>() : nullptr;
        if (!view) {
            if (copy) engine::Destroy(copy);
            engine::Log::Error("[ContainerUtilities] The template's copy has no view component");
        }
        return view;
    }
};

}  // namespace tessaro
