/*
 * Writes one small settings file per case into a temporary folder, loads it, and compares the
 * result and the logged warnings with a table. A member that the file leaves out or gives out of
 * range is expected to keep its default.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "engine/core/Log.h"
#include "platform/ads/SimulatedAds.h"

namespace {

namespace fs = std::filesystem;

TEST(SimulatedAdsSettings, AFileChangesOnlyTheMembersItGivesWithinTheirRanges) {
    // mkdtemp overwrites the trailing XXXXXX in place, so the pattern has to be a writable string.
    std::string pattern = (fs::temp_directory_path() / "shelfwise-adsettings-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    const fs::path file = folder / "SimulatedAds.json";
    struct Case {
        const char* text;  // nullptr: no file
        float rewardedFill;
        float bannerLatency;
        const char* appOpenUnit;
        const char* logged;  // a fragment of the warning, or nullptr
    };
    const SimulatedAdsSettings defaults;
    const Case cases[] = {
        {nullptr, defaults.mediation.rewarded.fillRate, defaults.network.banner.loadLatency,
         "sim-app-open-unit", nullptr},
        {"[1,2]", 1, defaults.network.banner.loadLatency, "sim-app-open-unit", "not a JSON object"},
        {R"({"rewarded":{"fillRate":0.25},"banner":{"loadLatency":2},"appOpenUnitId":"unit-7"})", 0.25f, 2,
         "unit-7", nullptr},
        {R"({"rewarded":{"fillRate":1.5},"appOpenUnitId":""})", 1, defaults.network.banner.loadLatency,
         "sim-app-open-unit", "rewarded.fillRate is out of range"},
    };
    for (const Case& c : cases) {
        // Removing the previous case's file makes the nullptr case a true test of a missing file.
        fs::remove(file);
        // The temporary stream closes at the end of this statement, so the text is on file before
        // Load reads it.
        if (c.text) std::ofstream(file) << c.text;
        // A capture per case keeps one case's warning from counting in the next.
        engine::LogCapture log;
        const SimulatedAdsSettings s = SimulatedAdsSettings::Load(file);
        const std::string label = c.text ? c.text : "(no file)";
        EXPECT_FLOAT_EQ(s.mediation.rewarded.fillRate, c.rewardedFill) << label;
        EXPECT_FLOAT_EQ(s.network.banner.loadLatency, c.bannerLatency) << label;
        EXPECT_EQ(s.appOpenUnitId, c.appOpenUnit) << label;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << label;
        } else {
            EXPECT_TRUE(log.Lines().empty()) << label;
        }
    }
    fs::remove_all(folder);
}

}  // namespace
