#pragma once

#include <filesystem>

namespace molvane {

class PathUtils {
public:
    static constexpr const char* kSaveFolderName = "Save";

    // The application's persistent data folder joined with "Save"; with `autoCreate` the folder is
    // made when it does not exist (a failure is logged, the path is returned all the same).
    static std::filesystem::path GetSaveFolderPath(bool autoCreate);
    // The same under a given data folder.
    static std::filesystem::path GetSaveFolderPath(const std::filesystem::path& dataFolder, bool autoCreate);
};

}  // namespace molvane
