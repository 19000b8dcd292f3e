#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/molvane/save/SaveManager.h"
#include "tests/foundation/SaveTestSupport.h"

namespace apptest {

// The save file in `folder`, unscrambled with the device's identifier; null when it cannot be read.
inline nlohmann::json SavedFile(const std::filesystem::path& folder, const std::string& device) {
    const std::string bytes = savetest::ReadBytes(folder / "Save" / molvane::SaveManager::SAVE_NAME);
    if (device.empty()) return nullptr;
    std::string text(bytes.size(), '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        text[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^
                                    static_cast<unsigned char>(device[i % device.size()]));
    auto saved = nlohmann::json::parse(text, nullptr, false);
    if (!saved.is_object() || !saved["_keys"].is_array() || !saved["_values"].is_array()) return nullptr;
    return saved;
}

// The save keys of the save file in `folder`, in the file's order; nothing when the file cannot be
// read.
inline std::vector<std::string> SavedKeys(const std::filesystem::path& folder, const std::string& device) {
    const auto saved = SavedFile(folder, device);
    if (saved.is_null()) return {};
    return saved["_keys"].get<std::vector<std::string>>();
}

// Each module's saved text by its key.
inline std::map<std::string, std::string> SavedEntries(const std::filesystem::path& folder,
                                                       const std::string& device) {
    std::map<std::string, std::string> entries;
    const auto saved = SavedFile(folder, device);
    if (saved.is_null()) return entries;
    for (size_t i = 0; i < saved["_keys"].size() && i < saved["_values"].size(); ++i)
        if (saved["_values"][i].is_string()) entries[saved["_keys"][i]] = saved["_values"][i];
    return entries;
}

}  // namespace apptest
