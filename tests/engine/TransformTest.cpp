#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    Application app;
};

TEST_F(TransformTest, WorldAndLocalConvertBothWays) {
    Transform* parent = GameObject::Create("p")->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 0, 90});
    parent->SetLocalScale({2, 2, 1});
    Transform* child = GameObject::Create("c", parent)->transform();
    child->SetLocalPosition({1, 0, 0});
    ExpectNear(child->position(), {10, 2, 0});
    child->SetPosition({10, 4, 0});
    ExpectNear(child->localPosition(), {2, 0, 0});
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({3, -1, 0})), {3, -1, 0});
    EXPECT_NEAR(child->eulerAngles().z, 90, 1e-3f);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {0, 0, 45}, {0, 30, 0}, {20, 0, 0}, {10, 20, 30}, {0, 180, 0}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.EulerAngles());
        ExpectNear(q * Vector3{1, 2, 3}, back * Vector3{1, 2, 3});
    }
}

TEST_F(TransformTest, SetParentKeepsWorldPositionUnlessAskedNot) {
    Transform* a = GameObject::Create("a")->transform();
    a->SetPosition({5, 5, 0});
    Transform* b = GameObject::Create("b")->transform();
    b->SetPosition({1, 1, 0});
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
    EXPECT_TRUE(g->activeSelf());
    EXPECT_FALSE(g->activeInHierarchy());
}

}  // namespace
