#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

// What every fuzz program shares: its log lines are built (the code that writes them runs) but not
// printed, and the data folder is the repository's data/.
namespace fuzzsupport {

inline bool Init() {
    static const bool done = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        engine::Resources::SetDataRoot(SHELFWISE_SOURCE_DIR "/data");
        return true;
    }();
    return done;
}

// The program's own scratch folder under the system's temporary folder (`fallback` in the working
// folder when none can be made), made once and removed when the program exits.
inline const std::filesystem::path& ScratchFolder(const char* fallback) {
    static const std::filesystem::path folder = [fallback] {
        std::string pattern = (std::filesystem::temp_directory_path() / "shelfwise-fuzz-XXXXXX").string();
        std::filesystem::path made = mkdtemp(pattern.data()) ? pattern : std::string(fallback);
        atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchFolder(""), ec);
        });
        return made;
    }();
    return folder;
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut at each `separator` (a final empty piece is kept).
inline std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            pieces.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

}  // namespace fuzzsupport
