/*
 * Checks the transform hierarchy against hand-worked numbers or an independent calculation. The
 * fixture gives each test its own Application, and the tests then make objects through
 * GameObject::Create and work on their Transform pointers. Most tests cover one rule each: space
 * conversion, Euler angles, parenting, sibling order or active state. The last one reads a leaf's
 * world values, changes something in its hierarchy, and compares a second read with
 * WorldFromLocals, which climbs the parent chain itself.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each component, leaving room for rounding in the
// rotation maths.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so the application exists before the body creates
    // objects and goes away after it.
    Application app;
};

TEST_F(TransformTest, WorldAndLocalConvertBothWays) {
    Transform* parent = GameObject::Create("p")->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 1});
    Transform* child = GameObject::Create("c", parent)->transform();
    child->SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then offset: (1,0,0) doubles to (2,0,0), the 90 degree
    // turn makes it (0,2,0), and adding the parent's position gives (10,2,0).
    ExpectNear(child->position(), {10, 2, 0});
    // Setting a world position undoes those steps in reverse: (10,4,0) less the offset is (0,4,0),
    // turned back it is (4,0,0), and halved it is (2,0,0).
    child->SetPosition({10, 4, 0});
    ExpectNear(child->localPosition(), {2, 0, 0});
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({3, -1, 0})), {3, -1, 0});
    EXPECT_NEAR(child->eulerAngles().z, 90, 1e-3f);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {0, 0, 45}, {0, 30, 0}, {20, 0, 0}, {10, 20, 30}, {0, 180, 0}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        // Different angle triples can describe one rotation, so the check compares what both
        // quaternions do to a vector and not the angles themselves.
        Quaternion back = Quaternion::Euler(q.EulerAngles());
        ExpectNear(q * Vector3{1, 2, 3}, back * Vector3{1, 2, 3});
    }
}

TEST_F(TransformTest, SetParentKeepsWorldPositionUnlessAskedNot) {
    Transform* a = GameObject::Create("a")->transform();
    a->SetPosition({5, 5, 0});
    Transform* b = GameObject::Create("b")->transform();
    b->SetPosition({1, 1, 0});
    // By default the local position is rewritten to hold the world position: 1 - 5 = -4 on x and
    // y. With false, as for c below, the local (1,1,0) stays and the world position becomes
    // (6,6,0).
    b->SetParent(a);
    ExpectNear(b->position(), {1, 1, 0});
    ExpectNear(b->localPosition(), {-4, -4, 0});
    Transform* c = GameObject::Create("c")->transform();
    c->SetLocalPosition({1, 1, 0});
    c->SetParent(a, false);
    ExpectNear(c->position(), {6, 6, 0});
    a->SetParent(b);  // b is a's child: refused
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    Transform* root = GameObject::Create("root")->transform();
    for (const char* n : {"x", "y", "z"}) GameObject::Create(n, root);
    Transform* z = root->GetChild(2);
    z->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0)->gameObject()->name(), "z");
    EXPECT_EQ(z->GetSiblingIndex(), 0);
    // An index past the end means the last place, so the order z, x, y becomes x, y, z.
    root->GetChild(0)->SetSiblingIndex(99);
    EXPECT_EQ(root->GetChild(2)->gameObject()->name(), "z");
    GameObject::Create("deep", root->Find("y"));
    EXPECT_NE(root->Find("y/deep"), nullptr);
    EXPECT_EQ(root->Find("y/none"), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDeactivates) {
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* g = GameObject::Create("g");
    g->transform()->SetParent(off->transform());
    // The object's own flag is untouched by the move; the inactive parent shows up only in the
    // hierarchy state.
    EXPECT_TRUE(g->activeSelf());
    EXPECT_FALSE(g->activeInHierarchy());
}

// World values worked out from the local values up the chain, with nothing kept between reads.
struct WorldFromLocals {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    explicit WorldFromLocals(const Transform* t) {
        position = t->localPosition();
        rotation = t->localRotation();
        scale = t->localScale();
        for (const Transform* up = t->parent(); up; up = up->parent()) {
            // Each pass carries the position from up's space into that of up's parent, so scale,
            // rotation and offset must be applied in this order.
            position = up->localPosition() + up->localRotation() * Vector3::Scale(up->localScale(), position);
            rotation = up->localRotation() * rotation;
            scale = Vector3::Scale(up->localScale(), scale);
        }
    }
};

TEST_F(TransformTest, WorldValuesFollowEveryChangeAboveThem) {
    struct Case {
        const char* name;
        void (*change)(Transform* top, Transform* middle, Transform* leaf, Transform* other);
    };
    const Case cases[] = {
        {"the top moves",
         [](Transform* top, Transform*, Transform*, Transform*) {
             // The leaf starts at (1,5,1) in the world: its (2,0,1) turns to (0,2,1), then gains
             // (0,1,0) and (1,2,0). With the top at (5,-3,2) it must read (5,0,3).
             top->SetLocalPosition({5, -3, 2});
         }},
        {"the middle turns",
         [](Transform*, Transform* middle, Transform*, Transform*) {
             middle->SetLocalEulerAngles({0, 0, 30});
         }},
        {"the top scales",
         [](Transform* top, Transform*, Transform*, Transform*) {
             top->SetLocalScale({2, 3, 1});
         }},
        {"the leaf moves under another parent",
         [](Transform*, Transform*, Transform* leaf, Transform* other) { leaf->SetParent(other, false); }},
        {"the middle moves under another parent", [](Transform*, Transform* middle, Transform*,
                                                     Transform* other) { middle->SetParent(other, false); }},
        {"the top takes another's values",
         [](Transform* top, Transform*, Transform*, Transform* other) { *top = *other; }},
        {"the top moves twice",
         [](Transform* top, Transform*, Transform*, Transform*) {
             // No read comes between the two changes, so the second one reaches a leaf whose world
             // values have not been asked for since the first.
             top->SetLocalPosition({1, 1, 1});
             top->SetLocalPosition({-4, 2, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* top = GameObject::Create("top")->transform();
        top->SetLocalPosition({1, 2, 0});
        Transform* middle = GameObject::Create("middle", top)->transform();
        middle->SetLocalPosition({0, 1, 0});
        middle->SetLocalEulerAngles({0, 0, 90});
        Transform* leaf = GameObject::Create("leaf", middle)->transform();
        leaf->SetLocalPosition({2, 0, 1});
        leaf->SetLocalScale({0.5f, 0.5f, 1});
        Transform* other = GameObject::Create("other")->transform();
        other->SetLocalPosition({-7, 3, 0});
        other->SetLocalEulerAngles({0, 0, -45});
        other->SetLocalScale({1.5f, 1.5f, 1});
        // The leaf's values are read (and kept) before the change; the middle's never are.
        (void)leaf->position();
        (void)leaf->rotation();
        (void)leaf->lossyScale();
        c.change(top, middle, leaf, other);
        // Built after the change, so it uses the parents and local values the leaf has now.
        const WorldFromLocals expected(leaf);
        ExpectNear(leaf->position(), expected.position);
        ExpectNear(leaf->rotation() * Vector3{1, 2, 3}, expected.rotation * Vector3{1, 2, 3});
        ExpectNear(leaf->lossyScale(), expected.scale);
        // A copy of the leaf (a new object) works out its own values.
        GameObject* copy = Instantiate(leaf->gameObject(), other);
        ExpectNear(copy->transform()->position(), WorldFromLocals(copy->transform()).position);
    }
}

}  // namespace
