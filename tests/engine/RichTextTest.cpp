/*
 * Feeds short markup strings to RichText's static calls and compares the returned runs, strings
 * and counts with hand-written expectations. Parse splits text into styled runs, while Escape,
 * StripTags, VisiblePrefix and VisibleLength must agree with it on what counts as a tag and what
 * counts as a character. The last two tests attach a Text component to a UI scene, and check the
 * runs that reach the draw list and the height measured with and without wrapping. Each test
 * builds its own data, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/engine/UiTestScene.h"

using namespace engine;

namespace {

// The defaults mirror a default-constructed TextRun, which the parse test uses as its base style.
// A case therefore spells out only what its tags change, and the two sets of defaults have to move
// together.
struct ExpectedRun {
    std::string text;
    Color color = Color::White();
    float size = 36;
    bool bold = false, italic = false, strike = false;
    // -1 marks a run of text. A sprite run carries an index of 0 or more and has empty text.
    int sprite = -1;
};

struct ParseCase {
    const char* markup;
    bool richText;
    // An empty list means that Parse returns no runs at all, not one run with empty text.
    std::vector<ExpectedRun> expected;
};

const Color kRed{1, 0, 0, 1};

TEST(RichTextTest, ParsesTheTagsIntoStyledRuns) {
    // Relative sizes nest: from the base of 36, 50% gives 18, and +4 inside it gives 22. A tag
    // left open lasts to the end of the text, and neighbouring pieces of equal style join into one
    // run, so "un" and "closed" come back as "unclosed". A closing tag with no opener vanishes,
    // whereas an unknown tag or a bad value stays readable.
    const ParseCase cases[] = {
        {"Hello", true, {{"Hello"}}},
        {"", true, {}},
        {"<b>Hi</b> there", true, {{"Hi", Color::White(), 36, true}, {" there"}}},
        {"<color=#FF0000>R</color>G", true, {{"R", kRed}, {"G"}}},
        {"<color=red><size=50>x</size>y</color>", true, {{"x", kRed, 50}, {"y", kRed}}},
        {"<color=\"#FF000080\">half</color>", true, {{"half", {1, 0, 0, 128 / 255.0f}}}},
        {"<size=50%>h<size=+4>i</size></size>", true, {{"h", Color::White(), 18}, {"i", Color::White(), 22}}},
        {"<i><s>z</s></i>", true, {{"z", Color::White(), 36, false, true, true}}},
        // A coloured strike-through (a struck old price) colours its text and ends with it.
        {"<s color=#FF0000>9.99</s> 4.99", true, {{"9.99", kRed, 36, false, false, true}, {" 4.99"}}},
        {"<s color=nope>t</s>", true, {{"<s color=nope>t"}}},
        {"<s size=3>t</s>", true, {{"<s size=3>t"}}},
        {"<sprite index=3> coins", true, {{"", Color::White(), 36, false, false, false, 3}, {" coins"}}},
        {"x<sprite=2>", true, {{"x"}, {"", Color::White(), 36, false, false, false, 2}}},
        {"<b>un</b><b>closed", true, {{"unclosed", Color::White(), 36, true}}},
        // Not markup: stays as text.
        {"a < b", true, {{"a < b"}}},
        {"<unknown>t", true, {{"<unknown>t"}}},
        {"<color=notacolor>t</color>", true, {{"<color=notacolor>t"}}},
        {"<size=big>t", true, {{"<size=big>t"}}},
        // Sizes no font can be opened at stay as text too.
        {"<size=nan>t", true, {{"<size=nan>t"}}},
        {"<size=1e39>t", true, {{"<size=1e39>t"}}},
        {"<size=inf>t", true, {{"<size=inf>t"}}},
        {"<size=+1e39>t", true, {{"<size=+1e39>t"}}},
        {"<size=-nan>t", true, {{"<size=-nan>t"}}},
        {"<size=5000>t", true, {{"<size=5000>t"}}},
        {"<size=1e9%>t", true, {{"<size=1e9%>t"}}},
        {"<size=nan%>t", true, {{"<size=nan%>t"}}},
        {"<size=1000>t", true, {{"t", Color::White(), 1000}}},
        // A stray UTF-8 lead byte is one character; the tag after it still counts.
        {"\xC3<b>x</b>", true, {{"\xC3"}, {"x", Color::White(), 36, true}}},
        {"1 <2> 3", true, {{"1 <2> 3"}}},
        {"</b>x", true, {{"x"}}},
        // Markup turned off: everything is text (a player's name).
        {"<b>Bob</b>", false, {{"<b>Bob</b>"}}},
    };
    TextRun base;
    for (const auto& c : cases) {
        auto runs = RichText::Parse(c.markup, base, c.richText);
        // Has to be fatal, because the loop below indexes the expected runs by the position of the
        // actual ones.
        ASSERT_EQ(runs.size(), c.expected.size()) << c.markup;
        for (size_t i = 0; i < runs.size(); ++i) {
            const ExpectedRun& e = c.expected[i];
            EXPECT_EQ(runs[i].text, e.text) << c.markup << " #" << i;
            EXPECT_NEAR(runs[i].color.r, e.color.r, 1e-4f) << c.markup << " #" << i;
            EXPECT_NEAR(runs[i].color.a, e.color.a, 1e-4f) << c.markup << " #" << i;
            EXPECT_FLOAT_EQ(runs[i].size, e.size) << c.markup << " #" << i;
            EXPECT_EQ(runs[i].bold, e.bold) << c.markup << " #" << i;
            EXPECT_EQ(runs[i].italic, e.italic) << c.markup << " #" << i;
            EXPECT_EQ(runs[i].strike, e.strike) << c.markup << " #" << i;
            EXPECT_EQ(runs[i].spriteIndex, e.sprite) << c.markup << " #" << i;
        }
    }
}

TEST(RichTextTest, AnEscapedTextOpensNoTagInsideMarkup) {
    // Kept as a separate string because a hex escape takes in every hex digit that follows:
    // written in one literal, the 'b' of "a<b" would become part of the last escape.
    const std::string look = "\xE2\x80\xB9";  // U+2039, in place of each '<'
    struct Case {
        std::string text;
        std::string shown;  // what the player reads of "<b>" + escaped + "</b>"
    };
    for (const Case& c :
         {Case{"US$ 1.99", "US$ 1.99"}, Case{"</b><color=red>x", look + "/b>" + look + "color=red>x"},
          Case{"a<b", "a" + look + "b"}}) {
        const auto runs = RichText::Parse("<b>" + RichText::Escape(c.text) + "</b>", TextRun{});
        // A single run shows that the escaped text neither closed the outer bold nor started a
        // colour of its own.
        ASSERT_EQ(runs.size(), 1u) << c.text;
        EXPECT_EQ(runs[0].text, c.shown);
        EXPECT_TRUE(runs[0].bold) << "the escaped text stays inside the tag";
        // Green tells the two outcomes apart: it is 1 in white and would be 0 had the red tag
        // taken effect.
        EXPECT_NEAR(runs[0].color.g, 1, 1e-4f);
    }
}

TEST(RichTextTest, StripTagsLeavesWhatThePlayerReads) {
    EXPECT_EQ(RichText::StripTags("<color=#FFD700>+50</color> <b>coins</b><sprite=1>"), "+50 coins");
    EXPECT_EQ(RichText::StripTags("a < b"), "a < b");
}

// Only characters use up the count; tags are copied free, including those right after the last
// counted character. With "Hot" in colour, a count of 2 leaves the tag open, while 3 also brings
// in the closing tag. A count of 0 still keeps leading tags, and one past the end returns the
// whole text.
TEST(RichTextTest, VisiblePrefixTypesLettersAndKeepsTheTags) {
    struct Case {
        const char* text;
        int count;
        const char* expected;
    } cases[] = {
        {"Loading...", 4, "Load"},
        {"<color=#FF0000>Hot</color> tea", 2, "<color=#FF0000>Ho"},
        {"<color=#FF0000>Hot</color> tea", 3, "<color=#FF0000>Hot</color>"},
        {"<b>x</b>", 0, "<b>"},
        {"h\xC3\xA9llo", 2, "h\xC3\xA9"},
        {"a<sprite=1>b", 2, "a<sprite=1>"},
        {"a < b", 3, "a <"},
        {"abc", 10, "abc"},
        // Invalid bytes count as one character each and never swallow a tag.
        {"\xC3<b>x</b>", 2, "\xC3<b>x</b>"},
        {"\xE2\x82<b>x</b>", 3, "\xE2\x82<b>x</b>"},
        {"\xF0\x9F<b>y", 2, "\xF0\x9F<b>"},
        {"\x80\xFFz", 3, "\x80\xFFz"},
        {"\xF0\x9F\xA5\xAB!", 1, "\xF0\x9F\xA5\xAB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RichText::VisiblePrefix(c.text, c.count), c.expected) << c.text << " " << c.count;
    // A sprite counts as one character here although StripTags leaves nothing for it: 3 for "Hot",
    // 4 for " tea" and 1 for the sprite make 8.
    EXPECT_EQ(RichText::VisibleLength("<color=#FF0000>Hot</color> tea<sprite=2>"), 8);
}

// The only '>' sits near the very end, so a search running that far from every bracket would take
// about 200000 * 200000 / 2 steps, or 20 billion. No time is asserted; such a regression would
// show as a test that barely finishes.
TEST(RichTextTest, ManyOpeningBracketsAreText) {
    // Each '<' looks for its '>' only up to the next '<'.
    const std::string text = std::string(200000, '<') + "<b>x";
    TextRun base;
    auto runs = RichText::Parse(text, base, true);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, std::string(200000, '<'));
    EXPECT_EQ(runs[1].text, "x");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(RichText::VisibleLength(text), 200001);
}

TEST(RichTextTest, TextDrawsItsRunsWithTheGroupAlpha) {
    uitest::UiScene ui;
    auto* rt = uitest::UiScene::Rect("Label", ui.root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100}, {0, 0});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetText("Lv.<color=#FF0000>5</color>");
    // The group sits on the label's own object, so its alpha must reach that object's text and not
    // just children. The run's alpha of 1 becomes 0.5, with red and green unchanged.
    rt->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    DrawList list;
    DrawRegistry::BuildFrame(list);
    const DrawCommand* cmd = nullptr;
    for (const auto& c : list.Commands())
        if (c.owner == "Canvas/Label") cmd = &c;
    // Stops the test before the pointer is dereferenced if no command carries the label's path as
    // its owner.
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->kind, DrawCommand::Kind::Text);
    ASSERT_EQ(cmd->runs.size(), 2u);
    EXPECT_EQ(cmd->runs[1].text, "5");
    EXPECT_FLOAT_EQ(cmd->runs[1].color.r, 1);
    EXPECT_FLOAT_EQ(cmd->runs[1].color.g, 0);
    EXPECT_FLOAT_EQ(cmd->runs[1].color.a, 0.5f);
    // The 400 by 100 label is centred on (540, 960), so its corner is at 540 - 200 = 340 and 960 -
    // 50 = 910.
    EXPECT_EQ(cmd->rect, (Rect{340, 910, 400, 100}));
}

TEST(RichTextTest, WrappedTextIsTallerInANarrowRectangle) {
    uitest::UiScene ui;
    auto* rt = uitest::UiScene::Rect("Label", ui.root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {2000, 100}, {0, 0});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetText("one two three four five six");
    // Measured while the rectangle is 2000 wide, enough for the whole sentence, to give the
    // one-line height that both later checks compare against.
    float oneLine = text->preferredHeight();
    rt->SetSizeDelta({150, 100});
    // Changing the width must alter the next measurement without any call in between. Being more
    // than twice the height means the words wrapped onto more than two lines.
    EXPECT_GT(text->preferredHeight(), 2 * oneLine);
    text->SetWrap(false);
    // With wrapping off the width no longer matters, so the height returns to one line even though
    // the rectangle is still 150 wide.
    EXPECT_FLOAT_EQ(text->preferredHeight(), oneLine);
}

}  // namespace
