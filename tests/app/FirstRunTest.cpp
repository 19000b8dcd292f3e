// A new player's first run through the game's own program: from an empty data folder, the loading
// bar, level 1 won by pointer drags, the claim, and level 2, checked on its screenshots and its save
// file.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/Picture.h"
#include "gameplay/startup/GameComposition.h"
#include "tests/app/SavedKeys.h"
#include "tests/foundation/SaveTestSupport.h"

namespace {

using Pixel = engine::Color32;
using Test = std::function<bool(const Pixel&)>;

bool Green(const Pixel& p) {
    return p.g > p.r + 40 && p.g > p.b + 40;
}
bool Red(const Pixel& p) {
    return p.r > p.g + 80 && p.r > p.b + 80;
}
bool Blue(const Pixel& p) {
    return p.b > p.r + 60 && p.b > p.g + 10;
}
bool Gold(const Pixel& p) {
    return p.r > 200 && p.g > 140 && p.b < 90;
}
// The HUD's wooden top bar and the shelves' frames.
bool Wood(const Pixel& p) {
    return p.r > p.g && p.g > p.b && p.r < 140 && p.r > 50;
}
// The wooden bar under the dimmed mask of a lesson.
bool DimmedWood(const Pixel& p) {
    return p.r > p.g && p.g > p.b && p.r < 70 && p.r > 25;
}
// A cream panel.
bool Cream(const Pixel& p) {
    return p.r > 240 && p.g > 225 && p.b > 200;
}
// An item's purple bottle.
bool Purple(const Pixel& p) {
    return p.b > p.g + 60 && p.r > p.g + 30;
}

// A region of a screenshot in the 1080 x 1920 canvas, from its top-left corner, and what share of
// its pixels must pass the test.
struct Region {
    const char* what;
    int x, y, w, h;
    Test test;
    float share;
};

struct Shot {
    const char* file;
    std::vector<Region> regions;
};

float Share(const engine::Picture& picture, const Region& r) {
    int passed = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) passed += r.test(picture.At(x, picture.height - 1 - y));
    return static_cast<float>(passed) / static_cast<float>(r.w * r.h);
}

int Colours(const engine::Picture& picture) {
    std::vector<uint32_t> seen;
    for (size_t i = 0; i < picture.pixels.size(); i += 97) {
        const Pixel& p = picture.pixels[i];
        const uint32_t key = (uint32_t{p.r} >> 3 << 10) | (uint32_t{p.g} >> 3 << 5) | (uint32_t{p.b} >> 3);
        if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
    }
    return static_cast<int>(seen.size());
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FirstRunTest, ANewPlayerLoadsWinsLevelOneClaimsAndGoesOnToLevelTwo) {
    savetest::TempFolder folder;
    const std::filesystem::path script =
        std::filesystem::path(SHELFWISE_SOURCE_DIR) / "tests/app/scripts/first-run.play";
    // The folder names come from the test itself; the shell sees them quoted.
    const std::string command = "cd '" + folder.path().string() +
                                "' && SHELFWISE_DATA='" SHELFWISE_SOURCE_DIR "/data' '" SHELFWISE_GAME
                                "' --headless --seed 3 --data-dir data --script '" +
                                script.string() + "' > run.log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(folder.path() / "run.log");
    // Headless frames step game time faster than the wall clock, so the world-time answer may come
    // after the 2 s the loading view waits for it (WorldTimeClientTest covers the answer itself); the
    // run goes on the same either way.

    const Shot shots[] = {
        {"1-loading.png",
         {{"the bar's green fill at its left", 160, 1475, 60, 30, Green, 0.8f},
          {"the bar still empty at its right", 760, 1480, 120, 20, Green, 0.0f},
          {"the golden title", 140, 520, 800, 110, Gold, 0.15f}}},
        // Level 1 opens with its lesson: the screen dimmed but for the shelves, and its text panel.
        {"2-level1.png",
         {{"the HUD's wooden bar, dimmed", 0, 160, 1080, 20, DimmedWood, 0.7f},
          {"the lesson's text panel", 150, 1380, 780, 12, Cream, 0.9f},
          {"the left shelf's bottle", 165, 747, 50, 70, Purple, 0.2f},
          {"the middle shelf's bottle", 410, 881, 50, 70, Purple, 0.2f}}},
        {"3-win.png",
         {{"the red title ribbon", 300, 150, 480, 60, Red, 0.6f},
          {"the green ad claim", 320, 1340, 120, 80, Green, 0.5f},
          {"the blue plain claim", 420, 1545, 60, 50, Blue, 0.5f}}},
        {"4-rewards.png",
         {{"the red title ribbon", 300, 420, 480, 60, Red, 0.6f},
          {"the green claim button", 400, 1270, 280, 40, Green, 0.6f},
          {"the coin", 500, 940, 80, 80, Gold, 0.3f}}},
        {"5-next-stage.png",
         {{"the red title ribbon", 300, 480, 480, 50, Red, 0.5f},
          {"the green continue button", 470, 1200, 100, 40, Green, 0.6f},
          {"the blue home button", 200, 1200, 100, 40, Blue, 0.6f}}},
        {"6-level2.png",
         {{"the HUD's wooden bar", 0, 160, 1080, 20, Wood, 0.7f},
          {"the top middle shelf's bottle", 412, 752, 46, 66, Purple, 0.2f},
          {"no popup's red ribbon", 300, 480, 480, 50, Red, 0.0f}}},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        const std::optional<engine::Picture> picture =
            engine::Picture::ReadFile(folder.path() / "shots" / shot.file);
        ASSERT_TRUE(picture.has_value());
        ASSERT_EQ(picture->width, 1080);
        ASSERT_EQ(picture->height, 1920);
        EXPECT_GT(Colours(*picture), 40) << "not a blank or flat screen";
        for (const Region& region : shot.regions) {
            const float share = Share(*picture, region);
            SCOPED_TRACE(region.what);
            if (region.share == 0)
                EXPECT_LT(share, 0.02f) << region.what;
            else
                EXPECT_GE(share, region.share) << region.what;
        }
    }

    // After the first run the save file holds every module's key, in the registration order.
    std::string device = ReadText(folder.path() / "data" / "device-id");
    while (!device.empty() && std::isspace(static_cast<unsigned char>(device.back()))) device.pop_back();
    EXPECT_EQ(apptest::SavedKeys(folder.path() / "data", device), GameComposition::SaveOrder());
}

}  // namespace
