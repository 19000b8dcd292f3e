/*
 * Checks which object receives a touch, in the UI and on the board behind it, and that the order
 * of drawing agrees with it. The fixture sets up named layers, a main camera and a component that
 * picks board items on a press, as a game would. Tests place items in world units and buttons in
 * canvas units so that they overlap on the screen, inject a gesture, and then read click counters
 * and picked names. The camera shows 20 world units over 1920 pixels, so one unit is 96 pixels and
 * the world origin lies at (540, 960). Layers are named before any item is made, because items
 * look their layer up by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/UiTestScene.h"

using namespace engine;
using uitest::UiScene;

namespace {

// The layers a board game names: its item and slot colliders, and the sorting layer of the item the
// finger holds.
constexpr int kItemLayer = 6;
constexpr int kGridLayer = 7;
// Sorting layers are listed from back to front: a sprite in DraggingItem draws above one in
// Default whatever their orders are. The names are global state, and the fixture sets them again
// for each test.
void NameBoardLayers() {
    LayerMask::SetLayerName(kItemLayer, "Item");
    LayerMask::SetLayerName(kGridLayer, "Grid");
    SortingLayer::SetLayers({{"Default"}, {"DraggingItem"}});
}

// Picks like the board's drag input: nothing when the finger is over the UI, else the item under it.
class BoardPicker : public Component {
public:
    // Picks once, in the frame in which the press begins; holding or moving the finger adds
    // nothing. The UI check comes before the ray, so a press on the UI picks no item even when one
    // lies right behind it.
    void Update() override {
        if (!Input::GetMouseButtonDown(0)) return;
        if (EventSystem::IsPointerOverUI()) return;
        Ray ray = Camera::main()->ScreenPointToRay(Input::mousePosition());
        // The mask takes one bit per layer: 1 << 6 lets the ray meet item colliders and pass by
        // those of other layers.
        RaycastHit2D hit = Physics2D::GetRayIntersection(ray, Physics2D::kInfinity, 1 << kItemLayer);
        if (hit) picked.push_back(hit.collider->gameObject()->name());
    }
    std::vector<std::string> picked;
};

class UiEventTest : public ::testing::Test {
protected:
    // The scene is a member, so it already stands when this body creates objects in it.
    UiEventTest() {
        NameBoardLayers();
        GameObject* cam = GameObject::Create("Main Camera");
        // The tag is what lets Camera::main() find this camera, which the picker depends on.
        cam->SetTag("MainCamera");
        // Ten units in front of the board plane, so items at z 0 are at depth 10 and a smaller z
        // is nearer.
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        picker = GameObject::Create("DragManager")->AddComponent<BoardPicker>();
    }
    // An item of the board at a world point, on the item layer.
    GameObject* Item(const std::string& name, Vector3 world, const std::string& sortingLayer = "Default",
                     int order = 0) {
        GameObject* g = GameObject::Create(name);
        g->SetLayer(LayerMask::NameToLayer("Item"));
        g->transform()->SetPosition(world);
        // The box reaches one unit to each side of the item. It is larger than the sprite, which
        // is one unit wide, so items can overlap for picking without their pictures doing so.
        g->AddComponent<BoxCollider2D>()->SetSize({2, 2});
        auto* r = g->AddComponent<SpriteRenderer>();
        r->SetSprite(SpriteLoader::Register("Tests/item", Sprite::Desc{}));
        r->SetSortingLayerName(sortingLayer);
        r->SetSortingOrder(order);
        return g;
    }
    // Makes a 200 x 100 button placed from its parent's centre. The image gives it an area that
    // touches can hit. The counter is kept by address, so it must stay valid for as long as the
    // button can be clicked.
    Button* MakeButton(const std::string& name, Transform* parent, Vector2 position, int* clicks) {
        auto* rt = UiScene::Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, position);
        rt->gameObject()->AddComponent<Image>();
        auto* b = rt->gameObject()->AddComponent<Button>();
        b->onClick().AddListener([clicks] { ++*clicks; });
        return b;
    }
    UiScene ui;
    Camera* camera = nullptr;
    BoardPicker* picker = nullptr;
    const Vector2 centre{540, 960};
};

// One state of the popup and who should get a tap at the screen centre: the picker, the button or
// neither.
struct BlockCase {
    const char* name;
    bool popupOpen;
    bool blocksRaycasts;
    bool interactable;
    bool expectOverUI;
    bool expectPicked;
    int expectClicks;
};

// The item and the button share the screen centre, so a tap there shows who wins. A group that is
// not interactable still blocks the touch but does not act on it, while one that does not block
// raycasts lets it through to the board.
TEST_F(UiEventTest, PopupAboveTheBoardTakesTheTouch) {
    const BlockCase cases[] = {
        {"no popup: the board gets it", false, true, true, false, true, 0},
        {"open popup: its button gets it", true, true, true, true, false, 1},
        {"locked popup: it blocks, nothing acts", true, true, false, true, false, 0},
        {"popup that lets touches through", true, false, true, false, true, 0},
    };
    Item("Item", {0, 0, 0});
    GameObject* popup = ui.FullScreenImage("Popup")->gameObject();
    auto* group = popup->AddComponent<CanvasGroup>();
    int clicks = 0;
    MakeButton("Ok", popup->transform(), {0, 0}, &clicks);
    for (const auto& c : cases) {
        // One popup serves all cases, so each case sets all three switches and clears what the
        // last one recorded.
        popup->SetActive(c.popupOpen);
        group->SetBlocksRaycasts(c.blocksRaycasts);
        group->SetInteractable(c.interactable);
        picker->picked.clear();
        clicks = 0;
        // Moving the pointer and running a frame lets the event system work out what is under it
        // with this case's switches, before the answer is read.
        Input::InjectPointerMove(centre);
        ui.Frame();
        EXPECT_EQ(EventSystem::IsPointerOverUI(), c.expectOverUI) << c.name;
        ui.Tap(centre);
        EXPECT_EQ(picker->picked.size(), c.expectPicked ? 1u : 0u) << c.name;
        EXPECT_EQ(clicks, c.expectClicks) << c.name;
    }
}

// All three buttons lie at the screen centre, so the counters show which one is on top.
TEST_F(UiEventTest, TopMostCanvasAndLaterSiblingWinTheHit) {
    int lowClicks = 0, highClicks = 0, siblingClicks = 0;
    MakeButton("Low", ui.root(), {0, 0}, &lowClicks);
    MakeButton("Sibling", ui.root(), {0, 0}, &siblingClicks);  // drawn after Low: on top of it
    ui.Tap(centre);
    EXPECT_EQ(lowClicks, 0);
    EXPECT_EQ(siblingClicks, 1);

    GameObject* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<Canvas>()->SetSortingOrder(10);
    MakeButton("High", overlay->transform(), {0, 0}, &highClicks);
    ui.Tap(centre);
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(siblingClicks, 1) << "a canvas with a higher sorting order is above";
}

// The overlay has order 5. Without overriding, the nested canvas stays in its root's order and
// loses to it; with its own order of 10 it wins.
TEST_F(UiEventTest, NestedCanvasThatOverridesSortingDrawsByItsOwnOrder) {
    int nestedClicks = 0, overlayClicks = 0;
    GameObject* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<Canvas>()->SetSortingOrder(5);
    MakeButton("OverlayButton", overlay->transform(), {0, 0}, &overlayClicks);
    GameObject* nested = GameObject::Create("Nested", ui.root());
    auto* nrt = nested->AddComponent<RectTransform>();
    // Stretched over the whole root with no margins, so the nested button is centred on the same
    // point as the overlay's.
    nrt->SetAnchors({0, 0}, {1, 1});
    nrt->SetSizeDelta({0, 0});
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    MakeButton("NestedButton", nested->transform(), {0, 0}, &nestedClicks);
    ui.Tap(centre);
    EXPECT_EQ(overlayClicks, 1) << "a nested canvas draws inside its root canvas's order";
    nestedCanvas->SetOverrideSorting(true);
    nestedCanvas->SetSortingOrder(10);
    ui.Tap(centre);
    EXPECT_EQ(nestedClicks, 1) << "overriding, it draws by its own order";
    DrawList list;
    DrawRegistry::BuildFrame(list);
    ASSERT_FALSE(list.Commands().empty());
    // The last command is drawn on top. The button that gets the touch must also be the one that
    // is seen.
    EXPECT_EQ(list.Commands().back().owner, "Canvas/Nested/NestedButton");
}

TEST_F(UiEventTest, GroupThatIgnoresItsParentsTakesTouchesAgain) {
    GameObject* panel = ui.FullScreenImage("Panel")->gameObject();
    auto* outer = panel->AddComponent<CanvasGroup>();
    outer->SetBlocksRaycasts(false);
    outer->SetAlpha(0.5f);
    int clicks = 0;
    Button* b = MakeButton("Inner", panel->transform(), {0, 0}, &clicks);
    ui.Tap(centre);
    EXPECT_EQ(clicks, 0);
    // The button's own group now decides alone, so the panel's refusal to block raycasts no longer
    // reaches it.
    b->gameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    ui.Tap(centre);
    EXPECT_EQ(clicks, 1);
}

// A is centred at x 540 - 300 = 240 and B at 540 + 300 = 840. Both are 200 wide, so they do not
// overlap. A click needs the press and the release on the same button, and leaving it in between
// does no harm.
TEST_F(UiEventTest, ThePressBelongsToWhereItStarted) {
    int aClicks = 0, bClicks = 0;
    MakeButton("A", ui.root(), {-300, 0}, &aClicks);
    MakeButton("B", ui.root(), {300, 0}, &bClicks);
    Vector2 a{240, 960}, b{840, 960};

    ui.Press(a);
    ui.Move(b);
    ui.Release(b);
    EXPECT_EQ(aClicks, 0) << "released elsewhere: no click";
    EXPECT_EQ(bClicks, 0) << "B never got the press";

    ui.Press(a);
    ui.Move(b);
    ui.Move(a);
    ui.Release(a);
    EXPECT_EQ(aClicks, 1) << "back on A before the release";

    ui.Tap(b);
    EXPECT_EQ(bClicks, 1);
}

TEST_F(UiEventTest, DragOnAScrollViewScrollsAndCancelsTheButtonPress) {
    auto* view = UiScene::Rect("Scroll", ui.root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 400}, {0, 0});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // Without inertia the content stops where the finger lets go, so positions can be checked
    // right after the release.
    scroll->SetInertia(false);
    // The content hangs from the top of the view. It is 1200 high in a view of 400, which leaves
    // 800 to scroll.
    auto* content = UiScene::Rect("Content", view, {0.5f, 1}, {0.5f, 1}, {600, 1200}, {0, 0});
    scroll->SetContent(content);
    int clicks = 0;
    MakeButton("Row", content, {0, -300}, &clicks);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "starts at the top";

    // The row sits at the top of the viewport, over the scroll view's middle.
    Vector2 start{540, 960 + 200 - 300 - 0};
    ui.Press(start);
    ui.Move({start.x, start.y + 100});
    ui.Move({start.x, start.y + 400});
    ui.Release({start.x, start.y + 400});
    EXPECT_EQ(clicks, 0) << "a drag is not a click";
    // The content moves by the whole way from the press, 400, with nothing lost at the start of
    // the drag. The normalized position is then 1 - 400 / 800 = 0.5.
    EXPECT_NEAR(content->anchoredPosition().y, 400, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);

    ui.Press({540, 960});
    // Another 1040 upwards would bring the content to 1440, but the clamped movement stops it at
    // 800.
    ui.Move({540, 2000});
    ui.Release({540, 2000});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f) << "clamped at the bottom end";
    EXPECT_NEAR(content->anchoredPosition().y, 800, 0.01f);

    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01f);
}

// The tabs are centred at x 240, 540 and 840. A tap on the third turns the first off, and both of
// them report a change while the middle one stays silent.
TEST_F(UiEventTest, ToggleGroupKeepsOneOn) {
    auto* groupObject = GameObject::Create("Tabs", ui.root());
    auto* group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        auto* rt = UiScene::Rect("Tab" + std::to_string(i), ui.root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100},
                                 {static_cast<float>(i - 1) * 300, 0});
        rt->gameObject()->AddComponent<Image>();
        auto* t = rt->gameObject()->AddComponent<Toggle>();
        // The starting state is set before the listener is added, so setting up counts no change.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        t->onValueChanged().AddListener([&changes, i](bool) { ++changes[static_cast<size_t>(i)]; });
        tabs.push_back(t);
    }
    ui.Tap({840, 960});  // third tab
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_TRUE(tabs[2]->isOn());
    EXPECT_EQ(changes, (std::vector<int>{1, 0, 1}));
    ui.Tap({840, 960});
    EXPECT_TRUE(tabs[2]->isOn()) << "a group without switch-off keeps the one that is on";
}

// All three boxes contain the world origin, so the ray through the screen centre meets each of
// them. The front item at z -1.5 is 8.5 away from the camera and the other two are 10 away, which
// leaves the sorting layer to part those.
TEST_F(UiEventTest, PickOrderPrefersTheNearerThenTheTopMostSprite) {
    Item("Shelf item", {0, 0, 0});
    Item("Dragged item", {0.5f, 0, 0}, "DraggingItem");
    Item("Front item", {0, 0.5f, -1.5f});
    Ray ray = camera->ScreenPointToRay({540, 960, 0});
    auto hits = Physics2D::GetRayIntersectionAll(ray, Physics2D::kInfinity, LayerMask::GetMask({"Item"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "Front item") << "nearest to the camera";
    EXPECT_EQ(hits[1].collider->gameObject()->name(), "Dragged item")
        << "same depth: the higher sorting layer";
    EXPECT_EQ(hits[2].collider->gameObject()->name(), "Shelf item");
    EXPECT_TRUE(
        Physics2D::GetRayIntersectionAll(ray, Physics2D::kInfinity, LayerMask::GetMask({"Grid"})).empty());
    // All three boxes cover (0.9, 0), the front item's too, yet the answer expected of the point
    // query is the one in the higher sorting layer.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0}, LayerMask::GetMask({"Item"}))->gameObject()->name(),
              "Dragged item");
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}, LayerMask::kAllLayers), nullptr);
}

// The boxes reach one unit to each side: Near begins at x 1, Far at x 5, and Above lies between y
// 4 and y 6, off the ray. Far is created first, so the expected order cannot come from the order
// of creation.
TEST_F(UiEventTest, RaycastInThePlaneReportsHitsNearestFirst) {
    Item("Far", {6, 0, 0});
    Item("Near", {2, 0, 0});
    Item("Above", {2, 5, 0});
    struct Case {
        Vector2 origin, direction;
        float distance;
        std::vector<std::string> expected;
    } cases[] = {
        {{-5, 0}, {1, 0}, Physics2D::kInfinity, {"Near", "Far"}},
        {{-5, 0}, {1, 0}, 8, {"Near"}},  // Far starts at x = 5: 10 away
        {{-5, 0}, {-1, 0}, Physics2D::kInfinity, {}},
        {{2, 0}, {0, 0}, 0, {"Near"}},  // no direction: a point query
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const auto& h :
             Physics2D::RaycastAll(c.origin, c.direction, c.distance, LayerMask::GetMask({"Item"})))
            names.push_back(h.collider->gameObject()->name());
        EXPECT_EQ(names, c.expected) << c.origin << " " << c.direction << " " << c.distance;
    }
    // The direction has length 2, yet the distance is 6 world units, from x -5 to x 1: only where
    // it points matters.
    RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {2, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 6, 1e-4f);
    EXPECT_NEAR(hit.point.x, 1, 1e-4f);
}

TEST_F(UiEventTest, CameraMapsTheScreenToTheWorldAndBack) {
    EXPECT_EQ(camera, Camera::main());
    // The z of a screen point is its depth from the camera: 10 in front of z -10 is the board
    // plane at z 0.
    Vector3 centreWorld = camera->ScreenToWorldPoint({540, 960, 10});
    EXPECT_NEAR(centreWorld.x, 0, 1e-4f);
    EXPECT_NEAR(centreWorld.y, 0, 1e-4f);
    EXPECT_NEAR(centreWorld.z, 0, 1e-4f);
    Vector3 corner = camera->ScreenToWorldPoint({1080, 1920, 0});
    // Half the screen's width is 540 / 96 = 5.625 units, and half its height 960 / 96 = 10.
    EXPECT_NEAR(corner.x, 5.625f, 1e-4f);
    EXPECT_NEAR(corner.y, 10, 1e-4f);
    Vector3 back = camera->WorldToScreenPoint({-2, 3, 0});
    EXPECT_NEAR(back.x, 540 - 2 * 96, 1e-3f);
    EXPECT_NEAR(back.y, 960 + 3 * 96, 1e-3f);
    EXPECT_NEAR(back.z, 10, 1e-4f);
}

// Shelf has order 5 and Dragged order 0, but the layer is compared first, so Dragged is drawn
// later. The canvas comes after all world sprites.
TEST_F(UiEventTest, WorldSpritesDrawBelowTheCanvasInSortingOrder) {
    Item("Dragged", {0, 0, 0}, "DraggingItem");
    Item("Shelf", {0, 0, 0}, "Default", 5);
    ui.FullScreenImage("Backdrop");
    DrawList list;
    DrawRegistry::BuildFrame(list);
    std::vector<std::string> owners;
    for (const auto& c : list.Commands()) owners.push_back(c.owner);
    EXPECT_EQ(owners, (std::vector<std::string>{"Camera/Background", "Shelf", "Dragged", "Canvas/Backdrop"}))
        << "the camera clears to its background colour first";
    EXPECT_NEAR(list.Commands()[1].rect.width, 96, 1e-3f) << "a 100 px sprite is one unit: 96 screen pixels";
}

}  // namespace
