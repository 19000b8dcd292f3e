#include "engine/core/TypeCast.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using engine::TypeCast;

namespace {

struct Base {
    virtual ~Base() = default;
    int base = 0;
};
struct Derived : Base {
    int derived = 0;
};
struct MoreDerived : Derived {
    int more = 0;
};
struct Other {
    virtual ~Other() = default;
    int other = 0;
};
// Other sits after Base, so casts between the two move the pointer.
struct Both : Base, Other {
    int both = 0;
};
// Two Leaf subobjects, each with its own Base: which Leaf a cast finds depends on which Base it
// starts from.
struct Leaf : Base {
    int leaf = 0;
};
struct LeftLeaf : Leaf {};
struct RightLeaf : Leaf {};
struct TwoLeaves : LeftLeaf, RightLeaf {};
// A virtual base: its place is read from the object at run time.
struct Shared : virtual Base {
    int shared = 0;
};
struct SharedJoin : Shared, Other {};

template <class T>
void ExpectSameAsDynamicCast(Base* p) {
    EXPECT_EQ(TypeCast<T*>(p), dynamic_cast<T*>(p)) << typeid(T).name();
    const Base* readOnly = p;
    EXPECT_EQ(TypeCast<const T*>(readOnly), dynamic_cast<const T*>(readOnly)) << typeid(T).name();
}

template <class... T>
void ExpectAllSameAsDynamicCast(Base* p) {
    (ExpectSameAsDynamicCast<T>(p), ...);
}

void ExpectEveryTarget(Base* p) {
    ExpectAllSameAsDynamicCast<Base, Derived, MoreDerived, Other, Both, Leaf, LeftLeaf, RightLeaf, TwoLeaves,
                               Shared, SharedJoin>(p);
}

// One object of a case: what keeps it alive and the Base subobject the casts start from.
using Made = std::pair<std::shared_ptr<void>, Base*>;

template <class T, class Through = T>
Made Make() {
    auto object = std::make_shared<T>();
    return {object, static_cast<Base*>(static_cast<Through*>(object.get()))};
}

struct CastCase {
    std::string name;
    std::function<Made()> make;
};

TEST(TypeCastTest, GivesWhatDynamicCastGivesForEveryTypeAndSubobject) {
    const std::vector<CastCase> cases = {
        {"base", Make<Base>},
        {"derived", Make<Derived>},
        {"more derived", Make<MoreDerived>},
        {"base beside another base", Make<Both>},
        {"left of two leaves", Make<TwoLeaves, LeftLeaf>},
        {"right of two leaves", Make<TwoLeaves, RightLeaf>},
        {"virtual base", Make<Shared>},
        {"virtual base beside another base", Make<SharedJoin>},
    };
    // Twice over the whole table: the first pass works each answer out, the second reads it back,
    // also for a type met before under another subobject.
    for (int pass = 0; pass < 2; ++pass) {
        for (const CastCase& c : cases) {
            SCOPED_TRACE(c.name + " pass " + std::to_string(pass));
            Made first = c.make();
            ExpectEveryTarget(first.second);
            // A second object of the same type lies elsewhere: the answer must follow it.
            Made second = c.make();
            ExpectEveryTarget(second.second);
        }
    }
}

TEST(TypeCastTest, TwoSubobjectsOfOneObjectFindTheirOwnLeaf) {
    TwoLeaves object;
    Base* left = static_cast<LeftLeaf*>(&object);
    Base* right = static_cast<RightLeaf*>(&object);
    EXPECT_EQ(TypeCast<Leaf*>(left), static_cast<Leaf*>(static_cast<LeftLeaf*>(&object)));
    EXPECT_EQ(TypeCast<Leaf*>(right), static_cast<Leaf*>(static_cast<RightLeaf*>(&object)));
    EXPECT_EQ(TypeCast<Leaf*>(left), static_cast<Leaf*>(static_cast<LeftLeaf*>(&object)));
}

TEST(TypeCastTest, CrossCastsFromTheSecondBaseAndCastsNull) {
    Both both;
    Other* other = &both;
    EXPECT_EQ(TypeCast<Base*>(other), static_cast<Base*>(&both));
    EXPECT_EQ(TypeCast<Both*>(other), &both);
    EXPECT_EQ(TypeCast<Derived*>(other), nullptr);
    Other plain;
    EXPECT_EQ(TypeCast<Base*>(static_cast<Other*>(&plain)), nullptr);
    EXPECT_EQ(TypeCast<Base*>(other), static_cast<Base*>(&both));
    EXPECT_EQ(TypeCast<Derived*>(static_cast<Base*>(nullptr)), nullptr);
    EXPECT_EQ(TypeCast<Base*>(static_cast<Derived*>(nullptr)), nullptr);
}

// More dynamic types than the first table holds: answers survive the table growing.
template <int N>
struct Numbered : Derived {};

template <int... N>
void CastEachNumbered(std::integer_sequence<int, N...>) {
    std::vector<std::unique_ptr<Base>> objects;
    (objects.push_back(std::make_unique<Numbered<N>>()), ...);
    objects.push_back(std::make_unique<Base>());
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& object : objects) {
            EXPECT_EQ(TypeCast<Derived*>(object.get()), dynamic_cast<Derived*>(object.get()));
            EXPECT_EQ(TypeCast<Numbered<3>*>(object.get()), dynamic_cast<Numbered<3>*>(object.get()));
        }
    }
}

TEST(TypeCastTest, ManyTypesKeepTheirAnswers) {
    CastEachNumbered(std::make_integer_sequence<int, 70>{});
}

}  // namespace
