/*
 * Checks small UI helpers one by one: a button that grows while pressed, sizes chosen by aspect,
 * an object pool, transform and scroll helpers, a spinner, list filling, time text and weighted
 * picks. The fixture builds a canvas and an event system for a 1080x1920 screen. Tests inject
 * pointer input or destroy objects and then call Frame, because the effect shows after a step,
 * while tweens are advanced directly through Tweens::Update. Screen size and device clock are
 * shared between tests and are put back afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/time/DeviceClock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/molvane/GameObjectExtension.h"
#include "foundation/molvane/RectTransformExtension.h"
#include "foundation/molvane/ScrollRectExtension.h"
#include "foundation/molvane/TranformExtension.h"
#include "foundation/molvane/components/AdaptiveResolution.h"
#include "foundation/molvane/components/Pool.h"
#include "foundation/molvane/components/PooledObject.h"
#include "foundation/molvane/components/RotateCircleAnimation.h"
#include "foundation/molvane/ui/HoldToScaleButton.h"
#include "foundation/tessaro/utilities/ContainerUtilities.h"
#include "foundation/tessaro/utilities/TimeUtility.h"
#include "foundation/tessaro/utilities/Utility.h"

using namespace engine;

namespace {

// Sets the size and leaves anchors and position at their defaults. Tests that press at {540, 960}
// rely on this placing the rect in the middle of the canvas.
RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 size) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
}

class UiComponentsTest : public ::testing::Test {
protected:
    UiComponentsTest() {
        // Set before the canvas is created, so that it starts with this size.
        Screen::SetSize(1080, 1920);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    // Undoes the sizes set by the aspect test, which would shift the centre for later tests.
    ~UiComponentsTest() override { Screen::SetSize(1080, 1920); }
    // Gives null if the canvas object has no RectTransform as its transform.
    RectTransform* root() const { return dynamic_cast<RectTransform*>(canvas->transform()); }
    void Frame() { app.Step(1.0f / 60.0f); }

    Application app;
    GameObject* canvas = nullptr;
};

// --- Hold-to-scale button ---

struct HoldStep {
    // Out and In are both injected as a pointer move; what differs is the position. The numeric
    // value appears in the failure text, so it names the kind of step and not its index.
    enum Kind { Down, Out, In, Up } kind;
    Vector2 where;
    float expectedScale;
};

TEST_F(UiComponentsTest, HoldToScaleButtonFollowsTheFinger) {
    struct Case {
        const char* name;
        bool interactable;
        std::vector<HoldStep> steps;
        bool holdAddedFirst = false;  // the template adds the hold component before the button
    };
    // on is the centre of the screen and of the button. off is outside the 300x200 rect, which
    // spans x from 390 to 690 and y from 860 to 1060.
    const Vector2 on{540, 960}, off{100, 100};
    // In the first case the scale goes 1.2, 1, 1.2, 1: it drops when the finger leaves and rises
    // again when it returns without a new press. A button that is not interactable stays at 1 in
    // each step.
    const Case cases[] = {
        {"press, out, in, release",
         true,
         {{HoldStep::Down, on, 1.2f},
          {HoldStep::Out, off, 1},
          {HoldStep::In, on, 1.2f},
          {HoldStep::Up, on, 1}}},
        {"released outside",
         true,
         {{HoldStep::Down, on, 1.2f}, {HoldStep::Out, off, 1}, {HoldStep::Up, off, 1}}},
        {"not interactable: nothing changes",
         false,
         {{HoldStep::Down, on, 1}, {HoldStep::Out, off, 1}, {HoldStep::In, on, 1}, {HoldStep::Up, on, 1}}},
        {"hold component added before the button",
         true,
         {{HoldStep::Down, on, 1.2f},
          {HoldStep::Out, off, 1},
          {HoldStep::In, on, 1.2f},
          {HoldStep::Up, on, 1}},
         true},
        {"hold component added before a button that is not interactable",
         false,
         {{HoldStep::Down, on, 1}, {HoldStep::Up, on, 1}},
         true},
    };
    for (const auto& c : cases) {
        auto* rt = MakeRect(c.name, root(), {300, 200});
        rt->gameObject()->AddComponent<Image>();
        molvane::HoldToScaleButton* hold = nullptr;
        // Added here, the component has no Button beside it yet and cannot rely on finding one at
        // that moment. It also has to respect SetInteractable, which is called later.
        if (c.holdAddedFirst) hold = rt->gameObject()->AddComponent<molvane::HoldToScaleButton>();
        rt->gameObject()->AddComponent<Button>()->SetInteractable(c.interactable);
        if (!c.holdAddedFirst) hold = rt->gameObject()->AddComponent<molvane::HoldToScaleButton>();
        EXPECT_EQ(hold->scaleTarget(), rt);
        for (const auto& s : c.steps) {
            switch (s.kind) {
                case HoldStep::Down:
                    Input::InjectPointerDown(s.where);
                    break;
                case HoldStep::Out:
                case HoldStep::In:
                    Input::InjectPointerMove(s.where);
                    break;
                case HoldStep::Up:
                    Input::InjectPointerUp(s.where);
                    break;
            }
            Frame();
            EXPECT_FLOAT_EQ(rt->localScale().x, s.expectedScale) << c.name << " step " << int(s.kind);
        }
        // The buttons share the same centre. The old one has to be gone before the next case, or
        // it could take the pointer.
        Destroy(rt->gameObject());
        Frame();
    }
}

TEST_F(UiComponentsTest, HoldToScaleButtonClosedWhileHeldComesBackAtBaseScale) {
    auto* view = MakeRect("View", root(), {1080, 1920});
    auto* rt = MakeRect("Button", view, {300, 200});
    rt->gameObject()->AddComponent<Image>();
    rt->gameObject()->AddComponent<Button>();
    rt->gameObject()->AddComponent<molvane::HoldToScaleButton>();
    Input::InjectPointerDown({540, 960});
    Frame();
    ASSERT_FLOAT_EQ(rt->localScale().x, 1.2f);
    // Closes the view in the middle of a press, so the release below reaches an inactive button
    // and cannot be what restores the scale.
    view->gameObject()->SetActive(false);
    Input::InjectPointerUp({540, 960});
    Frame();
    view->gameObject()->SetActive(true);
    // Read without another step, so the scale must already be back when the view becomes active.
    EXPECT_FLOAT_EQ(rt->localScale().x, 1);
}

// --- Adaptive resolution ---

TEST_F(UiComponentsTest, AdaptiveResolutionPicksTheBandOfTheAspect) {
    // The scale is the long side over the short side, divided by 16:9. For 2340x1080 that is
    // 2.1667 / 1.7778 = 1.21875, and the sizes are 10 and 60 times it: 12.1875 and 73.125. For
    // 1300x1000 the scale is still worked out as 0.73125, but no band matches, so no event is
    // raised and the sizes are not compared.
    struct Case {
        int w, h;
        float scale, ortho, perspective;
        bool adapted;
    } cases[] = {
        {1920, 1080, 1.0f, 10, 60, true},                 // "Iphone8"
        {1080, 1920, 1.0f, 10, 60, true},                 // portrait: the same
        {2340, 1080, 1.21875f, 12.1875f, 73.125f, true},  // "IphoneX"
        {2048, 1536, 0.75f, 7.5f, 45, true},              // "Ipad"
        {1300, 1000, 0.73125f, 0, 0, false},              // 1.3: no band, sizes untouched
    };
    for (const auto& c : cases) {
        Screen::SetSize(c.w, c.h);
        int events = 0;
        auto* ar = GameObject::Create("Adapter")->AddComponent<molvane::AdaptiveResolution>();
        ar->OnAdaptOrthoSize.AddListener([&](float) { ++events; });
        // Adapt reacts to a changed aspect. Clearing the remembered one makes the next call count
        // as a change, after the listener has been added.
        ar->SetCurAspect(0);
        ar->Adapt();
        EXPECT_NEAR(ar->AspectScale(), c.scale, 1e-4f) << c.w << "x" << c.h;
        EXPECT_EQ(events, c.adapted ? 1 : 0) << c.w << "x" << c.h;
        if (c.adapted) {
            EXPECT_NEAR(ar->CurOrthoSize(), c.ortho, 1e-4f) << c.w << "x" << c.h;
            EXPECT_NEAR(ar->CurPerspectiveSize(), c.perspective, 1e-3f) << c.w << "x" << c.h;
        }
        // Same screen as before, so the event count must not move.
        ar->Adapt();
        EXPECT_EQ(events, c.adapted ? 1 : 0) << "no screen change, no event";
    }
    EXPECT_STREQ(GameObject::Create("A")
                     ->AddComponent<molvane::AdaptiveResolution>()
                     ->GetAdaptiveInfo(2.0f)
                     ->name.c_str(),
                 "Iphone8")
        << "an aspect of exactly 2 is not above IphoneX's bound";
}

// --- Pool ---

class PoolTest : public UiComponentsTest {
protected:
    // Configures the pool while its object is inactive and activates it last, so that the pool
    // starts up with its template, growth flag and size in place. Each call makes a new template
    // and overwrites pooledTemplate.
    molvane::Pool* MakePool(bool autoExpand, int size) {
        auto* templ = GameObject::Create("Star");
        pooledTemplate = templ->AddComponent<molvane::PooledObject>();
        // The template is kept inactive so that it does not show up as a live object itself.
        templ->SetActive(false);
        GameObject* g = GameObject::Create("Pool");
        g->SetActive(false);
        auto* pool = g->AddComponent<molvane::Pool>();
        pool->SetObjectToPool(pooledTemplate);
        pool->_autoExpandPool = autoExpand;
        pool->_initPoolSize = size;
        g->SetActive(true);
        return pool;
    }
    molvane::PooledObject* pooledTemplate = nullptr;
};

TEST_F(PoolTest, HandsOutIdleCopiesThenGrows) {
    molvane::Pool* pool = MakePool(true, 2);
    EXPECT_EQ(pool->IdleCount(), 2);
    auto* a = pool->GetPooledObject();
    auto* b = pool->GetPooledObject();
    // Both initial copies are out by now, so this call makes the pool grow.
    auto* c = pool->GetPooledObject();
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(c->gameObject()->activeSelf());
    EXPECT_EQ(pool->ActiveObjects(), (std::vector<molvane::PooledObject*>{a, b, c}));
    // The object goes inactive and becomes idle; the next request takes it instead of creating a
    // fourth copy.
    pool->ReturnToPool(a);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(pool->GetPooledObject(), a) << "idle copies come back first";
}

TEST_F(PoolTest, FixedPoolReusesItsOldestCopyAndIgnoresStrangers) {
    molvane::Pool* pool = MakePool(false, 1);
    // Takes the one copy of a pool that may not grow. The next request gets the same copy, still
    // active, so its first user loses it without a return.
    auto* a = pool->GetPooledObject();
    EXPECT_EQ(pool->GetPooledObject(), a) << "the oldest handed-out copy again";
    EXPECT_TRUE(a->gameObject()->activeSelf());

    molvane::Pool* other = MakePool(false, 0);
    // With size 0 and no growth there is neither an idle copy nor an older one to take back, so
    // the caller must expect null.
    EXPECT_EQ(other->GetPooledObject(), nullptr) << "nothing handed out and no growth";
    other->ReturnToPool(a);
    EXPECT_TRUE(a->gameObject()->activeSelf()) << "a copy of another pool is ignored";
    EXPECT_EQ(other->IdleCount(), 0);

    Destroy(a->gameObject());
    // The list is checked after the step, once the destroyed object is really gone.
    Frame();
    EXPECT_TRUE(pool->ActiveObjects().empty()) << "a destroyed copy is forgotten";
}

TEST_F(PoolTest, ASecondReturnIsRefusedSoNoCopyGoesToTwoCallers) {
    for (bool autoExpand : {true, false}) {
        molvane::Pool* pool = MakePool(autoExpand, 2);
        auto* a = pool->GetPooledObject();
        pool->ReturnToPool(a);
        // Starts after the valid return, so the captured text comes from the repeated ones.
        LogCapture log;
        pool->ReturnToPool(a);
        // Same refusal by the other route, through the copy itself.
        a->ReturnToPool();
        EXPECT_TRUE(log.Contains("returned to 'Pool' twice")) << autoExpand;
        // One copy was never taken and the other came back once, which makes 2. Counting a
        // repeated return would list a twice and hand it to two callers.
        EXPECT_EQ(pool->IdleCount(), 2) << autoExpand;
        auto* first = pool->GetPooledObject();
        auto* second = pool->GetPooledObject();
        EXPECT_NE(first, second) << autoExpand;
    }
}

TEST_F(PoolTest, ACopyWhosePoolIsGoneDestroysItself) {
    molvane::Pool* pool = MakePool(true, 1);
    auto* copy = pool->GetPooledObject();
    // Children are destroyed with their parent; moved under the canvas, the copy outlives the
    // pool.
    copy->transform()->SetParent(root());  // handed out away from the pool's object
    Destroy(pool->gameObject());
    Frame();
    // Keeps watch on the object so that its end can be checked without touching a dead pointer.
    Ref<GameObject> object(copy->gameObject());
    copy->ReturnToPool();
    Frame();
    EXPECT_FALSE(object) << "without its pool the copy destroys its own object";
}

// --- Extensions ---

TEST_F(UiComponentsTest, StretchFullParentFillsTheParent) {
    auto* parent = MakeRect("Parent", root(), {600, 400});
    auto* child = MakeRect("Child", parent, {10, 10});
    // Position, depth and scale are all moved off their defaults, so each of them has to be reset
    // for the checks to pass.
    child->SetLocalPosition({5, 6, 7});
    child->SetLocalScale({2, 2, 2});
    molvane::RectTransformExtension::StretchFullParent(child);
    EXPECT_EQ(child->WorldRect(), parent->WorldRect());
    EXPECT_EQ(child->localScale(), Vector3::One());
    EXPECT_EQ(child->localPosition(), Vector3::Zero());
}

TEST_F(UiComponentsTest, TransformHelpersWalkTheHierarchy) {
    // root: a(x(Target), y), b(Target), c (inactive)
    auto* r = GameObject::Create("Root")->transform();
    auto* a = GameObject::Create("a", r)->transform();
    auto* x = GameObject::Create("x", a)->transform();
    // There are two objects named "Target". Breadth first meets the one directly under the root;
    // depth first goes down a and x and meets this one before it.
    auto* deepTarget = GameObject::Create("Target", x)->transform();
    GameObject::Create("y", a);
    auto* shallowTarget = GameObject::Create("Target", r)->transform();
    GameObject::Create("c", r)->SetActive(false);
    EXPECT_EQ(molvane::TranformExtension::FindDeepChildBFS(r, "Target"), shallowTarget);
    EXPECT_EQ(molvane::TranformExtension::FindDeepChildDFS(r, "Target"), deepTarget);
    EXPECT_EQ(molvane::TranformExtension::FindDeepChildBFS(r, "targ",
                                                           molvane::EStringMatchType::Contains_IgnoreCase),
              shallowTarget);
    // An empty name finds nothing instead of matching the first child.
    EXPECT_EQ(molvane::TranformExtension::FindDeepChildBFS(r, ""), nullptr);
    // Counts direct children: a, Target and the inactive c make 3. Without inactive ones it is 2.
    EXPECT_EQ(molvane::TranformExtension::GetChildCount(r, true), 3);
    EXPECT_EQ(molvane::TranformExtension::GetChildCount(r, false), 2);

    molvane::GameObjectExtension::SetLayerRecursively(r->gameObject(), 5);
    EXPECT_EQ(deepTarget->gameObject()->layer(), 5);

    // The name spares a direct child. The deeper Target goes with its parent a, so deepTarget must
    // not be used after the next step.
    molvane::TranformExtension::DestroyAllChildren(r, {}, std::string("Target"));
    Frame();
    ASSERT_EQ(r->childCount(), 1);
    EXPECT_EQ(r->GetChild(0), shallowTarget);

    // Sets y to 4 and then adds 1, which gives the 5 checked below; x and z stay at 0.
    molvane::TranformExtension::SetLocalPosY(shallowTarget, 4);
    molvane::TranformExtension::AddLocalPosY(shallowTarget, 1);
    molvane::TranformExtension::SetLocalScaleX(shallowTarget, 3);
    EXPECT_EQ(shallowTarget->localPosition(), (Vector3{0, 5, 0}));
    EXPECT_EQ(shallowTarget->localScale(), (Vector3{3, 1, 1}));
}

TEST_F(UiComponentsTest, FocusedScrollPositionCentresThePoint) {
    auto* viewport = MakeRect("Viewport", root(), {600, 1000});
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    auto* content = MakeRect("Content", viewport, {600, 2000});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    // The content can move by 2000 - 1000 = 1000, and centring a point y gives (y - 500) / 1000,
    // held between 0 and 1. So 750 gives 0.25, while 2000 would give 1.5 and ends at 1.
    struct Case {
        float y, expected;
    } cases[] = {{1000, 0.5f}, {2000, 1}, {0, 0}, {750, 0.25f}};
    for (const auto& c : cases) {
        Vector2 p = molvane::ScrollRectExtension::CalculateFocusedScrollPosition(scroll, Vector2{300, c.y});
        EXPECT_NEAR(p.y, c.expected, 1e-4f) << c.y;
    }
    content->SetSizeDelta({600, 900});
    float before = scroll->verticalNormalizedPosition();
    EXPECT_FLOAT_EQ(molvane::ScrollRectExtension::CalculateFocusedScrollPosition(scroll, Vector2{300, 800}).y,
                    before)
        << "a content no taller than the viewport keeps its position";

    content->SetSizeDelta({600, 2000});
    auto* row = MakeRect("Row", content, {600, 100});
    row->SetAnchoredPosition({0, 500});  // centre at 1500 from the content's bottom
    // The row's centre at 1500 gives (1500 - 500) / 1000 = 1.
    EXPECT_NEAR(molvane::ScrollRectExtension::CalculateFocusedScrollPosition(scroll, row).y, 1.0f, 1e-4f);
}

// --- Rotate animation ---

TEST_F(UiComponentsTest, RotateCircleRestartsFromTheRecordedRotation) {
    auto* rt = MakeRect("Spinner", root(), {100, 100});
    rt->SetLocalEulerAngles({0, 0, 30});
    rt->gameObject()->AddComponent<Image>();
    auto* spin = rt->gameObject()->AddComponent<RotateCircleAnimation>();
    // At 2 s per turn, half a second is 90 degrees: 30 + 90 = 120.
    Tweens::Update(0.5f, 0.5f);  // a quarter turn of 2 s
    EXPECT_NEAR(rt->localEulerAngles().z, 120, 0.5f);
    // Disabling ends the tween and puts the recorded 30 degrees back.
    spin->SetEnabled(false);
    EXPECT_NEAR(rt->localEulerAngles().z, 30, 1e-3f);
    EXPECT_FALSE(spin->rotateTween.IsActive());
    spin->SetEnabled(true);
    // Again 120 and not 210: the second run starts from the recorded angle, not from where the
    // first one stopped.
    Tweens::Update(0.5f, 0.5f);
    EXPECT_NEAR(rt->localEulerAngles().z, 120, 0.5f);
    Destroy(rt->gameObject());
    Frame();
    Tweens::Update(0.5f, 0.5f);  // the spin ends with the object: nothing is written
}

// --- Tessaro utilities ---

struct Cell : public Component {
    // Adds a new Cell without copying shown, so a clone starts at -1 until it is filled.
    Component* CloneInto(GameObject& target) const override { return target.AddComponent<Cell>(); }
    int shown = -1;
};

TEST_F(UiComponentsTest, ContainerUtilitiesReusesAndHidesViews) {
    auto* container = MakeRect("Container", root(), {100, 100});
    auto* templ = MakeRect("Template", container, {10, 10})->gameObject()->AddComponent<Cell>();
    std::vector<Cell*> pool;
    std::function<void(Cell*, const int&, int)> fill = [](Cell* v, const int& item, int) { v->shown = item; };
    tessaro::ContainerUtilities::UpdateContainer<Cell, int>(pool, templ, container,
                                                            std::vector<int>{1, 2, 3, 4, 5}, fill);
    ASSERT_EQ(pool.size(), 5u);
    // The template sits in the same container as its copies, so it has to be hidden. It is not one
    // of the five pool entries.
    EXPECT_FALSE(templ->gameObject()->activeSelf());

    // Returns true for items to show. The index passed on counts shown items, so 3 arrives with
    // index 1 although it is third in the data.
    std::function<bool(const int&)> skipTwo = [](const int& v) { return v != 2; };
    std::vector<std::pair<int, int>> seen;
    std::function<void(Cell*, const int&, int)> record = [&](Cell* v, const int& item, int index) {
        v->shown = item;
        seen.emplace_back(item, index);
    };
    tessaro::ContainerUtilities::UpdateContainer<Cell, int>(pool, templ, container, std::vector<int>{1, 2, 3},
                                                            record, skipTwo);
    EXPECT_EQ(pool.size(), 5u) << "nothing created";
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 0}, {3, 1}}));
    int active = 0;
    for (Cell* c : pool) active += c->gameObject()->activeSelf() ? 1 : 0;
    // Five views exist and two items pass the filter; the other three are hidden and kept for
    // reuse.
    EXPECT_EQ(active, 2);

    tessaro::ContainerUtilities::UpdateContainer<Cell, int>(pool, templ, container, std::vector<int>{}, fill);
    for (Cell* c : pool) EXPECT_FALSE(c->gameObject()->activeSelf());
}

TEST_F(UiComponentsTest, ContainerUtilitiesReplacesAnEmptyPoolEntry) {
    auto* container = MakeRect("Container", root(), {100, 100});
    auto* templ = MakeRect("Template", container, {10, 10})->gameObject()->AddComponent<Cell>();
    std::vector<Cell*> pool;
    std::function<void(Cell*, const int&, int)> fill = [](Cell* v, const int& item, int) { v->shown = item; };
    tessaro::ContainerUtilities::UpdateContainer<Cell, int>(pool, templ, container, std::vector<int>{1, 2},
                                                            fill);
    ASSERT_EQ(pool.size(), 2u);
    Destroy(pool[0]->gameObject());  // still pending until the frame ends
    // The pool now holds a dying view, a null and one usable view. Three items must end up with
    // three live views, and the size of 3 shows that the two unusable entries were not kept beside
    // their replacements.
    pool.insert(pool.begin() + 1, nullptr);
    tessaro::ContainerUtilities::UpdateContainer<Cell, int>(pool, templ, container, std::vector<int>{7, 8, 9},
                                                            fill);
    ASSERT_EQ(pool.size(), 3u);
    std::vector<int> shown;
    for (Cell* c : pool) {
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->gameObject()->activeSelf());
        // No step has run since the Destroy call, so a reused dying view would still look alive.
        // This flag is what gives it away.
        EXPECT_FALSE(c->gameObject()->IsPendingDestroy());
        shown.push_back(c->shown);
    }
    EXPECT_EQ(shown, (std::vector<int>{7, 8, 9}));
}

TEST(TessaroUtilityTest, TimeRemainingAndDays) {
    // A fixed time in the middle of the day, so the start of the day differs from the current
    // time.
    auto clock = std::make_shared<FakeDeviceClock>(DateTime(2025, 3, 10, 15, 30, 0, DateTimeKind::Utc));
    DeviceClock::Set(clock);
    int64_t now = tessaro::TimeUtility::Now();
    struct Case {
        // Milliseconds left. 65500 is cut to 65 s and shown as 01:05; negative values show as
        // zero. There is no hour field, so 125 minutes stay 125:00.
        int64_t left;
        const char* text;
    } cases[] = {{65500, "01:05"}, {500, "00:00"}, {-1000, "00:00"}, {125 * 60000, "125:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(tessaro::TimeUtility::GetTimeRemainingFormatted(now + c.left), c.text);
    int64_t midnight = DateTime(2025, 3, 10, DateTimeKind::Utc).ToUnixMilliseconds();
    EXPECT_EQ(tessaro::TimeUtility::GetBeginNextDay(0), midnight);
    // 86400000 is one day in milliseconds. With 0 the result is the start of the current day.
    EXPECT_EQ(tessaro::TimeUtility::GetBeginNextDay(1), midnight + 86400000);
    EXPECT_EQ(tessaro::TimeUtility::GetBeginDayFromUnixTime(midnight), midnight);
    // The comparisons are strict: one millisecond earlier is before now, and the current instant
    // is not after itself.
    EXPECT_TRUE(tessaro::TimeUtility::BeforeNow(now - 1));
    EXPECT_FALSE(tessaro::TimeUtility::AfterNow(now));
    // Removes the fake clock, which would otherwise stay in place for later tests.
    DeviceClock::Reset();
}

TEST(TessaroUtilityTest, RandomIndexFollowsTheWeights) {
    // A fixed seed makes the draws below the same on each run.
    Random::InitState(7);
    // All the weight is on index 1, so entries with weight 0 must not come up.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(tessaro::Utility::GetRandomIndex({0, 5, 0}), 1);
    // Without any weight to share out, the result is -1, as it is for an empty list. Callers must
    // check for it before indexing.
    EXPECT_EQ(tessaro::Utility::GetRandomIndex({0, 0}), -1);
    EXPECT_EQ(tessaro::Utility::GetRandomIndex({}), -1);
    std::vector<int> hits(2, 0);
    // The cast needs an index of 0 or more, which holds because the weights add up to 4. About 50
    // and 150 hits are expected, so comparing the two leaves plenty of room.
    for (int i = 0; i < 200; ++i) ++hits[static_cast<size_t>(tessaro::Utility::GetRandomIndex({1, 3}))];
    EXPECT_GT(hits[1], hits[0]);
}

}  // namespace
