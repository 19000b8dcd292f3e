/*
 * Checks where rectangles end up: first from anchors and pivots alone, then under layout groups,
 * and last which changes make the canvas lay itself out again. Most tests build children under a
 * 1000 x 800 panel and compare against positions worked out by hand, measured from a corner of the
 * panel or the group. Layout is run either by a direct rebuild of one group or by stepping a
 * frame, while plain rectangle changes can be read back at once. The relayout tests add a
 * component that counts layout passes, so they can tell a quiet frame from a busy one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/UiTestScene.h"

using namespace engine;
using uitest::UiScene;

namespace {

// The tolerance of 0.01 leaves room for float rounding and for expected thirds written with three
// decimals, such as 133.333.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

// A rectangle relative to the lower-left corner of `parent`.
Rect Relative(const RectTransform* rt, const RectTransform* parent) {
    Rect r = rt->WorldRect(), p = parent->WorldRect();
    return {r.x - p.x, r.y - p.y, r.width, r.height};
}

// Puts a panel in the middle of a fresh canvas. On the full screen its lower-left corner is at
// (40, 560).
class UiLayoutTest : public ::testing::Test {
protected:
    // Declared before the panel, whose initialiser already needs the scene's root.
    UiScene ui;
    // A 1000x800 panel in the middle of the canvas.
    RectTransform* panel = UiScene::Rect("Panel", ui.root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 800}, {0, 0});
};

// One way to place a rectangle in the panel, and where it should land.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expected;  // relative to the panel's lower-left corner
};

// The size is the anchors' span of the parent plus sizeDelta; the pivot then lies at its anchor
// point plus the position. For the upper right case the corner is at (1000 - 10, 800 - 20), and
// taking off the size of 100 x 50 gives (890, 730). The stretched case is 1000 - 20 = 980 wide and
// 800 - 40 = 760 high.
TEST_F(UiLayoutTest, AnchorsAndPivotsPlaceTheRectangle) {
    const AnchorCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {450, 375, 100, 50}},
        {"lower left", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}},
        {"upper right, pivot at the corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {100, 50},
         {-10, -20},
         {890, 730, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20, 980, 760}},
        {"top bar, pivot at its top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, {0, 740, 1000, 60}},
        {"middle half, pivot lower left", {0.25f, 0}, {0.75f, 1}, {0, 0}, {0, 0}, {0, 0}, {250, 0, 500, 800}},
        {"pivot off centre moves the rectangle",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {100, 50},
         {0, 0},
         {500, 350, 100, 50}},
    };
    for (const auto& c : cases) {
        auto* g = GameObject::Create(c.name, panel);
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(Relative(rt, panel), c.expected, c.name);
        // Placing the rectangle must not alter the position it was given.
        EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition) << c.name;
    }
}

// With the panel at 500 x 400 the child keeps its margins of 10 and 20, so it measures 480 x 360.
// The corner piece ends at the child's upper right: x 10 + 480 - 30 = 460 and y 20 + 360 - 30 =
// 350.
TEST_F(UiLayoutTest, StretchedChildFollowsItsParentAndKeepsItsOffsets) {
    auto* child = GameObject::Create("Child", panel)->AddComponent<RectTransform>();
    child->SetAnchors({0, 0}, {1, 1});
    child->SetSizeDelta({-20, -40});
    child->SetAnchoredPosition({0, 0});
    auto* corner = GameObject::Create("Corner", child)->AddComponent<RectTransform>();
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetSizeDelta({30, 30});
    corner->SetAnchoredPosition({0, 0});

    // No frame is run after this: children follow a parent's new size as soon as they are read.
    panel->SetSizeDelta({500, 400});

    ExpectRect(Relative(child, panel), {10, 20, 480, 360}, "child");
    ExpectRect(Relative(corner, panel), {460, 350, 30, 30}, "grandchild keeps its corner");
    // The offsets are the distances of the lower-left and upper-right corners from their anchors,
    // so a margin at the upper right is negative.
    EXPECT_EQ(child->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(child->offsetMax(), (Vector2{-10, -20}));
}

TEST_F(UiLayoutTest, RootCanvasWorksInTheReferenceResolution) {
    // A 540x960 screen is half the reference: everything is drawn at half size.
    Screen::SetSize(540, 960);
    // The canvas takes up a new screen size in its frame, so a frame has to run before the scale
    // is read.
    ui.Frame();
    EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 0.5f);
    ExpectRect(panel->WorldRect(), {20, 280, 500, 400}, "panel on the small screen");
    // The screen size is shared state. Setting it back also shows that the scale returns without
    // leftovers.
    Screen::SetSize(1080, 1920);
    ui.Frame();
    ExpectRect(panel->WorldRect(), {40, 560, 1000, 800}, "panel back on the full screen");
}

// Makes a child that asks for the given size through its LayoutElement. Its own rectangle is left
// alone, so a group that does not control sizes needs sizeDelta set as well.
RectTransform* Child(Transform* parent, const std::string& name, Vector2 preferred) {
    auto* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    auto* le = g->AddComponent<LayoutElement>();
    le->SetPreferredWidth(preferred.x);
    le->SetPreferredHeight(preferred.y);
    return rt;
}

// Position of a child from the group's upper-left corner (x right, y down) and its size.
Rect FromTopLeft(const RectTransform* rt, const RectTransform* group) {
    // World y grows upwards, so the distance from the top is the difference of the two upper
    // edges.
    Rect r = rt->WorldRect(), g = group->WorldRect();
    return {r.x - g.x, g.yMax() - r.yMax(), r.width, r.height};
}

// One group and its children. The switches are applied to width and height alike, and the spacing
// runs along the group's direction.
struct StackCase {
    const char* name;
    bool vertical;
    bool controlSize;
    bool forceExpand;
    TextAlign alignment;
    RectOffset padding;
    float spacing;
    std::vector<Vector2> sizes;  // preferred sizes (or own sizes without child control)
    std::vector<Rect> expected;  // from the group's upper-left corner
};

TEST_F(UiLayoutTest, HorizontalAndVerticalGroupsPlaceTheirChildren) {
    // Groups are 300 x 400. In the second case 250 of height is spare: 400 less 10 padding, 20
    // spacing and 120 of rows. Each row gets 83.333 more, so the first is 133.333 high and the
    // next starts at 5 + 133.333 + 10 = 148.333. In the last case the row is 60 + 10 + 80 = 150
    // wide and ends 20 before the right edge, so it starts at 130.
    const StackCase cases[] = {
        {"column of preferred sizes",
         true,
         true,
         false,
         TextAlign::UpperLeft,
         {5, 5, 5, 5},
         10,
         {{100, 50}, {200, 30}, {150, 40}},
         {{5, 5, 100, 50}, {5, 65, 200, 30}, {5, 105, 150, 40}}},
        {"column that shares the spare height",
         true,
         true,
         true,
         TextAlign::UpperLeft,
         {5, 5, 5, 5},
         10,
         {{100, 50}, {200, 30}, {150, 40}},
         {{5, 5, 290, 133.333f}, {5, 148.333f, 290, 113.333f}, {5, 271.667f, 290, 123.333f}}},
        {"centred row of fixed sizes",
         false,
         false,
         false,
         TextAlign::MiddleCenter,
         {},
         0,
         {{100, 100}, {50, 50}},
         {{75, 150, 100, 100}, {175, 175, 50, 50}}},
        {"row with spacing from the right",
         false,
         true,
         false,
         TextAlign::UpperRight,
         {0, 20, 0, 0},
         10,
         {{60, 40}, {80, 40}},
         {{130, 0, 60, 40}, {200, 0, 80, 40}}},
    };
    for (const auto& c : cases) {
        auto* group = UiScene::Rect(c.name, panel, {0, 1}, {0, 1}, Vector2{300, 400}, {0, 0});
        // Both directions share this base, so one set of calls below configures either kind.
        HorizontalOrVerticalLayoutGroup* layout = nullptr;
        if (c.vertical)
            layout = group->gameObject()->AddComponent<VerticalLayoutGroup>();
        else
            layout = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
        layout->SetChildControlWidth(c.controlSize);
        layout->SetChildControlHeight(c.controlSize);
        layout->SetChildForceExpandWidth(c.forceExpand);
        layout->SetChildForceExpandHeight(c.forceExpand);
        layout->SetChildAlignment(c.alignment);
        layout->SetPadding(c.padding);
        layout->SetSpacing(c.spacing);
        std::vector<RectTransform*> children;
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            auto* rt = Child(group, "Item" + std::to_string(i), c.sizes[i]);
            // Counts in the case without child control, where the group reads the child's own size
            // instead of the preferred one.
            rt->SetSizeDelta(c.sizes[i]);
            children.push_back(rt);
        }
        // Lays out this group at once, so the positions can be read without stepping a frame.
        LayoutRebuilder::Rebuild(group);
        for (size_t i = 0; i < children.size(); ++i)
            ExpectRect(FromTopLeft(children[i], group), c.expected[i],
                       std::string(c.name) + " #" + std::to_string(i));
        // Removes the group with its children, and the frame clears them away before the next case
        // builds its own.
        Destroy(group->gameObject());
        ui.Frame();
    }
}

// The badge stands between the two rows among the siblings, so a group that counted it would push
// the second row down by 30.
TEST_F(UiLayoutTest, ChildThatIgnoresLayoutIsLeftWhereItIs) {
    auto* group = UiScene::Rect("Column", panel, {0, 1}, {0, 1}, {300, 400}, {0, 0});
    auto* layout = group->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Without this the rows would share the spare height, and the second would not start at 50.
    layout->SetChildForceExpandHeight(false);
    auto* first = Child(group, "First", {100, 50});
    auto* badge = Child(group, "Badge", {30, 30});
    badge->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetSizeDelta({30, 30});
    // Its centre is 15 in from the group's upper-right corner, so its left edge is at 300 - 15 -
    // 15 = 270 and its top touches the group's.
    badge->SetAnchoredPosition({-15, -15});
    auto* second = Child(group, "Second", {100, 50});
    ui.Frame();
    EXPECT_NEAR(FromTopLeft(first, group).y, 0, 0.01f);
    EXPECT_NEAR(FromTopLeft(second, group).y, 50, 0.01f) << "the ignored badge takes no room";
    ExpectRect(FromTopLeft(badge, group), {270, 0, 30, 30}, "badge");
}

// One grid and where its last cell should be. The expected count is of columns and rows in use:
// two items under a limit of three columns give two columns.
struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int constraintCount;
    float width;
    int children;
    Vector2Int expectedCount;  // columns, rows
    Vector2 lastCell;          // upper-left of the last child, from the group's upper-left corner
};

TEST_F(UiLayoutTest, GridConstraintDecidesColumnsAndRows) {
    // Cells are 100 wide with gaps of 10, so each step is 110. The seventh of three columns opens
    // the third row at (0, 220). Five items in two rows need three columns, which puts the fifth
    // at (110, 110). In a width of 450, four cells take 430 and a fifth does not fit.
    const GridCase cases[] = {
        {"three columns, seven items",
         GridLayoutGroup::Constraint::FixedColumnCount,
         3,
         1000,
         7,
         {3, 3},
         {0, 220}},
        {"three columns, two items",
         GridLayoutGroup::Constraint::FixedColumnCount,
         3,
         1000,
         2,
         {2, 1},
         {110, 0}},
        {"two columns, six items",
         GridLayoutGroup::Constraint::FixedColumnCount,
         2,
         1000,
         6,
         {2, 3},
         {110, 220}},
        {"two rows, five items", GridLayoutGroup::Constraint::FixedRowCount, 2, 1000, 5, {3, 2}, {110, 110}},
        {"flexible, as many as fit", GridLayoutGroup::Constraint::Flexible, 0, 450, 6, {4, 2}, {110, 110}},
    };
    for (const auto& c : cases) {
        auto* group = UiScene::Rect(c.name, panel, {0, 1}, {0, 1}, {c.width, 800}, {0, 0});
        auto* grid = group->gameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 100});
        grid->SetSpacing({10, 10});
        grid->SetConstraint(c.constraint);
        // The flexible case has no count to set and is left at the grid's own.
        if (c.constraintCount > 0) grid->SetConstraintCount(c.constraintCount);
        // Checking the last cell is enough here: its place depends on both the number of columns
        // and the row it falls in.
        RectTransform* last = nullptr;
        for (int i = 0; i < c.children; ++i)
            last = GameObject::Create("Cell" + std::to_string(i), group)->AddComponent<RectTransform>();
        LayoutRebuilder::Rebuild(group);
        EXPECT_EQ(grid->cellCount(), c.expectedCount) << c.name;
        Rect r = FromTopLeft(last, group);
        EXPECT_NEAR(r.x, c.lastCell.x, 0.01f) << c.name;
        EXPECT_NEAR(r.y, c.lastCell.y, 0.01f) << c.name;
        EXPECT_NEAR(r.width, 100, 0.01f) << c.name;
        Destroy(group->gameObject());
        ui.Frame();
    }
}

// The content starts with no height, and the fitter sets it to what the column prefers: 4 x 120
// for the rows and 3 x 10 between them, 510. Its pivot is at the top, so that edge stays on the
// panel's.
TEST_F(UiLayoutTest, ContentSizeFitterGrowsAListWithItsRows) {
    auto* content = UiScene::Rect("Content", panel, {0, 1}, {0.5f, 1}, {400, 0}, {0, 0});
    auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(10);
    layout->SetChildForceExpandHeight(false);
    content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) Child(content, "Row" + std::to_string(i), {100, 120});
    ui.Frame();
    EXPECT_NEAR(content->rect().height, 4 * 120 + 3 * 10, 0.01f);
    EXPECT_NEAR(content->WorldRect().yMax(), panel->WorldRect().yMax(), 0.01f)
        << "grows downwards from its top";
}

// A self controller that counts how often the canvas lays its object out.
class LayoutCounter : public Component, public ILayoutSelfController {
public:
    // Only the horizontal step counts, so one layout of the object adds one and not two.
    void SetLayoutHorizontal() override { ++passes; }
    void SetLayoutVertical() override {}
    int passes = 0;
};

// A column whose height follows its rows, next to a text, in a canvas that has settled.
class UiRelayoutTest : public UiLayoutTest {
public:
    // Also called by a test between its cases to build a fresh column. It appends to rows, so that
    // list must be empty when it runs.
    void SetUp() override {
        column = UiScene::Rect("Column", panel, {0, 1}, {0, 1}, {300, 0}, {0, 0});
        auto* layout = column->gameObject()->AddComponent<VerticalLayoutGroup>();
        layout->SetChildForceExpandHeight(false);
        column->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        // Sits on the column itself, so it is called when the column is laid out.
        counter = column->gameObject()->AddComponent<LayoutCounter>();
        for (int i = 0; i < 3; ++i) rows.push_back(Child(column, "Row" + std::to_string(i), {100, 50}));
        // The label is a fourth child of the column, so its text adds to the column's height just
        // as the rows do.
        label = UiScene::Rect("Label", column, {0, 1}, {0, 1}, {300, 0}, {0, 0})
                    ->gameObject()
                    ->AddComponent<Text>();
        label->SetText("one line");
        // Building the column is itself a change. Stepping until it is quiet keeps those passes
        // out of the counts that tests take later.
        Settle();
    }
    // Steps frames until a frame lays nothing out.
    void Settle() {
        // A frame is quiet when the counter did not move in it. Five tries bound the wait, so a
        // layout that keeps triggering itself fails the test instead of hanging it.
        for (int i = 0; i < 5; ++i) {
            const int before = counter->passes;
            ui.Frame();
            if (counter->passes == before) return;
        }
        ADD_FAILURE() << "the layout does not settle";
    }
    float Height() const { return column->rect().height; }

    RectTransform* column = nullptr;
    LayoutCounter* counter = nullptr;
    std::vector<RectTransform*> rows;
    Text* label = nullptr;
};

// Scale, rotation and position do not alter the sizes a layout is worked out from, so ten frames
// of such changes must add no pass.
TEST_F(UiRelayoutTest, ASettledCanvasIsNotLaidOutAgainWhileOnlyPositionsMove) {
    const int passes = counter->passes;
    for (int i = 0; i < 10; ++i) {
        // What a tween on a hand or a pulsing hint changes every frame.
        rows[0]->SetLocalScale({1 + i * 0.01f, 1 + i * 0.01f, 1});
        label->transform()->SetLocalRotation(Quaternion::Euler({0, 0, float(i)}));
        panel->SetAnchoredPosition({float(i), 0});
        // Setting the text it already has is no change and must not ask for a layout.
        label->SetText("one line");
        ui.Frame();
    }
    EXPECT_EQ(counter->passes, passes);
}

// One change to the settled column and a check of its effect. Both functions get the fixture,
// since the column they act on is built anew for each case.
struct RelayoutCase {
    std::string name;
    std::function<void(UiRelayoutTest&)> change;
    std::function<bool(UiRelayoutTest&, float heightBefore)> laidOut;
};

// Each case must both raise the pass counter and move the height the right way within a single
// frame. The counter alone would not show that the new values were used.
TEST_F(UiRelayoutTest, EveryKindOfChangeIsLaidOutInTheNextFrame) {
    // The margin of 1 keeps rounding from passing as growth or shrinkage.
    const auto taller = [](UiRelayoutTest& t, float before) { return t.Height() > before + 1; };
    const auto shorter = [](UiRelayoutTest& t, float before) { return t.Height() < before - 1; };
    const std::vector<RelayoutCase> cases = {
        {"a row's preferred height",
         [](UiRelayoutTest& t) { t.rows[0]->GetComponent<LayoutElement>()->SetPreferredHeight(90); }, taller},
        {"a row hidden", [](UiRelayoutTest& t) { t.rows[1]->gameObject()->SetActive(false); }, shorter},
        {"a row added",
         [](UiRelayoutTest& t) {
             Child(t.column, "Extra", {100, 70});
         },
         taller},
        {"a row destroyed", [](UiRelayoutTest& t) { Destroy(t.rows[2]->gameObject()); }, shorter},
        {"a row moved out of the column", [](UiRelayoutTest& t) { t.rows[2]->SetParent(t.column->parent()); },
         shorter},
        {"a row's layout element turned off",
         [](UiRelayoutTest& t) { t.rows[0]->GetComponent<LayoutElement>()->SetEnabled(false); }, shorter},
        {"a row that ignores layout",
         [](UiRelayoutTest& t) { t.rows[0]->GetComponent<LayoutElement>()->SetIgnoreLayout(true); }, shorter},
        {"the text grows to more lines",
         [](UiRelayoutTest& t) { t.label->SetText("one line\ntwo lines\nthree lines"); }, taller},
        {"the text's size", [](UiRelayoutTest& t) { t.label->SetFontSize(t.label->fontSize() * 2); }, taller},
        {"the group's spacing",
         [](UiRelayoutTest& t) { t.column->GetComponent<VerticalLayoutGroup>()->SetSpacing(20); }, taller},
        {"the group's padding",
         [](UiRelayoutTest& t) {
             t.column->GetComponent<VerticalLayoutGroup>()->SetPadding({0, 0, 30, 30});
         },
         taller},
        {"the fitter turned off and the column resized",
         [](UiRelayoutTest& t) {
             // The fitter has to let go first, or it would set the height back to what the rows
             // prefer. The group then lays out inside the 10 units given here.
             t.column->GetComponent<ContentSizeFitter>()->SetVerticalFit(
                 ContentSizeFitter::FitMode::Unconstrained);
             t.column->SetSizeDelta({300, 10});
         },
         shorter},
    };
    for (const RelayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values are taken before the change, as some changes show in the rectangle at once.
        const float before = Height();
        const int passes = counter->passes;
        c.change(*this);
        // One frame is all a change gets, so one that arrives a frame late fails.
        ui.Frame();
        EXPECT_GT(counter->passes, passes);
        EXPECT_TRUE(c.laidOut(*this, before)) << "height " << before << " -> " << Height();
        Settle();
        // Put the column back as it was for the next case.
        TearDown();
        Destroy(column->gameObject());
        // These pointers belong to the column just destroyed, and SetUp appends new ones.
        rows.clear();
        // Lets the old column go before a new one is built in its place.
        ui.Frame();
        SetUp();
    }
}

// The canvas is settled, so an ordinary frame would add nothing. The forced update adds exactly
// one pass, not several.
TEST_F(UiRelayoutTest, AForcedUpdateLaysOutEvenWhenNothingChanged) {
    const int passes = counter->passes;
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(counter->passes, passes + 1);
}

}  // namespace
