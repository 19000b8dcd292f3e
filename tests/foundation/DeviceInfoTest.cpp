/*
 * Sets screen sizes and checks which ones count as a tall phone or a tablet, judged by the longer
 * side over the shorter.
 */
#include "foundation/molvane/device/DeviceInfo.h"

#include <gtest/gtest.h>

#include "engine/app/Screen.h"

using engine::Screen;
using molvane::DeviceInfo;

namespace {

TEST(DeviceInfoTest, ScreenShapeSaysTallPhoneOrTablet) {
    struct Case {
        int width, height;
        bool tall, tablet;
    } cases[] = {
        {1080, 2400, true, false},   // 2.22
        {2400, 1080, true, false},   // landscape: the same shape
        {1536, 2048, false, true},   // 1.33
        {1080, 1920, false, false},  // 1.78: neither
        {1000, 2000, true, false},   // exactly 2
        {1000, 1775, false, true},   // exactly 1.775
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        EXPECT_EQ(DeviceInfo::IsTallPhone(), c.tall) << c.width << "x" << c.height;
        EXPECT_EQ(DeviceInfo::IsIpad(), c.tablet) << c.width << "x" << c.height;
    }
    // The screen size is shared by the whole program, so a plain 1080x1920 is left for later
    // tests.
    Screen::SetSize(1080, 1920);
}

}  // namespace
