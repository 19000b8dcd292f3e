#pragma once

#include <string>
#include <utility>

// What the stepping spinner says: a localization key.
class LoadingModel {
public:
    std::string textLoading;

    LoadingModel() = default;
    explicit LoadingModel(std::string textLoading) : textLoading(std::move(textLoading)) {}
};
