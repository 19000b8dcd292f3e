#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "gameplay/core/TransformExtension.h"

using namespace engine;

namespace {

TEST(TransformExtensionTest, OneComponentChangesTheOthersStay) {
    Application app;
    Transform* t = GameObject::Create("t")->transform();
    t->SetLocalEulerAngles({10, 20, 30});
    TransformExtension::SetLocalEulerAngleY(t, 75);
    Vector3 e = t->localEulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 75, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);

    Transform* parent = GameObject::Create("p")->transform();
    parent->SetPosition({5, 5, 0});
    t->SetParent(parent);
    t->SetPosition({1, 2, 3});
    TransformExtension::SetPositionY(t, 9);
    EXPECT_NEAR(t->position().x, 1, 1e-4);
    EXPECT_NEAR(t->position().y, 9, 1e-4);
    EXPECT_NEAR(t->position().z, 3, 1e-4);
    TransformExtension::AddLocalScaleX(t, 1);
    EXPECT_EQ(t->localScale(), Vector3(2, 1, 1));
}

TEST(TransformExtensionTest, LookAt2DTurnsForwardTowardsTheTarget) {
    Application app;
    Transform* t = GameObject::Create("t")->transform();
    TransformExtension::LookAt2D(t, {1, 0, 0}, true);
    Vector3 up = t->TransformDirection({0, 1, 0});
    EXPECT_NEAR(up.x, 1, 1e-4);
    EXPECT_NEAR(up.y, 0, 1e-4);
    EXPECT_NEAR(TransformExtension::GetForwardDiffPoint(t, {0, 1, 0}, false), 90, 1e-4);
}

}  // namespace
