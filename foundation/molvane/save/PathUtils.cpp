/*
 * Joins the save folder's name to a data folder and, when asked, makes the folder; the shorter
 * overload supplies the application's own data folder.
 */
#include "foundation/molvane/save/PathUtils.h"

#include <system_error>

#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace molvane {

std::filesystem::path PathUtils::GetSaveFolderPath(bool autoCreate) {
    return GetSaveFolderPath(engine::Application::persistentDataPath(), autoCreate);
}

std::filesystem::path PathUtils::GetSaveFolderPath(const std::filesystem::path& dataFolder, bool autoCreate) {
    std::filesystem::path folder = dataFolder / kSaveFolderName;
    if (autoCreate) {
        // The error-code overloads do not throw, and making the folder overwrites what the test
        // left in `ec`.
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) {
            std::filesystem::create_directories(folder, ec);
            if (ec)
                engine::Log::Error("[SaveManager] Cannot make the save folder " + folder.string() + ": " +
                                   ec.message());
        }
    }
    return folder;
}

}  // namespace molvane
