#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/SoftwareCanvas.h"
#include "engine/render/DrawList.h"

namespace screentest {

// Draws the frame as a phone shows it, into build-test/screenshots/look/<name>-1080.png (the
// 1080 x 1920 canvas) and <name>-540.png (a 540 x 960 window); the path of the small one.
inline std::filesystem::path LookShots(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(SHELFWISE_BINARY_DIR) / "screenshots" / "look";
    std::filesystem::create_directories(dir);
    engine::DrawList frame;
    engine::DrawRegistry::BuildFrame(frame);
    EXPECT_TRUE(engine::SoftwareCanvas::Screenshot(frame, {1080, 1920}, dir / (name + "-1080.png")));
    EXPECT_TRUE(engine::SoftwareCanvas::Screenshot(frame, {1080, 1920}, dir / (name + "-540.png"), 540, 960));
    return dir / (name + "-540.png");
}

}  // namespace screentest
