/*
 * Checks the helpers that change one component, or all three, of a transform's position, scale or
 * angles. The first two tests use single calls with worked numbers. The last runs tables of
 * function pointers: each row gets a new transform with known starting values, makes its call and
 * reads the same property back through Read. Every test creates an Application before its first
 * GameObject and keeps it alive until the end.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "gameplay/core/TransformExtension.h"

using namespace engine;

namespace {

// Runs first without a parent for the angle, then under a moved parent for the world position.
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
    // With the parent at y 5, world y 9 is local y 4. A helper that wrote 9 into the local
    // position would read back as 14.
    parent->SetPosition({5, 5, 0});
    t->SetParent(parent);
    t->SetPosition({1, 2, 3});
    TransformExtension::SetPositionY(t, 9);
    EXPECT_NEAR(t->position().x, 1, 1e-4);
    EXPECT_NEAR(t->position().y, 9, 1e-4);
    EXPECT_NEAR(t->position().z, 3, 1e-4);
    TransformExtension::AddLocalScaleX(t, 1);
    // A new transform has scale 1, so adding 1 to x gives 2 and leaves y and z at 1.
    EXPECT_EQ(t->localScale(), Vector3(2, 1, 1));
}

// The transform sits at the origin, so the target point is also the direction to it. After the
// turn its local up axis must point along world x.
TEST(TransformExtensionTest, LookAt2DTurnsForwardTowardsTheTarget) {
    Application app;
    Transform* t = GameObject::Create("t")->transform();
    TransformExtension::LookAt2D(t, {1, 0, 0}, true);
    Vector3 up = t->TransformDirection({0, 1, 0});
    EXPECT_NEAR(up.x, 1, 1e-4);
    EXPECT_NEAR(up.y, 0, 1e-4);
    // The transform now faces along x, and the point on the y axis is a quarter turn away from
    // that, hence 90.
    EXPECT_NEAR(TransformExtension::GetForwardDiffPoint(t, {0, 1, 0}, false), 90, 1e-4);
}

using One = void (*)(Transform*, float);
using Three = void (*)(Transform*, float, float, float);
// Says which property a table row works on. It picks both the starting value in fresh and the
// getter in Read, so a row with the wrong part would check a property its call did not set.
enum class Part { Position, LocalPosition, LocalScale, Euler, LocalEuler };

Vector3 Read(const Transform* t, Part part) {
    switch (part) {
        case Part::Position:
            return t->position();
        case Part::LocalPosition:
            return t->localPosition();
        case Part::LocalScale:
            return t->localScale();
        case Part::Euler:
            return t->eulerAngles();
        case Part::LocalEuler:
            return t->localEulerAngles();
    }
    // Every enumerator returns above; this gives the function a value on the remaining path.
    return {};
}

// Compares with a tolerance because values pass through the turned parent and through angle
// conversion, which round. The name tells which row of a table failed.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3) << what;
}

// Under a moved, turned parent the world and local forms differ; each member changes its own part.
TEST(TransformExtensionTest, EverySetterAndAdderChangesItsPartOnly) {
    // A setter's row expects the value itself in one component, an adder's row the start plus the
    // value: AddLocalScaleY gives 2 + 7 = 9 and AddPositionZ gives 3 + 7 = 10. The other two
    // components must keep their starting numbers.
    struct OneCase {
        const char* name;
        One call;
        Part part;
        float value;
        Vector3 expected;  // from (1, 2, 3) positions, (1, 2, 3) scale, (10, 20, 30) angles
    } ones[] = {
        {"SetPositionX", TransformExtension::SetPositionX, Part::Position, 7, {7, 2, 3}},
        {"SetPositionY", TransformExtension::SetPositionY, Part::Position, 7, {1, 7, 3}},
        {"SetPositionZ", TransformExtension::SetPositionZ, Part::Position, 7, {1, 2, 7}},
        {"AddPositionX", TransformExtension::AddPositionX, Part::Position, 7, {8, 2, 3}},
        {"AddPositionZ", TransformExtension::AddPositionZ, Part::Position, 7, {1, 2, 10}},
        {"SetLocalPositionY", TransformExtension::SetLocalPositionY, Part::LocalPosition, 7, {1, 7, 3}},
        {"AddLocalPositionZ", TransformExtension::AddLocalPositionZ, Part::LocalPosition, 7, {1, 2, 10}},
        {"SetLocalScaleX", TransformExtension::SetLocalScaleX, Part::LocalScale, 7, {7, 2, 3}},
        {"AddLocalScaleY", TransformExtension::AddLocalScaleY, Part::LocalScale, 7, {1, 9, 3}},
        {"SetLocalEulerAngleX", TransformExtension::SetLocalEulerAngleX, Part::LocalEuler, 40, {40, 20, 30}},
        {"SetLocalEulerAngleY", TransformExtension::SetLocalEulerAngleY, Part::LocalEuler, 40, {10, 40, 30}},
        {"SetLocalEulerAngleZ", TransformExtension::SetLocalEulerAngleZ, Part::LocalEuler, 40, {10, 20, 40}},
        {"AddLocalEulerAngleX", TransformExtension::AddLocalEulerAngleX, Part::LocalEuler, 5, {15, 20, 30}},
        {"AddLocalEulerAngleY", TransformExtension::AddLocalEulerAngleY, Part::LocalEuler, 5, {10, 25, 30}},
        {"AddLocalEulerAngleZ", TransformExtension::AddLocalEulerAngleZ, Part::LocalEuler, 5, {10, 20, 35}},
        {"SetEulerAngleZ", TransformExtension::SetEulerAngleZ, Part::Euler, 40, {10, 20, 40}},
        {"AddEulerAngleY", TransformExtension::AddEulerAngleY, Part::Euler, 5, {10, 25, 30}},
    };
    // Adders again start from the values set in fresh: (1, 2, 3) plus (4, 5, 6) is (5, 7, 9), and
    // the angles (10, 20, 30) plus (1, 2, 3) are (11, 22, 33).
    struct ThreeCase {
        const char* name;
        Three call;
        Part part;
        Vector3 value;
        Vector3 expected;
    } threes[] = {
        {"SetPosition", TransformExtension::SetPosition, Part::Position, {4, 5, 6}, {4, 5, 6}},
        {"AddPosition", TransformExtension::AddPosition, Part::Position, {4, 5, 6}, {5, 7, 9}},
        {"SetLocalPosition", TransformExtension::SetLocalPosition, Part::LocalPosition, {4, 5, 6}, {4, 5, 6}},
        {"AddLocalPosition", TransformExtension::AddLocalPosition, Part::LocalPosition, {4, 5, 6}, {5, 7, 9}},
        {"SetLocalScale", TransformExtension::SetLocalScale, Part::LocalScale, {4, 5, 6}, {4, 5, 6}},
        {"AddLocalScale", TransformExtension::AddLocalScale, Part::LocalScale, {4, 5, 6}, {5, 7, 9}},
        {"SetEulerAngles", TransformExtension::SetEulerAngles, Part::Euler, {40, 50, 60}, {40, 50, 60}},
        {"AddEulerAngles", TransformExtension::AddEulerAngles, Part::Euler, {1, 2, 3}, {11, 22, 33}},
        {"SetLocalEulerAngles",
         TransformExtension::SetLocalEulerAngles,
         Part::LocalEuler,
         {40, 50, 60},
         {40, 50, 60}},
        {"AddLocalEulerAngles",
         TransformExtension::AddLocalEulerAngles,
         Part::LocalEuler,
         {1, 2, 3},
         {11, 22, 33}},
    };
    Application app;
    Transform* parent = GameObject::Create("parent")->transform();
    // The offset of 100 and the quarter turn keep world and local values far apart: a step along
    // world x runs along local y. A helper that mixed up the two forms would miss its expected
    // value by a wide margin.
    parent->SetPosition({100, 0, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    // Makes a new child for each row, so no row sees the changes of an earlier one. The parent is
    // given at creation because the world setters below work out local values from it. Only the
    // part under test gets its special start, apart from the scale, which is set for all.
    auto fresh = [&](Part part) {
        Transform* t = GameObject::Create("t", parent)->transform();
        t->SetLocalScale({1, 2, 3});
        if (part == Part::Position) t->SetPosition({1, 2, 3});
        if (part == Part::LocalPosition) t->SetLocalPosition({1, 2, 3});
        if (part == Part::Euler) t->SetEulerAngles({10, 20, 30});
        if (part == Part::LocalEuler) t->SetLocalEulerAngles({10, 20, 30});
        return t;
    };
    for (const OneCase& c : ones) {
        Transform* t = fresh(c.part);
        // Taken before the call so that scale and angle rows can show that they did not move the
        // transform. Position rows skip that check, since moving it is their purpose.
        const Vector3 localBefore = t->localPosition();
        c.call(t, c.value);
        ExpectNear(Read(t, c.part), c.expected, c.name);
        if (c.part == Part::LocalScale || c.part == Part::LocalEuler || c.part == Part::Euler)
            ExpectNear(t->localPosition(), localBefore, c.name);
        c.call(nullptr, c.value);  // a missing transform is ignored
    }
    for (const ThreeCase& c : threes) {
        Transform* t = fresh(c.part);
        c.call(t, c.value.x, c.value.y, c.value.z);
        ExpectNear(Read(t, c.part), c.expected, c.name);
        // The three-component helpers must ignore a null transform too; reading through it would
        // end the whole test run, not just fail this row.
        c.call(nullptr, 1, 2, 3);
    }
    TransformExtension::LookAt2D(nullptr, {1, 0, 0});
    // With no transform to ask, the result is an empty list, so a caller can loop over it without
    // a null check.
    EXPECT_TRUE(TransformExtension::GetChildren(nullptr).empty());
}

}  // namespace
