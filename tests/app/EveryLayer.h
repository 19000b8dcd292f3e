#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/GameRoot.h"
#include "gameplay/startup/GameComposition.h"

namespace apptest {

// The whole game as the program builds it, saving in `folder`; a new player starts at `firstLevel`.
// With `loadingSequence` it loads behind its loading view, as the program starts.
inline GameComposition::Objects ComposeEveryLayer(const std::filesystem::path& folder, uint32_t seed,
                                                  std::optional<int> firstLevel = 1,
                                                  bool loadingSequence = false) {
    GameComposition::Settings settings;
    settings.persistentDataPath = folder;
    settings.seed = seed;
    settings.firstLevel = firstLevel;
    settings.loadingSequence = loadingSequence;
    GameRoot::Options options;
    options.crashReports = false;
    GameRoot::AddEveryLayer(settings, options);
    return GameComposition::Compose(settings);
}

}  // namespace apptest
