#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/molvane/save/SaveManager.h"
#include "tests/foundation/SaveTestSupport.h"

namespace apptest {

// The save keys of the save file in `folder`, in the file's order, unscrambled with the device's
// identifier; nothing when the file cannot be read.
inline std::vector<std::string> SavedKeys(const std::filesystem::path& folder, const std::string& device) {
    const std::string bytes = savetest::ReadBytes(folder / "Save" / molvane::SaveManager::SAVE_NAME);
    if (device.empty()) return {};
    std::string text(bytes.size(), '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        text[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^
                                    static_cast<unsigned char>(device[i % device.size()]));
    const auto saved = nlohmann::json::parse(text, nullptr, false);
    if (!saved.is_object() || !saved["_keys"].is_array()) return {};
    return saved["_keys"].get<std::vector<std::string>>();
}

}  // namespace apptest
