/*
 * Checks that drawing commands reused from one frame to the next carry nothing over from their
 * earlier use. DrawList keeps cleared commands and hands them out again through Recycled, which
 * saves building their strings and runs anew. The first test fills commands with unusual values,
 * clears the list and compares what comes back with fresh commands. The second goes through the
 * whole path, from a Text in a scene through DrawRegistry::BuildFrame into a list that is used
 * again for each frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/Text.h"
#include "tests/engine/UiTestScene.h"

using namespace engine;
using uitest::UiScene;

namespace {

// A command with every field away from its default.
DrawCommand Busy(DrawCommand::Kind kind) {
    // A field left at its default here could not show a failed reset, so a field added to
    // DrawCommand needs an unusual value here and a place in Fields.
    DrawCommand c;
    c.kind = kind;
    c.rect = {1, 2, 3, 4};
    c.rotation = 30;
    c.pivot = {0, 1};
    c.flipX = c.flipY = true;
    c.color = Color{1, 0, 0, 0.5f};
    c.sprite = "Items/a_rather_long_picture_path";
    c.borderLeft = c.borderBottom = c.borderRight = c.borderTop = 7;
    c.fill = FillMethod::Radial360;
    c.fillOrigin = 2;
    c.fillAmount = 0.25f;
    c.fillClockwise = false;
    c.outline = true;
    TextRun run;
    run.text = "a run long enough to live on the heap";
    // Two runs, so that leftovers would show in the number of runs as well as in their content.
    c.runs = {run, run};
    c.align = TextAlign::LowerRight;
    c.wrap = false;
    c.lineSpacing = 2;
    c.clipped = true;
    c.clip = {5, 6, 7, 8};
    c.overBars = true;
    c.owner.SetName("Some/Fixed/Owner/Name");
    return c;
}

// Every field of a command but its runs and owner.
auto Fields(const DrawCommand& c) {
    // std::tie makes a tuple of references, which compares field by field without copying. It must
    // not outlive the command it was made from.
    return std::tie(c.kind, c.rect, c.rotation, c.pivot, c.flipX, c.flipY, c.color, c.sprite, c.borderLeft,
                    c.borderBottom, c.borderRight, c.borderTop, c.fill, c.fillOrigin, c.fillAmount,
                    c.fillClockwise, c.outline, c.align, c.wrap, c.lineSpacing, c.clipped, c.clip,
                    c.overBars);
}

// The expected values come from a newly built command in which just the kind is set, so a changed
// default needs no change here. The owner is checked by itself because Fields leaves it out.
void ExpectDefault(const DrawCommand& c, DrawCommand::Kind kind) {
    DrawCommand d;
    d.kind = kind;
    EXPECT_TRUE(Fields(c) == Fields(d));
    EXPECT_TRUE(c.owner.empty());
}

TEST(DrawListTest, RecycledCommandsStartFromTheDefaults) {
    using Kind = DrawCommand::Kind;
    const Kind kinds[] = {Kind::Sprite, Kind::Text};
    for (Kind last : kinds) {
        // Covers all four pairs of kinds, since a command may come back as another kind than it
        // was before, such as a Text whose runs must be gone when it returns as a Sprite.
        for (Kind next : kinds) {
            SCOPED_TRACE(std::to_string(int(last)) + " then " + std::to_string(int(next)));
            DrawList list;
            list.Add(Busy(last));
            list.Add(Busy(last));
            // After Clear the list looks empty from outside, while the two commands are kept for
            // Recycled.
            list.Clear();
            EXPECT_TRUE(list.Commands().empty());
            for (int i = 0; i < 3; ++i) {  // two kept, then a fresh one
                DrawCommand c = list.Recycled(next);
                ExpectDefault(c, next);
                // A text command's runs are copied over the kept ones; a sprite has none.
                if (next == Kind::Sprite) {
                    EXPECT_TRUE(c.runs.empty());
                }
                // Putting the command back in the list uses up a kept one, so the third pass finds
                // none left and has to get a new command.
                list.Add(std::move(c));
            }
            EXPECT_EQ(list.Commands().size(), 3u);
        }
    }
}

// One step of the test below: a name for failure messages, the change to make, and the check of
// the runs drawn after it.
struct TextChange {
    std::string name;
    std::function<void(Text&)> change;
    std::function<void(const std::vector<TextRun>&)> expect;
};

// The runs a text draws follow every change of its text and style from one frame to the next.
TEST(DrawListTest, ATextDrawsItsRunsAgainAfterEachChange) {
    UiScene ui;
    auto* rt = UiScene::Rect("Label", ui.root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 200}, {0, 0});
    Text* text = rt->gameObject()->AddComponent<Text>();
    // The steps share one Text and build on each other, so their order matters: the last one turns
    // markup off for the string that the step before it set.
    const std::vector<TextChange> cases = {
        {"the text", [](Text& t) { t.SetText("second"); },
         [](const std::vector<TextRun>& r) {
             // ASSERT returns from this lambda only, which is enough to keep r[0] from being read
             // when there are no runs.
             ASSERT_EQ(r.size(), 1u);
             EXPECT_EQ(r[0].text, "second");
         }},
        {"the colour",
         [](Text& t) {
             t.SetColor(Color{0, 1, 0, 1});
         },
         [](const std::vector<TextRun>& r) {
             ASSERT_FALSE(r.empty());
             EXPECT_EQ(r[0].color, (Color{0, 1, 0, 1}));
         }},
        {"the size", [](Text& t) { t.SetFontSize(50); },
         [](const std::vector<TextRun>& r) {
             ASSERT_FALSE(r.empty());
             EXPECT_EQ(r[0].size, 50);
         }},
        {"bold", [](Text& t) { t.SetFontStyle(Text::FontStyle::Bold); },
         [](const std::vector<TextRun>& r) {
             ASSERT_FALSE(r.empty());
             EXPECT_TRUE(r[0].bold);
         }},
        {"markup", [](Text& t) { t.SetText("a <i>b</i>"); },
         [](const std::vector<TextRun>& r) {
             // The tags split the text into a plain run and an italic one and are not drawn
             // themselves. With markup off, the next step expects the same string as one run with
             // its tags showing.
             ASSERT_EQ(r.size(), 2u);
             EXPECT_EQ(r[1].text, "b");
         }},
        {"markup off", [](Text& t) { t.SetRichText(false); },
         [](const std::vector<TextRun>& r) {
             ASSERT_EQ(r.size(), 1u);
             EXPECT_EQ(r[0].text, "a <i>b</i>");
         }},
    };
    text->SetText("first");
    DrawList list;
    for (const TextChange& c : cases) {
        SCOPED_TRACE(c.name);
        // Draws once before the change, so that the list holds a command with the old runs. The
        // build after the change then works on a used list, where stale runs would show.
        ui.Frame();
        DrawRegistry::BuildFrame(list);
        c.change(*text);
        ui.Frame();
        DrawRegistry::BuildFrame(list);
        const DrawCommand* drawn = nullptr;
        for (const DrawCommand& cmd : list.Commands())
            if (cmd.kind == DrawCommand::Kind::Text) drawn = &cmd;
        // Stops the test before the pointer is used if no text was drawn. It points into the list,
        // so it is good only until the next build.
        ASSERT_NE(drawn, nullptr);
        c.expect(drawn->runs);
    }
}

}  // namespace
