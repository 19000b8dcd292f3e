// The item the finger drags into the bars beside the canvas (a window wider or taller than the
// game's shape) stays in sight there, and drops back to its slot when it is let go there.

#include <string>

#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/gameplay/BoardSceneSupport.h"

using boardtest::BoardScene;
using boardtest::kTopRow;

namespace {

class LetterboxDragTest : public BoardScene {
protected:
    // The drawing of the item in this frame (among the frame's commands, which may share its owner's
    // name: the rect tells it apart).
    std::optional<engine::DrawCommand> Drawn(const engine::GameObject* item) const {
        engine::DrawList own;
        item->GetComponent<engine::SpriteRenderer>()->EmitTo(own, *camera);
        engine::DrawList frame;
        engine::DrawRegistry::BuildFrame(frame);
        for (const engine::DrawCommand& c : frame.Commands())
            if (c.owner == own.Commands().at(0).owner && c.rect == own.Commands()[0].rect) return c;
        return std::nullopt;
    }
};

TEST_F(LetterboxDragTest, AnItemDraggedIntoABarShowsThereAndDropsBack) {
    // Screen points beyond each edge of the 1080 x 1920 canvas: where the bars are.
    const engine::Vector2 bars[] = {{-150, 900}, {1230, 900}, {540, -120}, {540, 2040}};
    for (const engine::Vector2 bar : bars) {
        SCOPED_TRACE(testing::Message() << "bar at " << bar.x << "," << bar.y);
        Build(kTopRow, "0:1-0-0 5:3-0-0");
        engine::GameObject* item = Front(0, 0)->CurrentCellItem()->gameObject();
        const std::string before = Board();

        Press(FrontPoint(0, 0));
        MoveTo({(FrontPoint(0, 0).x + bar.x) / 2, (FrontPoint(0, 0).y + bar.y) / 2});
        MoveTo(bar);
        ASSERT_TRUE(dragManager->isDragging());
        const std::optional<engine::DrawCommand> held = Drawn(item);
        ASSERT_TRUE(held);
        EXPECT_TRUE(held->overBars) << "drawn over the bar, not cut at the canvas ";
        const engine::Rect canvas{0, 0, 1080, 1920};
        EXPECT_TRUE(held->rect.Contains(bar)) << "under the finger, in the bar";
        EXPECT_FALSE(canvas.Contains(bar));

        Release(bar);
        EXPECT_FALSE(dragManager->isDragging());
        EXPECT_EQ(Board(), before);
        StepSeconds(CellItemView::kFlyBackSeconds + kFrame);
        EXPECT_EQ(item->transform()->parent(), Front(0, 0)->transform());
        EXPECT_EQ(item->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
        const std::optional<engine::DrawCommand> back = Drawn(item);
        ASSERT_TRUE(back);
        EXPECT_FALSE(back->overBars) << "back on its shelf it is drawn like the shelves";
    }
}

}  // namespace
