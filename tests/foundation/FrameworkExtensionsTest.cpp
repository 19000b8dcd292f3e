// The framework's helpers on engine objects and types: what the save layer can store, copying a
// component, an animator's parameters and clips, and whether a camera sees a renderer.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "foundation/molvane/AnimatorExtension.h"
#include "foundation/molvane/ComponentExtension.h"
#include "foundation/molvane/RendererExtension.h"
#include "foundation/molvane/TypeExtensions.h"
#include "foundation/molvane/save/SaveableRecord.h"
#include "foundation/tessaro/config/ConfigDataBase.h"

using namespace engine;

namespace serialprobe {
struct Wallet {
    int coin = 0;
    std::string owner;
    // Left out of the record below on purpose of the checks: a field that the macro doesn't name
    // must not show up in the field list or in the JSON.
    bool locked = false;
};
// The order of the names here is the order in which GetSerializedFields reports them and in which
// the JSON writes them.
MOLVANE_SAVE_RECORD(Wallet, coin, owner)
struct Plain {
    int a = 0;
};
// The pure virtual Sides makes this type abstract, which is the ground on which the serializable
// check has to turn it down.
struct Shape {
    virtual ~Shape() = default;
    virtual int Sides() const = 0;
};
enum class Mood { Calm, Loud };
}  // namespace serialprobe

namespace {

using namespace molvane;

static_assert(IsEngineSerializablePrimitive<int32_t> && IsEngineSerializablePrimitive<std::string> &&
              IsEngineSerializablePrimitive<char16_t> && !IsEngineSerializablePrimitive<long double>);
static_assert(IsEngineSerializableBuiltin<Vector3> && IsEngineSerializableBuiltin<Color32> &&
              !IsEngineSerializableBuiltin<serialprobe::Wallet>);
static_assert(IsCustomSerializableType<serialprobe::Wallet> && !IsCustomSerializableType<serialprobe::Plain>);
static_assert(IsEngineSerializable<serialprobe::Wallet>, "a record with a JSON form");
static_assert(IsEngineSerializable<serialprobe::Mood>, "an enumeration");
static_assert(IsEngineSerializable<GameObject> && IsEngineSerializable<Image>, "engine objects");
static_assert(IsEngineSerializable<float> && IsEngineSerializable<Quaternion>);
static_assert(!IsEngineSerializable<serialprobe::Plain>, "no JSON form");
static_assert(!IsEngineSerializable<serialprobe::Shape>, "abstract");
static_assert(!IsEngineSerializable<std::map<int, int>>, "a system type, though JSON can write it");
static_assert(IsSystemType<std::vector<int>> && !IsSystemType<serialprobe::Wallet>);

// The config base takes the derived type as its own template argument, so the next check has to
// recognise the base template without being told that argument.
struct TypedConfig : tessaro::config::ConfigDataBase<TypedConfig> {};
static_assert(IsSubclassOfRawGeneric<TypedConfig, tessaro::config::ConfigDataBase>);
static_assert(IsSubclassOfRawGeneric<std::vector<int>, std::vector>, "the generic itself counts");
static_assert(!IsSubclassOfRawGeneric<serialprobe::Plain, std::vector>);
static_assert(InheritsFrom<Image, Component> && InheritsFrom<Image, Image> &&
              !InheritsFrom<Component, Image>);

TEST(TypeExtensionsTest, GetSerializedFieldsListsWhatTheRecordDeclares) {
    EXPECT_EQ(TypeExtensions::GetSerializedFields<serialprobe::Wallet>(),
              (std::vector<std::string>{"coin", "owner"}));
    EXPECT_TRUE(TypeExtensions::GetSerializedFields<serialprobe::Plain>().empty());
    // Nothing in this test registers Wallet, so finding it here shows that declaring the record is
    // enough to enter it in the list.
    const auto types = TypeExtensions::SerializedTypes();
    EXPECT_NE(std::find(types.begin(), types.end(), std::type_index(typeid(serialprobe::Wallet))),
              types.end());
    // The declared fields are the JSON form.
    const nlohmann::ordered_json j = serialprobe::Wallet{7, "Ann", true};
    // Wallet is built with locked set to true, yet the text has no such member, because the
    // conversion follows the declared fields. ordered_json keeps them in declared order, where a
    // plain nlohmann::json would sort them by name.
    EXPECT_EQ(j.dump(), R"({"coin":7,"owner":"Ann"})");
}

struct Gauge : Component {
    int level = 0;
    std::string label;
    std::vector<int> marks;
    int awakened = 0;
    void Awake() override { ++awakened; }
};
// Adds no state, so it differs from Gauge by its runtime type alone, which is what the refusal at
// the end of the copy test depends on.
struct RedGauge : Gauge {};

TEST(ComponentExtensionTest, CopyComponentCopiesTheStateAndKeepsTheIdentity) {
    Application app;
    GameObject* from = GameObject::Create("From");
    auto* source = from->AddComponent<Gauge>();
    source->level = 3;
    source->label = "fuel";
    source->marks = {1, 2};
    // A state other than the one a fresh component is expected to have, so that the disabled copy
    // further down can't come from a default.
    source->SetEnabled(false);
    source->SetName("source gauge");

    GameObject* to = GameObject::Create("To");
    Gauge* added = ComponentExtension::CopyComponent(source, to);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->gameObject(), to) << "added to the destination";
    EXPECT_EQ(added->level, 3);
    EXPECT_EQ(added->marks, (std::vector<int>{1, 2}));
    EXPECT_FALSE(added->enabled());
    EXPECT_NE(added->name(), "source gauge") << "the name is not copied";

    // Changing the source between the two copies shows that the second call writes the state
    // again: had it merely returned the existing component, level would still be 3.
    source->level = 9;
    const int id = added->GetInstanceID();
    Gauge* again = ComponentExtension::CopyComponent(source, to);
    EXPECT_EQ(again, added) << "the component already there is reused";
    EXPECT_EQ(again->level, 9);
    EXPECT_EQ(again->GetInstanceID(), id);
    // Together with the unchanged instance id, a count of one proves that the second call neither
    // added a component nor replaced the first.
    EXPECT_EQ(to->GetComponents<Gauge>().size(), 1u);

    LogCapture log;
    auto* red = from->AddComponent<RedGauge>();
    // The explicit Gauge argument matters. Left to deduction, the type would be RedGauge, matching
    // the object exactly; here the static type is Gauge while the object is a RedGauge, and that
    // mismatch gives null and a log line.
    EXPECT_EQ(ComponentExtension::CopyComponent<Gauge>(red, to), nullptr) << "only as its own type";
    EXPECT_TRUE(log.Contains("[CopyComponent]"));
    EXPECT_EQ(ComponentExtension::CopyComponent<Gauge>(nullptr, to), nullptr);
}

TEST(AnimatorExtensionTest, AnswersAboutParametersAndClips) {
    Application app;
    auto* animator = GameObject::Create("Chest")->AddComponent<Animator>();
    animator->AddState("Idle", 0);
    animator->AddTrigger("Open", "Idle");
    animator->AddParameter("Speed", AnimatorControllerParameterType::Float);
    animator->AddParameter("Shiny", AnimatorControllerParameterType::Bool);
    auto open = std::make_shared<AnimationClip>(AnimationClip{"Chest_Open", 0.5f});
    animator->AddClip(open);
    // Differs from the first clip's name in letter case alone, so a lookup that ignores case finds
    // two candidates and the order of adding decides between them.
    animator->AddClip(std::make_shared<AnimationClip>(AnimationClip{"chest_open", 1}));

    using Kind = AnimatorControllerParameterType;
    EXPECT_TRUE(AnimatorExtension::HasParameterOfType(animator, "Speed", Kind::Float));
    EXPECT_FALSE(AnimatorExtension::HasParameterOfType(animator, "Speed", Kind::Int)) << "another kind";
    EXPECT_FALSE(AnimatorExtension::HasParameterOfType(animator, "speed", Kind::Float)) << "exact name";
    EXPECT_TRUE(AnimatorExtension::HasParameterOfType(animator, "Open", Kind::Trigger))
        << "triggers are parameters";
    EXPECT_FALSE(AnimatorExtension::HasParameterOfType(animator, "", Kind::Float));
    EXPECT_FALSE(AnimatorExtension::HasParameterOfType(nullptr, "Speed", Kind::Float));

    EXPECT_TRUE(AnimatorExtension::ContainsAnimation(animator, "CHEST_OPEN"));
    EXPECT_FALSE(AnimatorExtension::ContainsAnimation(animator, "Chest_Close"));
    EXPECT_TRUE(AnimatorExtension::ContainsAnimation(animator, open.get()));
    // Has the same name and length as the added clip but another address. The pointer overload
    // therefore has to compare identity, while the text overload compares names without regard to
    // case.
    AnimationClip stranger{"Chest_Open", 0.5f};
    EXPECT_FALSE(AnimatorExtension::ContainsAnimation(animator, &stranger)) << "that very clip only";
    std::shared_ptr<AnimationClip> found;
    ASSERT_TRUE(AnimatorExtension::TryGetAnimation(animator, "chest_OPEN", found));
    EXPECT_EQ(found, open) << "the first that matches";
    // found still holds the clip from the lookup before, so the null check after this call proves
    // that a failed lookup clears the output.
    EXPECT_FALSE(AnimatorExtension::TryGetAnimation(animator, "none", found));
    EXPECT_EQ(found, nullptr);

    // The copy answers for the same clip pointer, so its clips are shared with the original and
    // not cloned.
    auto* copy = GameObject::Create("Copy")->AddComponentCopy(*animator);
    EXPECT_TRUE(AnimatorExtension::ContainsAnimation(copy, open.get())) << "a copy keeps the controller";
}

TEST(RendererExtensionTest, VisibleWhenTheBoundsMeetTheCamerasView) {
    Application app;
    Screen::SetSize(1080, 1920);
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    // The half width is the orthographic size times the screen's aspect, 10 * 1080 / 1920 = 5.625,
    // so the horizontal cases depend on the screen size set above. With the camera at z = -10, the
    // depth limits lie 0.3 and 1000 units in front of it.
    camera->SetOrthographicSize(10);  // the view: x within +-5.625, y within +-10, z from -9.7 to 990
    const Sprite* sprite = SpriteLoader::Register("Test/RendererBox", {{100, 100}, 100});  // 1 x 1 units
    // The box reaches 0.5 to each side of its position. At x = 6 its left edge is 5.5, inside
    // 5.625; at 6.2 it is 5.7, outside. At y = -10.4 the top edge is -9.9, still in view, while at
    // 10.6 the bottom edge is 10.1 and out of view.
    struct Case {
        Vector3 position;
        bool visible;
    } cases[] = {
        {{0, 0, 0}, true},      {{6, 0, 0}, true},  // overlaps the right edge
        {{6.2f, 0, 0}, false},  {{0, -10.4f, 0}, true},
        {{0, 10.6f, 0}, false}, {{0, 0, -9.8f}, false},  // behind the near plane
        {{0, 0, 995}, false},   {{-5, 9, 500}, true},
    };
    auto* renderer = GameObject::Create("Box")->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    for (const Case& c : cases) {
        renderer->transform()->SetPosition(c.position);
        // One renderer is moved from case to case, so the bounds must follow the transform at
        // once; bounds kept from the case before would give wrong answers.
        EXPECT_EQ(RendererExtension::IsVisibleFromCamera(renderer, camera), c.visible) << c.position;
    }
    EXPECT_FALSE(RendererExtension::IsVisibleFromCamera(nullptr, camera));
    EXPECT_FALSE(RendererExtension::IsVisibleFromCamera(renderer, nullptr));
}

}  // namespace
