/*
 * Feeds small in-memory loaders to a ConfigManager and checks what its lookups return afterwards.
 * A loader's type description goes to PrepareData, which runs the loader and files its
 * configuration under the lower-case class name; GetData then looks it up by class and gives null
 * when nothing fits. Bad loaders and duplicates show up as log lines, so those tests open a
 * LogCapture before PrepareData. The later tests cover the scan that finds loaders in the whole
 * program, and the typed base that stands apart from the registry's own.
 */
#include "foundation/tessaro/config/ConfigManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/tessaro/config/ConfigDataLoader.h"
#include "foundation/tessaro/config/IConfigDataLoader.h"

using tessaro::TypeInfo;
using tessaro::config::ConfigDataBase;
using tessaro::config::ConfigManager;
using tessaro::config::IConfigDataLoader;

namespace registryprobe {

// Configurations read from fixed texts, so that the registry's rules show without files.
struct RewardsConfig : ConfigDataBase<> {
    // The default differs from the 7 and 9 in the texts, so the amount tells which text was read,
    // if one was.
    int amount = 0;
    // Returning false refuses the text. A missing "amount" ends here, and so does JSON that is not
    // an object, because contains() is false for it; a string in "amount" would make get<int>
    // throw.
    bool ReadJson(const nlohmann::ordered_json& json, std::string_view) {
        if (!json.contains("amount")) return false;
        amount = json["amount"].get<int>();
        return true;
    }
};
struct ShopConfig : ConfigDataBase<> {};

// The text is a template argument, so two texts give two distinct loader types with their own
// descriptions, and a loader still needs no constructor arguments. Such an argument must have
// static storage, which the namespace-scope arrays below have.
template <class T, const char* Text>
struct FixedLoader : IConfigDataLoader {
    std::unique_ptr<ConfigDataBase<>> LoadConfig() override {
        return tessaro::config::ConfigDataLoader<T>::ReadConfig(Text, "fixed");
    }
};

constexpr char kRewards[] = R"({"amount": 7})";
constexpr char kOtherRewards[] = R"({"amount": 9})";
constexpr char kBroken[] = R"({"amount": )";

using RewardsLoader = FixedLoader<RewardsConfig, kRewards>;
using OtherRewardsLoader = FixedLoader<RewardsConfig, kOtherRewards>;
using BrokenRewardsLoader = FixedLoader<RewardsConfig, kBroken>;
// Reads no text and so cannot fail on one. Listed after a failing or duplicate loader, it shows
// that PrepareData went on to the end of the list.
struct ShopLoader : IConfigDataLoader {
    std::unique_ptr<ConfigDataBase<>> LoadConfig() override { return std::make_unique<ShopConfig>(); }
};

}  // namespace registryprobe

namespace otherprobe {
// Same name in lower case as registryprobe::RewardsConfig, another class.
struct rewardsconfig : ConfigDataBase<> {};
}  // namespace otherprobe

namespace {

using namespace registryprobe;

// Each loader type gets its own static description, so the pointer stays valid until the program
// ends and repeated calls return the same one.
template <class Loader>
const TypeInfo* Describe() {
    static const TypeInfo info = TypeInfo::Of<Loader, IConfigDataLoader>();
    return &info;
}

TEST(ConfigRegistry, HandsOutEachConfigurationByClass) {
    ConfigManager registry;
    registry.PrepareData({Describe<RewardsLoader>(), Describe<ShopLoader>()});
    ASSERT_NE(registry.GetData<RewardsConfig>(), nullptr);
    EXPECT_EQ(registry.GetData<RewardsConfig>()->amount, 7);
    EXPECT_NE(registry.GetData<ShopConfig>(), nullptr);
    EXPECT_EQ(ConfigManager::GetName(typeid(RewardsConfig)), "rewardsconfig");
}

TEST(ConfigRegistry, SameLowerCaseNameOfAnotherClassGivesNothing) {
    ConfigManager registry;
    registry.PrepareData({Describe<RewardsLoader>()});
    // Both classes come down to the name "rewardsconfig", so a lookup by name alone would find the
    // other class's object. The result must be null, not that object under the wrong type.
    EXPECT_EQ(registry.GetData<otherprobe::rewardsconfig>(), nullptr);
    EXPECT_NE(registry.GetData<RewardsConfig>(), nullptr);
}

TEST(ConfigRegistry, WithoutLoadersEveryLookupGivesNothing) {
    ConfigManager registry;
    registry.PrepareData(std::vector<const TypeInfo*>{});
    EXPECT_EQ(registry.GetData<RewardsConfig>(), nullptr);
    EXPECT_EQ(registry.GetData<ShopConfig>(), nullptr);
}

// A loader that fails is logged and left out; the loaders after it still load.
TEST(ConfigRegistry, FailingLoaderDoesNotStopTheOthers) {
    ConfigManager registry;
    engine::LogCapture log;
    registry.PrepareData({Describe<BrokenRewardsLoader>(), Describe<ShopLoader>()});
    EXPECT_EQ(registry.GetData<RewardsConfig>(), nullptr);
    EXPECT_NE(registry.GetData<ShopConfig>(), nullptr);
    EXPECT_TRUE(log.Contains("[Config] fixed: not valid JSON"));
    // The broken text leads to two messages, the parse error and this one. A count of 1 shows that
    // the shop loader did not cause another.
    EXPECT_EQ(log.Count("loaded nothing"), 1);
}

TEST(ConfigRegistry, SecondConfigurationOfOneNameIsLeftOut) {
    ConfigManager registry;
    engine::LogCapture log;
    // The first two loaders both make a RewardsConfig, with 7 and then 9. The duplicate is dropped
    // with one log line, and the shop loader behind it still runs.
    registry.PrepareData({Describe<RewardsLoader>(), Describe<OtherRewardsLoader>(), Describe<ShopLoader>()});
    ASSERT_NE(registry.GetData<RewardsConfig>(), nullptr);
    EXPECT_EQ(registry.GetData<RewardsConfig>()->amount, 7) << "the first one registered stays";
    EXPECT_NE(registry.GetData<ShopConfig>(), nullptr);
    EXPECT_EQ(log.Count("\"rewardsconfig\" is already registered"), 1);
}

TEST(ConfigRegistry, PrepareDataStartsAfresh) {
    ConfigManager registry;
    registry.PrepareData({Describe<RewardsLoader>()});
    // The second call lists no rewards loader, so a RewardsConfig found afterwards would be left
    // over from the first call.
    registry.PrepareData({Describe<ShopLoader>()});
    EXPECT_EQ(registry.GetData<RewardsConfig>(), nullptr);
}

// An abstract loader in the program is never listed by the scan, nor is the interface itself.
class AbstractProbeLoader : public tessaro::config::ConfigDataLoader<RewardsConfig> {};

}  // namespace

TESSARO_REGISTER_TYPE(AbstractProbeLoader, IConfigDataLoader)

namespace {

TEST(ConfigRegistry, ScanListsOnlyConcreteLoaders) {
    const auto& loaders = tessaro::TypeUtilities::FindAllDerivedTypesInDomain<IConfigDataLoader>(false);
    for (const TypeInfo* info : loaders) {
        EXPECT_FALSE(info->IsAbstract()) << info->Name();
        EXPECT_NE(info->Name(), "AbstractProbeLoader");
        EXPECT_NE(info->Name(), "IConfigDataLoader");
    }
    // Passing true also lists abstract types. The probe registered above is one of them, so this
    // list must be strictly longer whatever other loaders the program holds.
    const auto& all = tessaro::TypeUtilities::FindAllDerivedTypesInDomain<IConfigDataLoader>(true);
    EXPECT_GT(all.size(), loaders.size());
}

}  // namespace

namespace typedprobe {
// A configuration that names its own class.
struct LevelsConfig : tessaro::config::ConfigDataBase<LevelsConfig> {
    int count = 3;
};
}  // namespace typedprobe

namespace {

TEST(ConfigDataBaseTest, TheTypedBaseIsAbstractAndApartFromTheRegistrysBase) {
    static_assert(!std::is_constructible_v<ConfigDataBase<typedprobe::LevelsConfig>>,
                  "only a class derived from it is made");
    // Needed because the unique_ptr below deletes a LevelsConfig through a pointer to this base.
    static_assert(std::has_virtual_destructor_v<ConfigDataBase<typedprobe::LevelsConfig>>);
    static_assert(!std::is_base_of_v<ConfigDataBase<>, typedprobe::LevelsConfig>,
                  "the registry does not know it");
    std::unique_ptr<ConfigDataBase<typedprobe::LevelsConfig>> config =
        std::make_unique<typedprobe::LevelsConfig>();
    EXPECT_EQ(static_cast<typedprobe::LevelsConfig&>(*config).count, 3);
}

}  // namespace
