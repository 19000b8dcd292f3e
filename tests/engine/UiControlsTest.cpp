/*
 * Drives the interactive UI controls, the sprite loader and the animator, and checks what they
 * report. The control tests build a small hierarchy in a UiScene, add listeners that record events
 * into locals, inject taps, text or keys, and then compare both the control's state and the
 * recorded events. Input is injected first and takes effect through the scene's frames, so the
 * order of injection and frame matters. The sprite test works on files in a temporary data root,
 * and the animator test advances time through the scene's application. Log captures are set up
 * before the calls whose messages they check.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteLoader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/UiTestScene.h"

using namespace engine;
using uitest::UiScene;

namespace {

// Each test gets its own scene. The centre is the middle of a 1080 x 1920 screen, where controls
// anchored at the middle of the root with no offset lie.
class UiControlsTest : public ::testing::Test {
protected:
    UiScene ui;
    const Vector2 centre{540, 960};
};

// One row of the typing table. A limit of 0 means no limit: "Bob" passes through whole, while a
// limit of 5 cuts "Alexander" to "Alexa".
struct TypingCase {
    const char* name;
    int limit;
    std::vector<std::string> typed;  // one entry per frame
    bool backspaceLast;
    std::string expected;
};

// Each case makes its own field, focuses it with a tap, types, and ends the edit with Return. The
// field, its label and the end event must all agree on the final text.
TEST_F(UiControlsTest, InputFieldTakesTypedTextWithinItsLimit) {
    // The limit counts UTF-16 units, not bytes or characters: the emoji takes two of the three
    // units, which leaves room for "a" but not "b". Backspace removes the two UTF-8 bytes of the
    // last letter together, so no half character stays behind.
    const TypingCase cases[] = {
        {"plain", 0, {"Bob"}, false, "Bob"},
        {"limit cuts", 5, {"Alexander"}, false, "Alexa"},
        {"limit counts UTF-16 units",
         3,
         {"\xF0\x9F\x98\x80", "ab"},
         false,
         "\xF0\x9F\x98\x80"
         "a"},
        {"control characters are dropped",
         0,
         {"a\tb\x01"
          "c"},
         false,
         "abc"},
        {"backspace removes a whole character", 0, {"na\xC3\xAF"}, true, "na"},
        {"markup stays text", 0, {"<b>x</b>"}, false, "<b>x</b>"},
    };
    for (const auto& c : cases) {
        auto* rt = UiScene::Rect(c.name, ui.root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100}, {0, 0});
        rt->gameObject()->AddComponent<Image>();
        auto* field = rt->gameObject()->AddComponent<InputField>();
        auto* label = UiScene::Rect("Text", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100}, {0, 0})
                          ->gameObject()
                          ->AddComponent<Text>();
        // The label is a child covering the same 400 x 100 area, so it would lie above the field's
        // image. Taking it out of raycasts lets the tap hit the field itself.
        label->SetRaycastTarget(false);
        field->SetTextComponent(label);
        field->SetCharacterLimit(c.limit);
        std::vector<std::string> changes, ends;
        // The listeners write to locals of this iteration, so the field has to be destroyed before
        // the iteration ends.
        field->onValueChanged().AddListener([&](const std::string& s) { changes.push_back(s); });
        field->onEndEdit().AddListener([&](const std::string& s) { ends.push_back(s); });
        ui.Tap(centre);
        ASSERT_TRUE(field->isFocused()) << c.name;
        for (const auto& t : c.typed) {
            // The frame after each entry lets the field take it before the next one comes. The
            // limit therefore applies to the text gathered so far, not to a single entry.
            InputField::InjectText(t);
            ui.Frame();
        }
        if (c.backspaceLast) {
            Input::InjectKeyDown(KeyCode::Backspace);
            ui.Frame();
            Input::InjectKeyUp(KeyCode::Backspace);
        }
        EXPECT_EQ(field->text(), c.expected) << c.name;
        EXPECT_EQ(label->text(), c.expected) << c.name;
        EXPECT_FALSE(label->richText()) << "typed text is never markup";
        EXPECT_FALSE(changes.empty()) << c.name;
        // Return ends the edit: focus goes, and the end event comes once with the final text.
        Input::InjectKeyDown(KeyCode::Return);
        ui.Frame();
        Input::InjectKeyUp(KeyCode::Return);
        EXPECT_FALSE(field->isFocused()) << c.name;
        EXPECT_EQ(ends, (std::vector<std::string>{c.expected})) << c.name;
        // The next case puts its field on the same spot. Destroying this one and running a frame
        // keeps it from taking that tap.
        Destroy(rt->gameObject());
        ui.Frame();
    }
}

// The field spans x 340 to 740 and y 910 to 1010, so a tap at (100, 100) is well outside it. That
// press must end the edit exactly once, without any key.
TEST_F(UiControlsTest, InputFieldEndsTheEditOnAPressElsewhere) {
    auto* rt = UiScene::Rect("Name", ui.root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100}, {0, 0});
    rt->gameObject()->AddComponent<Image>();
    auto* field = rt->gameObject()->AddComponent<InputField>();
    int ends = 0;
    field->onEndEdit().AddListener([&](const std::string&) { ++ends; });
    ui.Tap(centre);
    ui.Tap({100, 100});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, 1);
    InputField::InjectText("late");
    ui.Frame();
    EXPECT_EQ(field->text(), "") << "no field takes text when none is focused";
}

// The control is centred at y 960 + 200 = 1160 and is 80 high, so it spans 1120 to 1200. A tap
// there opens the list, and the caption follows the chosen option.
TEST_F(UiControlsTest, DropdownChoosesFromItsOpenList) {
    auto* rt = UiScene::Rect("Language", ui.root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 80}, {0, 200});
    rt->gameObject()->AddComponent<Image>();
    auto* caption = UiScene::Rect("Label", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 80}, {0, 0})
                        ->gameObject()
                        ->AddComponent<Text>();
    caption->SetRaycastTarget(false);
    auto* dropdown = rt->gameObject()->AddComponent<Dropdown>();
    dropdown->SetCaptionText(caption);
    dropdown->AddOptions(std::vector<std::string>{"English", "Tiếng Việt", "Deutsch"});
    std::vector<int> chosen;
    dropdown->onValueChanged().AddListener([&](int v) { chosen.push_back(v); });
    // The first option is shown as soon as options exist, before anything was chosen.
    EXPECT_EQ(caption->text(), "English");

    ui.Tap({540, 1160});
    ASSERT_TRUE(dropdown->IsExpanded());
    // Rows of 80 below the control's bottom edge (y 1120): the third row spans 880..960.
    ui.Tap({540, 920});
    ui.Frame();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text(), "Deutsch");
    // One choice gives one event, carrying the zero-based index of the option.
    EXPECT_EQ(chosen, (std::vector<int>{2}));

    ui.Tap({540, 1160});
    ui.Tap({100, 100});  // outside: the blocker closes it
    ui.Frame();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(chosen.size(), 1u);
    dropdown->SetValueWithoutNotify(7);
    EXPECT_EQ(dropdown->value(), 2) << "clamped to the last option";
}

// A list that would run off the bottom of the screen opens above its control; a styled list lays its
// options out in columns inside its padding, each with its picture.
TEST_F(UiControlsTest, DropdownOpensAboveWhenTheScreenEndsBelowAndLaysOutItsColumns) {
    // Anchored to the bottom edge of the screen, so that little room is left below the control.
    auto* rt = UiScene::Rect("Language", ui.root(), {0.5f, 0}, {0.5f, 0}, {400, 80}, {0, 300});
    rt->gameObject()->AddComponent<Image>();
    auto* dropdown = rt->gameObject()->AddComponent<Dropdown>();
    Dropdown::ListStyle style;
    // Two columns turn the eight options into four rows, which gives the height 4 x 80 + 3 x 10 +
    // 2 x 20 = 390.
    style.columns = 2;
    style.padding = 20;
    style.spacing = 10;
    style.imageSize = {60, 40};
    dropdown->SetListStyle(style);
    // The options are given the address of this local, so it has to outlive their use in the list.
    const Sprite flag("UI/Flags/english", {});
    dropdown->SetOptions({{"English", &flag},
                          {"Deutsch", &flag},
                          {"Français", &flag},
                          {"Español", &flag},
                          {"Italiano", &flag},
                          {"Dansk", &flag},
                          {"Русский", &flag},
                          {"한국어", &flag}});
    dropdown->Show();
    ASSERT_TRUE(dropdown->IsExpanded());
    // Four rows of 80 with 10 between and 20 around: 390 high, more than the room under the control.
    const Rect list = dropdown->list()->GetComponent<RectTransform>()->WorldRect();
    const Rect control = rt->WorldRect();
    // Guards the set-up: if 390 units fitted below the control, the check for opening above would
    // mean nothing.
    ASSERT_LT(control.yMin(), 390);
    EXPECT_FLOAT_EQ(list.height, 390);
    EXPECT_FLOAT_EQ(list.yMin(), control.yMax()) << "just above the control's top edge";
    // The second option: the right column of the first row, each column (400 - 40 - 10) / 2 wide.
    const Rect second =
        dropdown->list()->transform()->GetChild(1)->GetComponent<RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(second.width, 175);
    // The second column starts after the left padding, one column and one gap: 20 + 175 + 10 = 205
    // from the list's left edge.
    EXPECT_FLOAT_EQ(second.xMin(), list.xMin() + 20 + 175 + 10);
    EXPECT_FLOAT_EQ(second.yMax(), list.yMax() - 20);
    EXPECT_NE(dropdown->list()->transform()->GetChild(1)->Find("Item Image"), nullptr);
    dropdown->Hide();
}

// The slider is 1000 wide around x 540, so its left edge is at x 40 and each whole value takes 100
// pixels. A press 330 in gives 3.3, rounded to 3, and a move to 780 gives 7.8, rounded to 8.
TEST_F(UiControlsTest, SliderFollowsThePointerAndMovesItsFill) {
    auto* rt = UiScene::Rect("Volume", ui.root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 60}, {0, 0});
    rt->gameObject()->AddComponent<Image>();
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    // The fill starts with no size, so the width checked below can come from the slider alone: 8
    // of 10 is 800 of 1000.
    auto* fill = UiScene::Rect("Fill", rt, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    slider->SetFillRect(fill);
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->onValueChanged().AddListener([&](float v) { values.push_back(v); });
    ui.Press({40 + 330, 960});
    EXPECT_FLOAT_EQ(slider->value(), 3);
    ui.Move({40 + 780, 960});
    ui.Release({40 + 780, 960});
    EXPECT_FLOAT_EQ(slider->value(), 8);
    EXPECT_NEAR(fill->WorldRect().width, 800, 0.01f);
    // The release happens where the last move ended, so it changes no value and adds no third
    // event.
    EXPECT_EQ(values, (std::vector<float>{3, 8}));
    // Values set from code are held to the range too: 42 becomes the maximum of 10.
    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->value(), 10);
}

TEST(SpriteLoaderTest, ReadsThePictureSizeAndFallsBackToAPlaceholder) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // files.
    fs::path dir = fs::temp_directory_path() / ("shelfwise-sprites-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Image");
    {
        // A PNG signature and IHDR chunk for a 64 x 32 picture (the rest of the file is not needed).
        const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                      'I',  'H', 'D', 'R', 0,    0,    0,    64,   0, 0, 0, 32};
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete on disk before anything is loaded.
        std::ofstream(dir / "Image" / "good.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(head), sizeof head);
        std::ofstream(dir / "Image" / "broken.png", std::ios::binary) << "not a picture";
    }
    // The data root is shared by the whole process, so the old one is kept and put back at the
    // end.
    fs::path previous = Resources::DataRoot();
    Resources::SetDataRoot(dir);
    // Has to exist before the first load, since a later load of the same path gives back the
    // stored sprite.
    LogCapture capture;
    struct Case {
        const char* path;
        bool placeholder;
        Vector2 size;
    } cases[] = {{"Image/good", false, {64, 32}},
                 {"Image/broken", true, {SpriteLoader::kPlaceholderSize, SpriteLoader::kPlaceholderSize}},
                 {"Image/missing", true, {SpriteLoader::kPlaceholderSize, SpriteLoader::kPlaceholderSize}}};
    for (const auto& c : cases) {
        const Sprite* s = SpriteLoader::Load(c.path);
        ASSERT_NE(s, nullptr) << c.path;
        EXPECT_EQ(s->isPlaceholder(), c.placeholder) << c.path;
        EXPECT_EQ(s->pixelSize(), c.size) << c.path;
        // The same pointer comes back on a second load, for placeholders as well as for real
        // pictures.
        EXPECT_EQ(SpriteLoader::Load(c.path), s) << "loaded once";
    }
    EXPECT_TRUE(capture.Contains("Image/broken"));
    EXPECT_EQ(SpriteLoader::Load(""), nullptr);
    // A path that climbs out of the data root, or an absolute one, gives null. A missing picture
    // inside the root gives a placeholder instead.
    EXPECT_EQ(SpriteLoader::Load("../outside"), nullptr);
    EXPECT_EQ(SpriteLoader::Load("/etc/passwd"), nullptr);
    Resources::SetDataRoot(previous);
    fs::remove_all(dir);
}

// Open lasts 0.5 s: it still runs at 0.4 s and has passed to Idle at 0.6 s. The trigger then
// starts Close, whose 0.25 s are over after another 0.3 s.
TEST(AnimatorTest, StatesEndAfterTheirDurationAndMoveOn) {
    UiScene ui;
    auto* animator = GameObject::Create("Popup")->AddComponent<Animator>();
    animator->AddState("Open", 0.5f, "Idle");
    // A duration of 0 makes a state that does not end by itself. Idle stays until the trigger, and
    // leaving it that way reports no end.
    animator->AddState("Idle", 0);
    // With no state to follow it, Close reports its end and stays the current state, as the last
    // checks rely on.
    animator->AddState("Close", 0.25f);
    animator->AddTrigger("Chest", "Close");
    std::vector<std::string> ended;
    animator->onStateEnd.Add([&](const std::string& s) { ended.push_back(s); });
    animator->Play("Open");
    ui.app.RunFor(0.4f);
    EXPECT_TRUE(animator->IsInState("Open"));
    ui.app.RunFor(0.2f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("Chest");
    ui.app.RunFor(0.3f);
    EXPECT_EQ(ended, (std::vector<std::string>{"Open", "Close"}));
    LogCapture capture;
    animator->Play("Missing");
    EXPECT_TRUE(animator->IsInState("Close")) << "an unknown state changes nothing";
    EXPECT_TRUE(capture.Contains("Missing"));
}

}  // namespace
