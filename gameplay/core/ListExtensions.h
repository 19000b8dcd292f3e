#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

// The game's list operations. Each random operation draws from a new clock-seeded generator
// (engine::SystemRandom); tests make those repeatable with SystemRandom::SeedSequence.
class ListExtensions {
public:
    // Takes `size` elements out of `list` at uniformly drawn indices and returns them in the order
    // drawn. Throws std::out_of_range, leaving the list as it was, when `size` exceeds its count.
    template <class T>
    static std::vector<T> RandomElement(std::vector<T>& list, int size) {
        if (size > static_cast<int>(list.size()))
            throw std::out_of_range("RandomElement: cannot take " + std::to_string(size) +
                                    " elements from a list of " + std::to_string(list.size()));
        engine::SystemRandom random;
        std::vector<T> picked;
        for (int i = 0; i < size; ++i) {
            const int index = random.Next(0, static_cast<int>(list.size()));
            picked.push_back(std::move(list[static_cast<size_t>(index)]));
            list.erase(list.begin() + index);
        }
        return picked;
    }

    // In-place Fisher-Yates from the back: for k from the count down to 2, swap the elements at a
    // uniformly drawn j in [0, k) and k - 1.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        engine::SystemRandom random;
        for (int k = static_cast<int>(list.size()); k > 1; --k) {
            const int j = random.Next(0, k);
            if (j != k - 1) std::swap(list[static_cast<size_t>(j)], list[static_cast<size_t>(k - 1)]);
        }
    }

    // The first occurrence of each element, in the source's order.
    template <class T>
    static std::vector<T> Unique(const std::vector<T>& list) {
        std::vector<T> unique;
        for (const T& item : list) {
            bool seen = false;
            for (const T& kept : unique) {
                if (kept == item) {
                    seen = true;
                    break;
                }
            }
            if (!seen) unique.push_back(item);
        }
        return unique;
    }
};
