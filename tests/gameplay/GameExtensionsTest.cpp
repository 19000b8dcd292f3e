// The game's helpers on engine objects: rectangle edges, a ray cast that draws itself, pausing
// physics bodies, and the colours of a sprite's picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/backend/Picture.h"
#include "engine/backend/SoftwareCanvas.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Debug.h"
#include "engine/render/SpriteLoader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/core/PhysicsExtentsion.h"
#include "gameplay/core/RectTransformExtension.h"
#include "gameplay/core/Rigidbody2DExtension.h"
#include "gameplay/core/RigidbodyExtension.h"
#include "gameplay/core/SpriteExtension.h"
#include "gameplay/core/Velocity2DTmp.h"
#include "gameplay/core/VelocityTmp.h"
#include "tests/foundation/SaveTestSupport.h"

using namespace engine;

namespace {

TEST(RectTransformExtensionTest, EachEdgeSetsItsOwnOffset) {
    Application app;
    auto* parent = GameObject::Create("Panel")->AddComponent<RectTransform>();
    parent->SetSizeDelta({400, 300});
    auto* rt = GameObject::Create("Fill", parent)->AddComponent<RectTransform>();
    // Anchored to both corners, the rectangle has its offsets measured from the parent's edges.
    // The four starting values differ, so a setter that touches the wrong one shows.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({1, 2});
    rt->SetOffsetMax({-3, -4});
    RectTransformExtension::SetLeft(rt, 10);
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 2));
    RectTransformExtension::SetBottom(rt, 20);
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    // Right and top take an inset counted inwards, which offsetMax stores negated: 30 becomes -30.
    RectTransformExtension::SetRight(rt, 30);
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -4));
    RectTransformExtension::SetTop(rt, 40);
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));
    // The parent's size less both insets: 360 wide here and 240 high below.
    EXPECT_FLOAT_EQ(rt->WorldRect().width, 400 - 10 - 30);
    EXPECT_FLOAT_EQ(rt->WorldRect().height, 300 - 20 - 40);
    RectTransformExtension::SetLeft(nullptr, 1);  // a missing rectangle is ignored
}

TEST(PhysicsExtentsionTest, BothFormsHitAndDrawTheirLine) {
    Application app;
    // The line list is static, and the count of three further down needs it empty at the start.
    Debug::ClearLines();
    GameObject* box = GameObject::Create("Box");
    // Five units in front of the origin, so the first ray, starting at z = -5, meets the box after
    // 10 and its line ends at z = 5.
    box->transform()->SetPosition({0, 0, 5});
    box->AddComponent<BoxCollider2D>()->SetSize({2, 2});

    RaycastHit2D hit =
        PhysicsExtentsion::RaycastAndDraw(Ray{{0, 0, -5}, {0, 0, 1}}, 100, LayerMask::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.transform(), box->transform());
    // The direction has length 2 and is not normalised for drawing: the line ends at z = -5 + 2 x
    // 50 = 95.
    RaycastHit2D miss =
        PhysicsExtentsion::RaycastAndDraw(Vector3{10, 0, -5}, Vector3{0, 0, 2}, 50, LayerMask::kAllLayers);
    EXPECT_FALSE(miss);
    RaycastHit2D masked = PhysicsExtentsion::RaycastAndDraw(Vector3{0, 0, -5}, Vector3{0, 0, 1}, 100, 0);
    EXPECT_FALSE(masked) << "no layer in the mask";

    auto lines = Debug::Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].color, Color(0, 0, 1, 1)) << "blue to the hit";
    EXPECT_EQ(lines[0].end, Vector3(0, 0, 5));
    EXPECT_FALSE(lines[0].depthTest);
    EXPECT_EQ(lines[1].color, Color(0, 1, 0, 1)) << "green along direction x distance";
    EXPECT_EQ(lines[1].end, Vector3(10, 0, 95));
    app.RunFor(1.1f);
    EXPECT_TRUE(Debug::Lines().empty()) << "drawn for 1 s";
}

TEST(RigidbodyExtensionTest, APausedBodyStandsStillAndResumesWithItsMotion) {
    Application app;
    GameObject* ball = GameObject::Create("Ball");
    auto* body = ball->AddComponent<Rigidbody2D>();
    // At 60 units a second, the half second below carries the ball from 0 to 30.
    body->SetVelocity({60, 0});
    body->SetAngularVelocity(90);
    app.RunFor(0.5f, 0.25f);
    EXPECT_NEAR(ball->transform()->position().x, 30, 1e-3);

    Rigidbody2DExtension::Resume(body, ball);  // never paused: nothing changes
    EXPECT_FALSE(body->isKinematic());
    Rigidbody2DExtension::Pause(body, ball);
    body->SetVelocity({-5, -5});  // code may move it meanwhile; the kept motion comes back
    ASSERT_NE(ball->GetComponent<Velocity2DTmp>(), nullptr);
    EXPECT_TRUE(body->isKinematic());
    // A kinematic body is not carried along by its velocity here: at -5 a second the ball would
    // otherwise end at 27.5.
    app.RunFor(0.5f, 0.25f);
    EXPECT_NEAR(ball->transform()->position().x, 30, 1e-3) << "paused";
    Rigidbody2DExtension::Resume(body, ball);
    EXPECT_FALSE(body->isKinematic());
    // Resume takes both velocities from the Velocity2DTmp that Pause put on the object, so the -5
    // written meanwhile is dropped and the next half second runs from 30 to 60.
    EXPECT_EQ(body->velocity(), Vector2(60, 0));
    EXPECT_FLOAT_EQ(body->angularVelocity(), 90);
    app.RunFor(0.5f, 0.25f);
    EXPECT_NEAR(ball->transform()->position().x, 60, 1e-3);
    EXPECT_EQ(ball->GetComponent<Velocity2DTmp>(), nullptr) << "the keeper is gone";

    GameObject* crate = GameObject::Create("Crate");
    auto* body3 = crate->AddComponent<Rigidbody>();
    body3->SetVelocity({0, 0, 4});
    RigidbodyExtension::Pause(body3, crate);
    body3->SetVelocity({0, 0, 1});
    RigidbodyExtension::Pause(body3, crate);  // a second pause keeps a second motion
    app.RunFor(1, 0.25f);
    EXPECT_NEAR(crate->transform()->position().z, 0, 1e-3);
    RigidbodyExtension::Resume(body3, crate);
    EXPECT_EQ(body3->velocity(), Vector3(0, 0, 4)) << "the first keeper found";
    // The first resume took away the keeper holding 4, so this one finds the keeper holding 1. No
    // time passed in between, and one second at that speed ends at z = 1.
    RigidbodyExtension::Resume(body3, crate);
    EXPECT_EQ(body3->velocity(), Vector3(0, 0, 1));
    app.RunFor(1, 0.25f);
    EXPECT_NEAR(crate->transform()->position().z, 1, 1e-3);
    // A missing body or a missing object is ignored by both calls.
    RigidbodyExtension::Pause(nullptr, crate);
    RigidbodyExtension::Resume(body3, nullptr);
}

// A 4 x 2 picture: the left half red, the right half blue below and black above.
class SpriteExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = folder.path();
        DrawList picture;
        auto box = [&](Rect rect, Color color) {
            DrawCommand c;
            c.rect = rect;
            c.color = color;
            picture.Add(c);
        };
        // Later boxes cover earlier ones: black fills the picture first, then red and blue leave
        // only the upper right 2 x 1 pixels black.
        box({0, 0, 4, 2}, {0, 0, 0, 1});
        box({0, 0, 2, 2}, {1, 0, 0, 1});
        box({2, 0, 2, 1}, {0, 0, 1, 1});
        // Saved in a Pictures folder under the temporary root, so that the loader finds it as
        // "Pictures/quads" once the data root points there.
        ASSERT_TRUE(SoftwareCanvas::Screenshot(picture, {4, 2}, root / "Pictures" / "quads.png", 4, 2));
        previousRoot = Resources::DataRoot();
        Resources::SetDataRoot(root);
    }
    void TearDown() override { Resources::SetDataRoot(previousRoot); }
    savetest::TempFolder folder;
    std::filesystem::path root, previousRoot;
};

// The averages carry red, green and blue from 0 to 1 but alpha as 255, so alpha is compared on
// that scale.
void ExpectColour(Color c, float r, float g, float b) {
    EXPECT_NEAR(c.r, r, 1e-3);
    EXPECT_NEAR(c.g, g, 1e-3);
    EXPECT_NEAR(c.b, b, 1e-3);
    EXPECT_FLOAT_EQ(c.a, 255);
}

TEST_F(SpriteExtensionTest, AveragesThePixelsThatAreNotBlack) {
    auto picture = Picture::ReadFile(root / "Pictures" / "quads.png");
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->At(3, 0), (Color32{0, 0, 255, 255})) << "the fixture: blue at the bottom right";
    const Sprite* sprite = SpriteLoader::Load("Pictures/quads");
    ASSERT_NE(sprite, nullptr);
    // Of the eight pixels two are black and left out. Four red and two blue remain, which gives
    // 4/6 red and 2/6 blue.
    ExpectColour(SpriteExtension::GenericColor(sprite), 4.0f / 6, 0, 2.0f / 6);

    // Each of the 2 x 2 cells covers 2 x 1 pixels. The result runs column by column, from the
    // bottom up within a column.
    const auto grid = SpriteExtension::GridGenericColors(sprite, {2, 2});
    ASSERT_EQ(grid.size(), 4u);
    ExpectColour(grid[0], 1, 0, 0);  // left column, bottom
    ExpectColour(grid[1], 1, 0, 0);  // left column, top
    ExpectColour(grid[2], 0, 0, 1);  // right column, bottom
    ExpectColour(grid[3], 0, 0, 0);  // right column, top: nothing but black averages to black
    // A column count of zero or below gives no cells at all.
    EXPECT_TRUE(SpriteExtension::GridGenericColors(sprite, {0, 2}).empty());
    EXPECT_TRUE(SpriteExtension::GridGenericColors(sprite, {-1, 2}).empty());
}

TEST_F(SpriteExtensionTest, APlaceholderReadsAsItsColour) {
    const Sprite* placeholder = SpriteLoader::Load("Pictures/missing");
    ASSERT_NE(placeholder, nullptr);
    // The colour goes through eight bits a channel, as pixels do, so the expected value is rounded
    // in the same way.
    const Color expected = Color32::From(placeholder->placeholderColor()).ToColor();
    ExpectColour(SpriteExtension::GenericColor(placeholder), expected.r, expected.g, expected.b);
    EXPECT_EQ(SpriteExtension::GridGenericColors(placeholder, {3, 1}).size(), 3u);
    // No sprite averages to black, like a picture with nothing but black in it.
    ExpectColour(SpriteExtension::GenericColor(nullptr), 0, 0, 0);
}

}  // namespace
