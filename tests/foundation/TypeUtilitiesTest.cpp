/*
 * Exercises a registry of classes: which ones it lists under a given base, which it can create,
 * how long an answer is kept and how answers are split by library. Probe classes enter it through
 * the macro at namespace scope, or through Register calls inside a test where the moment of
 * registration matters. Results are compared as plain names, so the expected lists pin the order
 * as well as the content, and that order is alphabetical here. Nothing in these tests clears the
 * registry, so a class added by one test can still show up in later queries on the same base.
 */
#include "foundation/tessaro/config/TypeUtilities.h"

#include "foundation/tessaro/config/IConfigDataLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using tessaro::TypeInfo;
using tessaro::TypeUtilities;

// Keeps the input order, so a comparison with a literal list also checks sorting. Entries are
// dereferenced unchecked and must not be null.
std::vector<std::string> Names(const std::vector<const TypeInfo*>& types) {
    std::vector<std::string> names;
    for (const TypeInfo* t : types) names.push_back(t->Name());
    return names;
}

}  // namespace

namespace scanprobe {

class IShape {
public:
    virtual ~IShape() = default;
    virtual int Corners() const = 0;
};
class Triangle : public IShape {
public:
    int Corners() const override { return 3; }
};
class Polygon : public IShape {};  // still abstract
class Square : public Polygon {
public:
    int Corners() const override { return 4; }
};

}  // namespace scanprobe

// The first argument is the class, the rest are the bases it is registered under. Square names
// both Polygon and IShape and is expected in the lists of both.
TESSARO_REGISTER_TYPE(scanprobe::IShape)
TESSARO_REGISTER_TYPE(scanprobe::Triangle, scanprobe::IShape)
TESSARO_REGISTER_TYPE(scanprobe::Polygon, scanprobe::IShape)
TESSARO_REGISTER_TYPE(scanprobe::Square, scanprobe::Polygon, scanprobe::IShape)

namespace {

TEST(TypeScan, FindsConcreteClassesThatDeriveFromTheClass) {
    const auto& concrete = TypeUtilities::FindAllDerivedTypesInDomain<scanprobe::IShape>(false);
    EXPECT_EQ(Names(concrete), (std::vector<std::string>{"Square", "Triangle"}));
    std::vector<int> corners;
    // The created object is used without a null check, which holds because the list was asked for
    // without abstract classes. Square comes first, hence 4 before 3.
    for (const TypeInfo* t : concrete) corners.push_back(t->CreateAs<scanprobe::IShape>()->Corners());
    EXPECT_EQ(corners, (std::vector<int>{4, 3}));
}

TEST(TypeScan, ListsAbstractClassesAndInterfacesOnlyWhenAsked) {
    EXPECT_EQ(Names(TypeUtilities::FindAllDerivedTypesInDomain<scanprobe::IShape>(true)),
              (std::vector<std::string>{"IShape", "Polygon", "Square", "Triangle"}));
    // Polygon is abstract and drops out of its own list, which leaves Square.
    EXPECT_EQ(Names(TypeUtilities::FindAllDerivedTypesInDomain<scanprobe::Polygon>(false)),
              (std::vector<std::string>{"Square"}));
    // A concrete class counts for itself.
    EXPECT_EQ(Names(TypeUtilities::FindAllDerivedTypesInDomain<scanprobe::Triangle>(false)),
              (std::vector<std::string>{"Triangle"}));
}

TEST(TypeScan, AbstractClassesAreNeverMade) {
    // An abstract class is still registered and can be found; what it refuses is creation.
    const TypeInfo* polygon = TypeUtilities::Find(typeid(scanprobe::Polygon));
    ASSERT_NE(polygon, nullptr);
    EXPECT_TRUE(polygon->IsAbstract());
    EXPECT_EQ(polygon->CreateAs<scanprobe::IShape>(), nullptr);
    const TypeInfo* triangle = TypeUtilities::Find(typeid(scanprobe::Triangle));
    ASSERT_NE(triangle, nullptr);
    // Triangle is concrete, so the null here comes from the base that was asked for.
    EXPECT_EQ(triangle->CreateAs<scanprobe::Polygon>(), nullptr) << "not registered as a Polygon";
}

struct CacheProbeBase {
    virtual ~CacheProbeBase() = default;
};
struct CacheProbeFirst : CacheProbeBase {};
struct CacheProbeLate : CacheProbeBase {};

// Each answer is worked out once per (class, flag): a class added later is not in an answer given
// before, while a first question with the other flag scans again.
TEST(TypeScan, KeepsEachAnswerForTheRun) {
    // Registered in the body, not by the macro, because the first query has to run between the two
    // registrations.
    TypeUtilities::Register<CacheProbeFirst, CacheProbeBase>();
    const auto& first = TypeUtilities::FindAllDerivedTypesInDomain<CacheProbeBase>(false);
    ASSERT_EQ(Names(first), (std::vector<std::string>{"CacheProbeFirst"}));

    TypeUtilities::Register<CacheProbeLate, CacheProbeBase>();
    const auto& again = TypeUtilities::FindAllDerivedTypesInDomain<CacheProbeBase>(false);
    EXPECT_EQ(&again, &first) << "callers receive the cached list itself";
    EXPECT_EQ(again.size(), 1u);

    // CacheProbeBase is missing although abstract classes are included: it was named as a base but
    // not registered itself.
    EXPECT_EQ(Names(TypeUtilities::FindAllDerivedTypesInDomain<CacheProbeBase>(true)),
              (std::vector<std::string>{"CacheProbeFirst", "CacheProbeLate"}));
}

TEST(TypeScan, NamesHaveNoNamespace) {
    EXPECT_EQ(TypeUtilities::GetTypeName(typeid(scanprobe::Square)), "Square");
    // Compares seven characters because the rest, the template arguments, is spelled differently
    // between standard libraries.
    EXPECT_EQ(TypeUtilities::GetTypeName(typeid(std::vector<scanprobe::Square>)).substr(0, 7), "vector<");
    EXPECT_EQ(TypeUtilities::GetTypeName(typeid(CacheProbeBase)), "CacheProbeBase");
}

}  // namespace

namespace moduleprobe {
struct IPart {
    virtual ~IPart() = default;
    virtual int Teeth() const = 0;
};
struct Gear : IPart {
    int Teeth() const override { return 12; }
};
// Spring and Lever have no macro line below; the test registers them under other library names.
struct Spring : IPart {
    int Teeth() const override { return 0; }
};
struct Lever : IPart {
    int Teeth() const override { return 0; }
};
struct AbstractPart : IPart {};
}  // namespace moduleprobe

TESSARO_REGISTER_TYPE(moduleprobe::IPart)
TESSARO_REGISTER_TYPE(moduleprobe::Gear, moduleprobe::IPart)
TESSARO_REGISTER_TYPE(moduleprobe::AbstractPart, moduleprobe::IPart)

namespace {

TEST(TypeScan, FindAllDerivedTypesStaysInOneLibrary) {
    // Registered here by the test program's own library, and by two others.
    TypeUtilities::Register<moduleprobe::Spring, moduleprobe::IPart>("gameplay");
    TypeUtilities::Register<moduleprobe::Lever, moduleprobe::IPart>("meta");
    const TypeInfo* gear = TypeUtilities::Find(typeid(moduleprobe::Gear));
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(gear->Module(), "foundation_tests");

    EXPECT_EQ(Names(TypeUtilities::FindAllDerivedTypesInDomain<moduleprobe::IPart>(false)),
              (std::vector<std::string>{"Gear", "Lever", "Spring"}));
    // Without a library: the one that holds the class asked for.
    EXPECT_EQ(Names(TypeUtilities::FindAllDerivedTypes<moduleprobe::IPart>(false)),
              (std::vector<std::string>{"Gear"}));
    EXPECT_EQ(Names(TypeUtilities::FindAllDerivedTypes<moduleprobe::IPart>(true)),
              (std::vector<std::string>{"AbstractPart", "Gear", "IPart"}));
    EXPECT_EQ(Names(TypeUtilities::FindAllDerivedTypes<moduleprobe::IPart>(false, "gameplay")),
              (std::vector<std::string>{"Spring"}))
        << "a library named gets its own answer, whatever was asked before";
    EXPECT_EQ(Names(TypeUtilities::FindAllDerivedTypes<moduleprobe::IPart>(false, "meta")),
              (std::vector<std::string>{"Lever"}));
    // A library name with no matching class gives an empty list.
    EXPECT_TRUE(TypeUtilities::FindAllDerivedTypes<moduleprobe::IPart>(false, "home").empty());
    const auto& again = TypeUtilities::FindAllDerivedTypes<moduleprobe::IPart>(false, "gameplay");
    EXPECT_EQ(&again, &TypeUtilities::FindAllDerivedTypes<moduleprobe::IPart>(false, "gameplay"))
        << "each answer is kept";
}

TEST(TypeScan, TheLibrariesRegisterTheirOwnClasses) {
    const TypeInfo* loader = nullptr;
    // Searches by name instead of comparing the whole list, so further loaders do not break the
    // test.
    for (const TypeInfo* t :
         TypeUtilities::FindAllDerivedTypesInDomain<tessaro::config::IConfigDataLoader>(false))
        if (t->Name() == "LocalizationConfigDataLoader") loader = t;
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->Module(), "foundation");
}

}  // namespace
