// The pointer as a frame sees it: events injected between frames take effect at the frame's start.

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

TEST(InputTest, APressKeepsWhereItWentDownWhenTheFingerMovesOnInTheSameFrame) {
    Application app;
    Input::InjectPointerDown({100, 200});
    Input::InjectPointerMove({400, 600});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mouseDownPosition(), (Vector3{100, 200, 0}));
    EXPECT_EQ(Input::mousePosition(), (Vector3{400, 600, 0}));
    Input::EndFrame();

    Input::InjectPointerMove({500, 700});
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mouseDownPosition(), (Vector3{100, 200, 0})) << "kept while the button is held";
    Input::EndFrame();
}

}  // namespace
}  // namespace engine
