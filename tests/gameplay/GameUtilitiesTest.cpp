// The game's small shared helpers: the countdown routine, sprite pixels, list clearing, colour
// setters, the centred grid, the button sound, typed preferences, random draws and text helpers.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/backend/Picture.h"
#include "engine/backend/SoftwareCanvas.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteLoader.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "foundation/molvane/time/TimeUtils.h"
#include "gameplay/core/CenterLayoutGroup.h"
#include "gameplay/core/Define.h"
#include "gameplay/core/PlayerPrefsUtility.h"
#include "gameplay/core/ProbabilityCalclator.h"
#include "gameplay/core/SoundsUtils.h"
#include "gameplay/core/StringUtility.h"
#include "gameplay/core/Utilities.h"
#include "tests/engine/UiTestScene.h"
#include "tests/foundation/SaveTestSupport.h"
#include "tests/gameplay/ScreenSceneSupport.h"

using namespace engine;

namespace {

// An empty component whose only use is to run the countdown, since coroutines are started on a
// component.
struct Host : Component {};

// --- Countdown -----------------------------------------------------------------------------------

struct CountdownCase {
    int64_t seconds;
    std::vector<int64_t> reports;  // the values, one a second from the start
    float completesAt;             // game seconds after the start
};

TEST(UtilitiesCountdownTest, ReportsEachSecondAndCompletesOneSecondAfterTheLastReport) {
    // Three seconds report 3, 2 and 1 at 0, 1 and 2 seconds and complete at 3, so the last value
    // keeps its full second. Zero and negative lengths report nothing and complete at once.
    const CountdownCase cases[] = {
        {3, {3, 2, 1}, 3},
        {1, {1}, 1},
        {0, {}, 0},
        {-5, {}, 0},
    };
    constexpr float kFrame = 0.05f;
    for (const CountdownCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        Application app;
        Host* host = GameObject::Create("Timer")->AddComponent<Host>();
        std::vector<std::pair<int64_t, float>> reports;
        // Stays negative if the completion never comes, which then fails the comparison even for
        // the cases due at 0.
        float completed = -1;
        // Times are measured from here, so the cases do not depend on what the game clock shows
        // when the coroutine starts.
        const float start = Time::time();
        host->StartCoroutine(Utilities::CRCountdown(
            c.seconds, [&](int64_t value) { reports.emplace_back(value, Time::time() - start); },
            [&] { completed = Time::time() - start; }));
        // Runs a second and a half past the expected completion, long enough for a surplus report
        // to appear and break the count.
        app.RunFor(static_cast<float>(c.reports.size()) + 1.5f, kFrame);
        ASSERT_EQ(reports.size(), c.reports.size());
        for (size_t i = 0; i < reports.size(); ++i) {
            EXPECT_EQ(reports[i].first, c.reports[i]);
            // A wait can end only on a frame, so each time may be late by a little; two frames are
            // 0.1 s.
            EXPECT_NEAR(reports[i].second, static_cast<float>(i), 2 * kFrame) << "report " << i;
        }
        EXPECT_NEAR(completed, c.completesAt, 2 * kFrame);
    }
}

// What a timer label shows through the countdown, as the event buttons and the mart write it.
TEST(UtilitiesCountdownTest, TheLabelShowsEachSecondLeft) {
    // From one day up the label shows only days and hours: 90061 seconds are 1 day, 1 hour, 1
    // minute and 1 second, and the next two ticks change nothing visible. 86401 crosses the
    // border: 86400 is still "1d 0h", and 86399 becomes "23:59:59".
    const std::pair<int64_t, std::vector<std::string>> cases[] = {
        {3, {"00:00:03", "00:00:02", "00:00:01"}},
        {3601, {"01:00:01", "01:00:00", "00:59:59"}},
        {90061, {"1d 1h", "1d 1h", "1d 1h"}},
        {86401, {"1d 0h", "1d 0h", "23:59:59"}},
    };
    for (const auto& [seconds, firstLabels] : cases) {
        SCOPED_TRACE(seconds);
        Application app;
        Host* host = GameObject::Create("Timer")->AddComponent<Host>();
        std::vector<std::string> labels;
        host->StartCoroutine(Utilities::CRCountdown(
            seconds,
            [&](int64_t left) {
                labels.push_back(molvane::TimeUtils::SecondsToTimeString(static_cast<double>(left)));
            },
            nullptr));
        // Two and a half seconds cover the reports at 0, 1 and 2 seconds and stop short of a
        // fourth.
        app.RunFor(2.5f, 0.05f);
        EXPECT_EQ(labels, firstLabels);
    }
}

TEST(UtilitiesCountdownTest, StandsStillAtTimeScaleZeroAndTakesEmptyActions) {
    Application app;
    Host* host = GameObject::Create("Timer")->AddComponent<Host>();
    std::vector<int64_t> reports;
    host->StartCoroutine(Utilities::CRCountdown(
        2, [&](int64_t v) { reports.push_back(v); }, nullptr));
    app.RunFor(0.5f, 0.05f);
    // The countdown waits in scaled time. It stops halfway through the first second, and the five
    // seconds run at scale 0 add no report.
    Time::SetTimeScale(0);
    app.RunFor(5, 0.1f);
    EXPECT_EQ(reports, (std::vector<int64_t>{2}));
    Time::SetTimeScale(1);
    // The remaining half second passes first, then 1 is reported; the rest of the run goes past
    // the completion, where the empty action must not be called.
    app.RunFor(3, 0.05f);
    EXPECT_EQ(reports, (std::vector<int64_t>{2, 1}));
    host->StartCoroutine(Utilities::CRCountdown(1, nullptr, nullptr));  // no action: nothing to call
    app.RunFor(2, 0.05f);
}

// --- Text parsing and sprite paths ------------------------------------------------------------------

TEST(UtilitiesParseTest, IntegersOfASemicolonListSkipThePartsThatAreNotIntegers) {
    // A part counts only if the whole of it is an integer: "4.5" does not become 4, nor "1,2"
    // become 1. Empty parts between or after semicolons are dropped as well, so ";;5;" gives just
    // 5.
    const std::pair<const char*, std::vector<int32_t>> cases[] = {
        {"", {}},          {"1;2;3", {1, 2, 3}},     {"7", {7}},
        {"1;x;3", {1, 3}}, {"-2;0;12", {-2, 0, 12}}, {";;5;", {5}},
        {"4.5;6", {6}},    {"99999999999;8", {8}},  // beyond 32 bits
        {"1,2;3", {3}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Utilities::ParseStringToListInt(text), expected) << text;
}

TEST(UtilitiesSpriteTest, AFolderAndANameAreJoinedAsTheyAre) {
    // The data root is static, so it is kept here and put back at the end for the tests that
    // follow.
    const std::filesystem::path previousRoot = Resources::DataRoot();
    Resources::SetDataRoot(std::string(SHELFWISE_SOURCE_DIR) + "/data");
    // No separator is added between the two, so the folder has to bring its own slash.
    const Sprite* coin = Utilities::LoadSprite("Image/Shop/", "goldIcon");
    ASSERT_NE(coin, nullptr);
    // Equal pointers: both ways of asking lead to the same sprite object.
    EXPECT_EQ(coin, Utilities::LoadSprite("Image/Shop/goldIcon"));
    EXPECT_FALSE(coin->isPlaceholder());
    EXPECT_TRUE(Utilities::LoadSprite("Image/Shop/", "GOLDICON")->isPlaceholder())
        << "the name keeps its case";
    // An empty path gives null, unlike a path with no picture behind it, which gives a
    // placeholder.
    EXPECT_EQ(Utilities::LoadSprite(""), nullptr);
    Resources::SetDataRoot(previousRoot);
}

// --- Sprite pixels, list clearing, colours ---------------------------------------------------------

class SpritePixelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DrawList picture;
        DrawCommand red;
        // Three red columns beside two blue ones. The uneven split and the 5 x 2 size make swapped
        // axes or a mirrored copy show up in the pixels checked below.
        red.rect = {0, 0, 3, 2};
        red.color = {1, 0, 0, 1};
        picture.Add(red);
        DrawCommand blue;
        blue.rect = {3, 0, 2, 2};
        blue.color = {0, 0, 1, 1};
        picture.Add(blue);
        // The folder under the root becomes part of the sprite's path, "Atlas/halves".
        ASSERT_TRUE(
            SoftwareCanvas::Screenshot(picture, {5, 2}, folder.path() / "Atlas" / "halves.png", 5, 2));
        previousRoot = Resources::DataRoot();
        Resources::SetDataRoot(folder.path());
    }
    void TearDown() override { Resources::SetDataRoot(previousRoot); }
    savetest::TempFolder folder;
    std::filesystem::path previousRoot;
};

TEST_F(SpritePixelsTest, CopiesTheSpritesPixelsIntoAPictureOfItsOwn) {
    const Sprite* sprite = SpriteLoader::Load("Atlas/halves");
    ASSERT_NE(sprite, nullptr);
    Picture texture;
    Utilities::GetSourceTextureFromSpriteAtlas(sprite, texture);
    ASSERT_EQ(texture.width, 5);
    ASSERT_EQ(texture.height, 2);
    EXPECT_EQ(texture.At(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(texture.At(2, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(texture.At(3, 0), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(texture.pixels, Picture::OfSprite(*sprite)->pixels);

    const Sprite* missing = SpriteLoader::Load("Atlas/not_drawn");
    // The same picture is passed again on purpose: its old size and pixels have to be replaced,
    // not added to.
    Utilities::GetSourceTextureFromSpriteAtlas(missing, texture);
    EXPECT_EQ(texture.width, static_cast<int>(SpriteLoader::kPlaceholderSize));
    EXPECT_EQ(texture.pixels.size(), static_cast<size_t>(texture.width * texture.height));
    EXPECT_EQ(texture.At(50, 50), Color32::From(missing->placeholderColor())) << "what the backend draws";

    // With no sprite the picture is emptied, so nothing of the placeholder stays behind.
    Utilities::GetSourceTextureFromSpriteAtlas(nullptr, texture);
    EXPECT_EQ(texture.width, 0);
    EXPECT_TRUE(texture.pixels.empty());
}

TEST(UtilitiesClearTransformTest, RemovesTheRowsAndKeepsAHeaderOutOfLayout) {
    uitest::UiScene ui;
    RectTransform* list =
        uitest::UiScene::Rect("List", ui.root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 600}, {});
    RectTransform* header = uitest::UiScene::Rect("Header", list, {0.5f, 1}, {0.5f, 1}, {400, 80}, {});
    // This flag is what saves the header from ClearTransform.
    header->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    RectTransform* sized = uitest::UiScene::Rect("Sized", list, {0.5f, 1}, {0.5f, 1}, {400, 80}, {});
    // Having a LayoutElement is not enough to be kept: this one does not ignore the layout, so it
    // is removed with the rows.
    sized->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(80);  // in the layout
    for (int i = 0; i < 3; ++i)
        uitest::UiScene::Rect("Row" + std::to_string(i), list, {}, {}, {400, 100}, {});
    Utilities::ClearTransform(list);
    // Counted before any frame has run, so code that fills the list again straight away does not
    // find the old rows among its children.
    ASSERT_EQ(list->childCount(), 1) << "the rows leave at once";
    EXPECT_EQ(list->GetChild(0), header);
    ui.Frame();
    EXPECT_EQ(list->childCount(), 1);
    Utilities::ClearTransform(nullptr);
}

struct ColourCase {
    float r, g, b, a;
    Color expected;
};

TEST(UtilitiesColourTest, TextAndImageTakeComponentsOnA255Scale) {
    uitest::UiScene ui;
    Text* text =
        uitest::UiScene::Rect("Label", ui.root(), {}, {}, {10, 10}, {})->gameObject()->AddComponent<Text>();
    Image* image = ui.FullScreenImage("Picture");
    // Each component is divided by 255: 51 gives 0.2. Fractions are not rounded to whole steps
    // first, so 25.5 gives exactly a tenth and 76.5 three tenths.
    const ColourCase cases[] = {
        {255, 255, 255, 255, {1, 1, 1, 1}},
        {0, 0, 0, 0, {0, 0, 0, 0}},
        {255, 128, 0, 51, {1, 128 / 255.0f, 0, 0.2f}},
        {25.5f, 76.5f, 229.5f, 127.5f, {0.1f, 0.3f, 0.9f, 0.5f}},
    };
    for (const ColourCase& c : cases) {
        Utilities::setTextColor(text, c.r, c.g, c.b, c.a);
        Utilities::setImageColor(image, c.r, c.g, c.b, c.a);
        // Both setters are held to the same expectation, so text and image cannot drift apart.
        for (const Color actual : {text->color(), image->color()}) {
            EXPECT_NEAR(actual.r, c.expected.r, 1e-5f) << c.r;
            EXPECT_NEAR(actual.g, c.expected.g, 1e-5f) << c.g;
            EXPECT_NEAR(actual.b, c.expected.b, 1e-5f) << c.b;
            EXPECT_NEAR(actual.a, c.expected.a, 1e-5f) << c.a;
        }
    }
    // A missing text or image is ignored.
    Utilities::setTextColor(nullptr, 1, 2, 3, 4);
    Utilities::setImageColor(nullptr, 1, 2, 3, 4);
}

// --- Centred grid ------------------------------------------------------------------------------------

Vector2 FromTopLeft(const RectTransform* rt, const RectTransform* group) {
    // World y grows upwards, so the distance down is taken between the top edges: a cell whose top
    // is 110 below the group's top gives 110, whatever the group's own position.
    const Rect r = rt->WorldRect(), g = group->WorldRect();
    return {r.x - g.x, g.yMax() - r.yMax()};
}

struct CentreCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    TextAlign alignment;
    int children;
    std::vector<Vector2> lastLine;  // upper-left corners of the last line's cells, from the group's
};

// A 1000 x 800 group, 100 x 100 cells 10 apart, three to a line: a full line is 320 long, centred
// at 340 across 1000 (240 down 800); a line of two is 210, centred at 395 (295 down).
TEST(CenterLayoutGroupTest, TheShorterLastLineIsCentredAndTheFullLinesStandAsInTheGrid) {
    using C = GridLayoutGroup::Constraint;
    using K = GridLayoutGroup::Corner;
    using A = GridLayoutGroup::Axis;
    // Lines lie 110 apart, the cell plus its spacing, so the second line of five starts at y = 110
    // and the third of seven at 220, its one cell at (1000 - 100) / 2 = 450. The start corner
    // changes the order as well as the place: from the right the first cell of the last line is
    // the one at 505, and from below the last line is the top one, at y = 0. With columns the same
    // sums run down the height, 295 and then 405.
    const CentreCase cases[] = {
        {"five, centred",
         C::FixedColumnCount,
         K::UpperLeft,
         A::Horizontal,
         TextAlign::UpperCenter,
         5,
         {{395, 110}, {505, 110}}},
        {"six: the standard grid",
         C::FixedColumnCount,
         K::UpperLeft,
         A::Horizontal,
         TextAlign::UpperCenter,
         6,
         {{340, 110}, {450, 110}, {560, 110}}},
        {"seven: one alone",
         C::FixedColumnCount,
         K::UpperLeft,
         A::Horizontal,
         TextAlign::UpperCenter,
         7,
         {{450, 220}}},
        {"two: one line",
         C::FixedColumnCount,
         K::UpperLeft,
         A::Horizontal,
         TextAlign::UpperCenter,
         2,
         {{395, 0}, {505, 0}}},
        {"five, left-aligned: the grid",
         C::FixedColumnCount,
         K::UpperLeft,
         A::Horizontal,
         TextAlign::UpperLeft,
         5,
         {{0, 110}, {110, 110}}},
        {"five from the right",
         C::FixedColumnCount,
         K::UpperRight,
         A::Horizontal,
         TextAlign::UpperCenter,
         5,
         {{505, 110}, {395, 110}}},
        {"five from below",
         C::FixedColumnCount,
         K::LowerLeft,
         A::Horizontal,
         TextAlign::UpperCenter,
         5,
         {{395, 0}, {505, 0}}},
        {"five in columns",
         C::FixedRowCount,
         K::UpperLeft,
         A::Vertical,
         TextAlign::MiddleLeft,
         5,
         {{110, 295}, {110, 405}}},
        {"five in columns from below",
         C::FixedRowCount,
         K::LowerLeft,
         A::Vertical,
         TextAlign::MiddleLeft,
         5,
         {{110, 405}, {110, 295}}},
    };
    uitest::UiScene ui;
    for (const CentreCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cells of the centred group go in the first list and those of the standard grid in the
        // second, both built with the same settings so that they can be compared index by index.
        std::vector<RectTransform*> cells[2];
        auto build = [&](GridLayoutGroup* grid, RectTransform* group, std::vector<RectTransform*>& out) {
            grid->SetCellSize({100, 100});
            grid->SetSpacing({10, 10});
            grid->SetConstraint(c.constraint);
            grid->SetConstraintCount(3);
            grid->SetStartCorner(c.corner);
            grid->SetStartAxis(c.axis);
            grid->SetChildAlignment(c.alignment);
            for (int i = 0; i < c.children; ++i)
                out.push_back(
                    GameObject::Create("Cell" + std::to_string(i), group)->AddComponent<RectTransform>());
            // Lays the group out at once, so positions can be read without running a frame.
            LayoutRebuilder::Rebuild(group);
        };
        RectTransform* centred = uitest::UiScene::Rect("Centred", ui.root(), {0, 1}, {0, 1}, {1000, 800}, {});
        RectTransform* standard =
            uitest::UiScene::Rect("Standard", ui.root(), {0, 1}, {0, 1}, {1000, 800}, {});
        build(centred->gameObject()->AddComponent<CenterLayoutGroup>(), centred, cells[0]);
        build(standard->gameObject()->AddComponent<GridLayoutGroup>(), standard, cells[1]);
        // Index of the first cell of the last line: five children with two expected corners give
        // 3. Cells before it are compared with the standard grid, and those from it on with the
        // corners in the table.
        const size_t first = static_cast<size_t>(c.children) - c.lastLine.size();
        for (size_t i = 0; i < static_cast<size_t>(c.children); ++i) {
            const Vector2 at = FromTopLeft(cells[0][i], centred);
            const Vector2 expected = i < first ? FromTopLeft(cells[1][i], standard) : c.lastLine[i - first];
            EXPECT_NEAR(at.x, expected.x, 0.01f) << "cell " << i;
            EXPECT_NEAR(at.y, expected.y, 0.01f) << "cell " << i;
            // Centring may move a cell but must not stretch it.
            EXPECT_NEAR(cells[0][i]->rect().width, 100, 0.01f);
        }
        // The scene is shared by all cases, so both groups are removed and a frame is run before
        // the next pair is built.
        Destroy(centred->gameObject());
        Destroy(standard->gameObject());
        ui.Frame();
    }
}

// --- Button sound ------------------------------------------------------------------------------------

class SoundsUtilsTest : public screentest::ScreenScene {};

TEST_F(SoundsUtilsTest, ButtonClickPlaysTheButtonSound) {
    KnowSound(Define::SoundName::SFX_BUTTON_CLICK);
    auto* sounds = GameObject::Create("Button")->AddComponent<SoundsUtils>();
    sounds->ButtonClick();
    // The second click follows with no frame in between and still counts as a play of its own.
    sounds->ButtonClick();
    EXPECT_EQ(Plays(Define::SoundName::SFX_BUTTON_CLICK), 2u);
}

// --- Typed preferences ---------------------------------------------------------------------------------

class PlayerPrefsUtilityTest : public ::testing::Test {
protected:
    // Preferences are static and outlast a test, so they are cleared on both sides: no key is
    // inherited and none is left over.
    void SetUp() override { PlayerPrefs::DeleteAll(); }
    void TearDown() override { PlayerPrefs::DeleteAll(); }
};

TEST_F(PlayerPrefsUtilityTest, EachTypeReadsBackWhatWasSavedAndTheDefaultWhenAbsent) {
    PlayerPrefsUtility::Save("int", -42);
    PlayerPrefsUtility::Save("float", 2.5f);
    // A string literal converts to bool more readily than to std::string, so this call also shows
    // that text is not taken for a flag.
    PlayerPrefsUtility::Save("text", "shelf");
    PlayerPrefsUtility::Save("decimal", 0.1);
    PlayerPrefsUtility::Save("yes", true);
    PlayerPrefsUtility::Save("no", false);
    const DateTime when(2026, 12, 24, 18, 30, 5, DateTimeKind::Utc);
    PlayerPrefsUtility::Save("date", when);

    EXPECT_EQ(PlayerPrefsUtility::Load("int", 0), -42);
    EXPECT_EQ(PlayerPrefsUtility::Load("float", 0.0f), 2.5f);
    EXPECT_EQ(PlayerPrefsUtility::Load("text", ""), "shelf");
    EXPECT_EQ(PlayerPrefsUtility::Load("decimal", 0.0), 0.1) << "the shortest text reads back exactly";
    EXPECT_EQ(PlayerPrefs::GetString("decimal"), "0.1");
    // The defaults for both flags are the opposite of what was saved, so a fallback cannot pass
    // for a stored value.
    EXPECT_TRUE(PlayerPrefsUtility::Load("yes", false));
    EXPECT_EQ(PlayerPrefs::GetString("yes"), "yes") << "true is stored as the key";
    EXPECT_FALSE(PlayerPrefsUtility::Load("no", true));
    const auto date = PlayerPrefsUtility::Load("date", DateTime());
    ASSERT_TRUE(date);
    EXPECT_EQ(date->Ticks(), when.Ticks());
    EXPECT_EQ(date->Kind(), DateTimeKind::Utc);
    // Stored as the decimal text of the date's binary form, which carries the kind as well as the
    // ticks; that is how Utc comes back above.
    EXPECT_EQ(PlayerPrefs::GetString("date"), std::to_string(when.ToBinary()));

    // One absent key serves every type: the type of the default picks the overload and so the kind
    // of value returned.
    EXPECT_EQ(PlayerPrefsUtility::Load("absent", 7), 7);
    EXPECT_EQ(PlayerPrefsUtility::Load("absent", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefsUtility::Load("absent", "none"), "none");
    EXPECT_EQ(PlayerPrefsUtility::Load("absent", 3.25), 3.25);
    EXPECT_TRUE(PlayerPrefsUtility::Load("absent", true));
    EXPECT_EQ(PlayerPrefsUtility::Load("absent", when)->Ticks(), when.Ticks());
}

TEST_F(PlayerPrefsUtilityTest, ListsAndDictionariesKeepTheirOrderAndAbsentOnesAreEmpty) {
    // Neither the numbers nor the keys are in sorted order, so a container that sorts them would
    // fail the comparison.
    PlayerPrefsUtility::SaveList("stages", std::vector<int>{5, 1, 3});
    PlayerPrefsUtility::SaveDict("owned", std::vector<std::pair<std::string, int>>{{"milk", 3}, {"eggs", 1}});
    EXPECT_EQ(PlayerPrefsUtility::LoadList<int>("stages"), (std::vector<int>{5, 1, 3}));
    EXPECT_EQ((PlayerPrefsUtility::LoadDict<std::string, int>("owned")),
              (std::vector<std::pair<std::string, int>>{{"milk", 3}, {"eggs", 1}}));
    EXPECT_EQ(PlayerPrefsUtility::LoadList<int>("absent"), std::vector<int>{});
    EXPECT_EQ((PlayerPrefsUtility::LoadDict<std::string, int>("absent")),
              (std::vector<std::pair<std::string, int>>{}));
}

TEST_F(PlayerPrefsUtilityTest, ATextThatDoesNotReadBackIsReportedAsNothing) {
    // These keys exist but cannot be read, and the result is then empty and not the default, which
    // is kept for absent keys. "1.5x" fails because the whole text must be a number, and the
    // twenty nines do not fit in 64 bits.
    const std::pair<const char*, const char*> stored[] = {
        {"decimal", "twelve"},
        {"decimal", ""},
        {"decimal", "1.5x"},
        {"date", "soon"},
        {"date", "99999999999999999999"},
    };
    for (const auto& [key, text] : stored) {
        PlayerPrefs::SetString(key, text);
        // The key is known only at run time while the overload is chosen by the default's type,
        // hence the two branches.
        if (std::string(key) == "decimal")
            EXPECT_FALSE(PlayerPrefsUtility::Load(key, 1.0)) << text;
        else
            EXPECT_FALSE(PlayerPrefsUtility::Load(key, DateTime())) << text;
    }
    // Not Base64, Base64 of no JSON, JSON of another shape, JSON nested too deep.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // A list is stored as JSON wrapped in Base64, so the texts fail at different stages. The two
    // shape cases differ too: one is a list of strings where integers are wanted, the other an
    // object and no list.
    for (const std::string& text :
         {std::string("%%%"), molvane::Base64::Encode("{oops"), molvane::Base64::Encode("[\"a\",\"b\"]"),
          molvane::Base64::Encode(deep), molvane::Base64::Encode("{\"a\":1}")}) {
        PlayerPrefs::SetString("list", text);
        EXPECT_FALSE(PlayerPrefsUtility::LoadList<int>("list")) << text;
    }
}

// --- Random draws --------------------------------------------------------------------------------------

struct PercentCase {
    // The draw holds a range and how many of its values count as a hit: {1000, 125} means 125 in
    // 1000.
    float percent;
    ProbabilityCalclator::PercentDraw draw;
};

TEST(ProbabilityCalclatorTest, APercentageKeepsTheDecimalsItsTextShows) {
    // Each decimal multiplies both numbers by ten: 12.5 has one, so 100 becomes 1000 and 12.5
    // becomes 125. At seven decimals 0.0012345678 rounds to 0.0012346, or 12346 in 1000000000; an
    // eighth would make the range ten times larger, too much for 32 bits. Percentages below 0 or
    // above 100 count as 0 and 100.
    const PercentCase cases[] = {
        {12.5f, {1000, 125}},
        {30, {100, 30}},
        {0, {100, 0}},
        {100, {100, 100}},
        {0.25f, {10000, 25}},
        {33.3333f, {1000000, 333333}},
        {99.99f, {10000, 9999}},
        {0.00125f, {10000000, 125}},
        {0.0012345678f, {1000000000, 12346}},  // seven decimals at most: the draw stays in 32 bits
        {-5, {100, 0}},
        {250, {100, 100}},
        {1e30f, {100, 100}},
    };
    for (const PercentCase& c : cases)
        EXPECT_EQ(ProbabilityCalclator::DrawOf(c.percent), c.draw) << c.percent;
}

TEST(ProbabilityCalclatorTest, DrawsFollowThePercentageAndTheWeights) {
    // With a fixed seed the counts are the same on every run, so the tolerances below cannot fail
    // by chance now and then.
    Random::InitState(11);
    int hits[3] = {0, 0, 0};
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        hits[0] += ProbabilityCalclator::DetectFromPercent(0) ? 1 : 0;
        hits[1] += ProbabilityCalclator::DetectFromPercent(100) ? 1 : 0;
        hits[2] += ProbabilityCalclator::DetectFromPercent(12.5f) ? 1 : 0;
    }
    // The two ends are exact and not merely likely: 0 never hits, and 100 hits on each draw.
    EXPECT_EQ(hits[0], 0);
    EXPECT_EQ(hits[1], kDraws);
    EXPECT_NEAR(hits[2] / static_cast<double>(kDraws), 0.125, 0.01);

    // The weights add up to 10, not 1, so the expected shares are 0.1, 0.3 and 0.6. The zero
    // weight stands in the middle, where an off-by-one at the border between two neighbours would
    // let it through.
    const std::vector<std::pair<std::string, float>> weights = {
        {"milk", 1}, {"eggs", 3}, {"none", 0}, {"jam", 6}};
    // The same weights as integers, to take the other overload through the same checks.
    const std::vector<std::pair<std::string, int>> whole = {
        {"milk", 1}, {"eggs", 3}, {"none", 0}, {"jam", 6}};
    std::map<std::string, int> drawn, drawnWhole;
    for (int i = 0; i < kDraws; ++i) {
        // The result can be empty, but only an empty list makes it so, which allows the
        // dereference here.
        ++drawn[*ProbabilityCalclator::DetermineFromDict(weights)];
        ++drawnWhole[*ProbabilityCalclator::DetermineFromDict(whole)];
    }
    for (const auto* counts : {&drawn, &drawnWhole}) {
        EXPECT_NEAR(counts->at("milk") / static_cast<double>(kDraws), 0.1, 0.015);
        EXPECT_NEAR(counts->at("eggs") / static_cast<double>(kDraws), 0.3, 0.015);
        EXPECT_NEAR(counts->at("jam") / static_cast<double>(kDraws), 0.6, 0.015);
        EXPECT_EQ(counts->count("none"), 0u) << "a weight of 0 is never drawn";
    }
}

TEST(ProbabilityCalclatorTest, AnEmptyListGivesNothingAndAllZeroWeightsTheFirstKey) {
    EXPECT_FALSE(ProbabilityCalclator::DetermineFromDict(std::vector<std::pair<int, float>>{}));
    EXPECT_FALSE(ProbabilityCalclator::DetermineFromDict(std::vector<std::pair<int, int>>{}));
    // With a total of 0 there is nothing to weigh, and the first key, 4, is returned instead of an
    // empty result.
    EXPECT_EQ(ProbabilityCalclator::DetermineFromDict(std::vector<std::pair<int, int>>{{4, 0}, {9, 0}}), 4);
}

// --- Text helpers --------------------------------------------------------------------------------------

TEST(StringUtilityTest, FormalStringDropsTheFirstPartAndCapitalisesTheRest) {
    // The text is split at hyphens, the first part is dropped, and the others get a capital first
    // letter and are joined by spaces. In "a--b" the empty middle part still counts, which leaves
    // a space before the B. Only the first letter changes, so "mIxed" becomes "MIxed", and a part
    // starting with a digit stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"x-hello-world", "Hello World"},
        {"booster-freeze", "Freeze"},
        {"single", ""},
        {"", ""},
        {"a-", ""},
        {"a--b", " B"},
        {"a-Already-9lives-mIxed", "Already 9lives MIxed"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(StringUtility::GetFormalString(input), expected) << input;
}

TEST(StringUtilityTest, RandomStringsHaveTheLengthAskedInLowerCaseLetters) {
    // Each call makes a new generator that takes its seed from this sequence. Two calls in a row
    // therefore differ, while setting the sequence back to 5 brings the first string again.
    SystemRandom::SeedSequence(5);
    const std::string first = StringUtility::GenerateRandomString(40);
    EXPECT_EQ(first.size(), 40u);
    EXPECT_EQ(first.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << first;
    EXPECT_NE(StringUtility::GenerateRandomString(40), first) << "a new generator each call";
    SystemRandom::SeedSequence(5);
    EXPECT_EQ(StringUtility::GenerateRandomString(40), first) << "repeatable with a seeded sequence";
    EXPECT_EQ(StringUtility::GenerateRandomString(0), "");
    // A negative length counts as zero.
    EXPECT_EQ(StringUtility::GenerateRandomString(-3), "");
}

}  // namespace
