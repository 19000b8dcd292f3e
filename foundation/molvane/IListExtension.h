#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace molvane {

// List helpers. Random draws come from the engine's shared generator (engine::Random), which is
// not seeded here.
class IListExtension {
public:
    // Forward Fisher-Yates: for each i from the front, swap it with a uniformly drawn j in [i, count).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            int j = engine::Random::Range(i, count);
            Swap(list, i, j);
        }
    }

    // One element at a uniformly drawn index; throws std::out_of_range on an empty list.
    template <class T>
    static T& RandomItem(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Cannot select a random item from an empty list");
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static const T& RandomItem(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Cannot select a random item from an empty list");
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    // Removes and returns the element at a uniformly drawn index; throws std::out_of_range on an
    // empty list (nothing is removed).
    template <class T>
    static T RemoveRandom(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Cannot remove a random item from an empty list");
        const int index = engine::Random::Range(0, static_cast<int>(list.size()));
        T item = std::move(list[static_cast<size_t>(index)]);
        list.erase(list.begin() + index);
        return item;
    }

    // Exchanges the elements at i and j; throws std::out_of_range for an index outside the list.
    template <class T>
    static void Swap(std::vector<T>& list, int i, int j) {
        if (IsIndexOutOfList(list, i) || IsIndexOutOfList(list, j))
            throw std::out_of_range("Swap: index outside the list");
        if (i == j) return;
        T tmp = std::move(list[static_cast<size_t>(i)]);
        list[static_cast<size_t>(i)] = std::move(list[static_cast<size_t>(j)]);
        list[static_cast<size_t>(j)] = std::move(tmp);
    }

    // True when there is no list or it has no element.
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>* list) {
        return list == nullptr || list->empty();
    }

    template <class T>
    static bool IsEmpty(const std::vector<T>& list) {
        return list.empty();
    }

    template <class T>
    static bool IsNull(const std::vector<T>* list) {
        return list == nullptr;
    }

    template <class T>
    static bool IsIndexOutOfList(const std::vector<T>& list, int index) {
        return index < 0 || index >= static_cast<int>(list.size());
    }
};

}  // namespace molvane
