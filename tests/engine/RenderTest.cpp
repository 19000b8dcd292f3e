/*
 * Draws through the software renderer and compares pixels, from whole headless runs down to single
 * pieces. HeadlessRunTest passes command-line arguments and a script to GameMain::Run and looks at
 * the exit code, the printed text and a saved PNG. DrawFeatureTest renders DrawLists on a
 * SoftwareCanvas and checks placement, seams, partial redrawing, blending and what is kept between
 * frames. Both stand on TempData, which points the shared data root at a fresh folder and puts it
 * back afterwards. The remaining tests check damage rectangles, the letterbox and text layout with
 * plain numbers.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstring>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/backend/FrameDamage.h"
#include "engine/backend/GameMain.h"
#include "engine/backend/Letterbox.h"
#include "engine/backend/SdlImages.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/backend/SoftwareCanvas.h"
#include "engine/backend/TextLayout.h"
#include "engine/render/DrawList.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

// The channels are ints so that a difference between two of them can go below zero.
struct Rgb {
    int r, g, b;
};

// Reads a pixel (top-left origin) of a surface of any format.
// Reads one pixel in the surface's own format (no copy of the whole picture per pixel).
Rgb PixelAt(SDL_Surface* surface, int x, int y) {
    SDL_LockSurface(surface);
    const int bpp = surface->format->BytesPerPixel;
    // Rows are stepped by pitch, the length of a row in bytes, which may be more than width times
    // bytes per pixel.
    const uint8_t* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * bpp;
    Uint32 pixel = 0;
    // Copying the bytes into a zeroed 32-bit value works for pixels of fewer than four bytes and
    // avoids an unaligned read.
    std::memcpy(&pixel, p, static_cast<size_t>(bpp));
    SDL_UnlockSurface(surface);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return {r, g, b};
}

::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 6) {
    // Each channel is compared by itself. The default tolerance of 6 leaves room for rounding in
    // scaling and blending, and the returned result carries both colours into the failure message.
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << actual.r << "," << actual.g << "," << actual.b << ") is not (" << expected.r << ","
           << expected.g << "," << expected.b << ")";
}

// A plain filled rectangle. The other fields keep their defaults, and tests turn the result into a
// sprite, a partial fill or a clipped box by setting more of them.
DrawCommand Box(Rect r, Color c) {
    DrawCommand d;
    d.rect = r;
    d.color = c;
    return d;
}

DrawCommand Label(Rect r, std::string text, float size, Color c) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Text;
    d.rect = r;
    d.runs.push_back(TextRun{std::move(text), c, size});
    return d;
}

// The first field is the name that heads error lines ("testgame: ...") and the usage text, which
// the tests compare literally.
const Product kProduct{"testgame", "Test game"};

// Emits the same commands each time it is asked. The registry is given its address, so it has to
// be removed there before it is destroyed.
struct ListSource : DrawSource {
    std::vector<DrawCommand> commands;
    int SortOrder() const override { return 0; }
    void Emit(DrawList& out) const override {
        for (const auto& c : commands) out.Add(c);
    }
};

// Gives each test a data folder of its own. The process id and the test's name are part of the
// path, so test processes running side by side do not share one.
class TempData : public testing::Test {
protected:
    void SetUp() override {
        // Kept before the root is changed, so that TearDown can put it back for tests that use the
        // real data.
        previous = Resources::DataRoot();
        dir = std::filesystem::path(testing::TempDir()) /
              ("render-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        // The shipped font, with test pictures next to it.
        std::filesystem::create_directories(dir / "data" / "Fonts");
        std::filesystem::copy_file(std::filesystem::path(SHELFWISE_SOURCE_DIR) / "data/Fonts/DejaVuSans.ttf",
                                   dir / "data" / "Fonts" / "DejaVuSans.ttf");
        Resources::SetDataRoot(dir / "data");
        // The picture cache is shared by the whole process. Without clearing it, a picture read by
        // an earlier test could be used here under the same name: "Test/frame", for one, is
        // written with different colours by different tests.
        SdlImages::Shared().Clear();
        Screen::SetSize(1080, 1920);
    }
    void TearDown() override {
        SdlImages::Shared().Clear();
        Resources::SetDataRoot(previous);
        std::filesystem::remove_all(dir);
    }
    // A picture with a frame of `border` pixels in one colour and another inside.
    void WritePicture(const std::string& path, int size, int border, SDL_Color frame, SDL_Color inside) {
        // The whole square is filled first and the inner one painted over it: size 30 with border
        // 10 leaves a 10 x 10 middle, and border 0 leaves no frame at all. SDL_FillRect stores the
        // colour without blending, so a clear or half-clear colour reaches the file as given.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, frame.r, frame.g, frame.b, frame.a));
        SDL_Rect in{border, border, size - 2 * border, size - 2 * border};
        SDL_FillRect(s, &in, SDL_MapRGBA(s->format, inside.r, inside.g, inside.b, inside.a));
        // The path has no extension, just as a DrawCommand names its sprite; ".png" is added for
        // the file.
        std::filesystem::create_directories((dir / "data" / path).parent_path());
        ASSERT_EQ(IMG_SavePNG(s, (dir / "data" / (path + ".png")).string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    std::filesystem::path previous, dir;
};

// ---- The whole game run headless: command line, script, screenshot ----

class HeadlessRunTest : public TempData {
protected:
    // Writes the script, runs the whole game with it and returns the exit code, leaving the
    // printed text in out and err. Extra options follow the standard ones. The source is
    // registered by the callback that GameMain calls while starting, and taken out again after the
    // run because the registry holds a pointer to this fixture's member.
    int RunGame(const std::string& script, std::vector<std::string> extra = {}) {
        std::ofstream(dir / "play.txt") << script;
        std::vector<std::string> args{"--headless", "--data-dir", (dir / "player").string(), "--script",
                                      (dir / "play.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        // Emptied for each run, since several tests call this more than once and search the text
        // of the latest run.
        out.str("");
        err.str("");
        int code = GameMain::Run(
            kProduct, args, [this](GameStart&) { DrawRegistry::Add(&source); }, out, err);
        DrawRegistry::Remove(&source);
        return code;
    }
    ListSource source;
    std::ostringstream out, err;
};

// Screen y counts up from the bottom and PNG rows count down from the top, so a box at y with
// height h starts at row 1920 - y - h and ends above row 1920 - y. The red box at y 1620 with
// height 100 thus starts at row 1920 - 1620 - 100 = 200.
TEST_F(HeadlessRunTest, ScreenshotShowsRectanglesWhereTheyWereDrawn) {
    // Screen pixels, origin bottom left.
    source.commands = {
        Box({100, 1620, 200, 100}, Color(1, 0, 0)),       // PNG rows 200..299
        Box({700, 100, 300, 200}, Color(0, 1, 0)),        // PNG rows 1620..1819
        Box({0, 0, 1080, 40}, Color(0, 0, 1)),            // the bottom strip
        Box({150, 1600, 100, 40}, Color(1, 1, 1, 0.5f)),  // half white over red and black
        Label({300, 900, 480, 120}, "Shelfwise", 72, Color(1, 1, 0)),
    };
    std::string shot = (dir / "shots" / "frame.png").string();
    ASSERT_EQ(RunGame("0.5 screenshot " + shot + "\n"), 0) << err.str();

    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 1080);
    EXPECT_EQ(png->h, 1920);
    // The probes sit close to the edges, some just inside and some just outside, so a box shifted
    // by a few pixels or drawn upside down fails.
    EXPECT_TRUE(Near(PixelAt(png, 101, 201), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(png, 298, 298), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(png, 99, 250), {0, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(png, 301, 250), {0, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(png, 200, 199), {0, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(png, 850, 1700), {0, 255, 0}));
    EXPECT_TRUE(Near(PixelAt(png, 850, 1821), {0, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(png, 540, 1900), {0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(png, 540, 1879), {0, 0, 0}));
    // Half white: over red (rows 280..299 of the white box) and over black (rows 300..319).
    EXPECT_TRUE(Near(PixelAt(png, 200, 290), {255, 128, 128}));
    // Half white adds 255 x 0.5, about 128, to half of what lies beneath. Over red that keeps 255
    // and lifts green and blue to 128; over black it gives 128 in all three.
    EXPECT_TRUE(Near(PixelAt(png, 200, 310), {128, 128, 128}));

    // The text's pixels are yellow and stay inside its rectangle (PNG rows 900..1019).
    int yellow = 0, strays = 0;
    // Samples each second pixel in an area reaching 40 pixels past the label on all sides. Nothing
    // else is drawn there, so red and green above 128 can only come from the text.
    for (int y = 860; y < 1060; y += 2) {
        for (int x = 260; x < 820; x += 2) {
            Rgb p = PixelAt(png, x, y);
            bool lit = p.r > 128 && p.g > 128;
            bool inside = x >= 300 && x < 780 && y >= 900 && y < 1020;
            if (lit && inside) ++yellow;
            if (lit && !inside) ++strays;
        }
    }
    EXPECT_GT(yellow, 200);
    EXPECT_EQ(strays, 0);
    SDL_FreeSurface(png);
}

TEST_F(HeadlessRunTest, RunEndsWithTheScript) {
    int frames = 0;
    // Emit is called once for each drawn frame, so this source counts frames without drawing
    // anything.
    struct Counter : DrawSource {
        int* frames;
        int SortOrder() const override { return 1; }
        void Emit(DrawList&) const override { ++*frames; }
    } counter;
    counter.frames = &frames;
    DrawRegistry::Add(&counter);
    EXPECT_EQ(RunGame("0 tap 10 10\n0.25 back\n"), 0);
    DrawRegistry::Remove(&counter);
    // The script has no quit; the run ends once its events are done. 0.25 s falls on frame index
    // 15, the sixteenth frame, and one more frame releases the key: 17.
    EXPECT_EQ(frames, 17) << "the frame at 0.25 s and the one that lets the key go";
}

TEST_F(HeadlessRunTest, FramesLimitTheRun) {
    int frames = 0;
    struct Counter : DrawSource {
        int* frames;
        int SortOrder() const override { return 1; }
        void Emit(DrawList&) const override { ++*frames; }
    } counter;
    counter.frames = &frames;
    DrawRegistry::Add(&counter);
    EXPECT_EQ(RunGame("100 quit\n", {"--frames", "5"}), 0);
    EXPECT_EQ(RunGame("0.5 quit\n", {"--seconds", "10"}), 0);
    DrawRegistry::Remove(&counter);
    // The counter runs on across both runs. The first stops at its limit of 5 frames, long before
    // the quit at 100 s; the second quits at 0.5 s, frame index 30, which makes 31 frames and
    // comes well before its limit of 10 seconds.
    EXPECT_EQ(frames, 5 + 31);
}

// Refused options and scripts give exit code 2. The tests below expect 1 for a missing data folder
// and for a screenshot that could not be written.
TEST_F(HeadlessRunTest, BadInputExitsWithCodeTwo) {
    EXPECT_EQ(RunGame("0 tap 10 10\n1 wiggle\n"), 2);
    EXPECT_NE(err.str().find("play.txt:2: unknown event 'wiggle'"), std::string::npos) << err.str();
    EXPECT_EQ(RunGame("0 quit\n", {"--speed", "2"}), 2);
    EXPECT_NE(err.str().find("unknown option '--speed'"), std::string::npos) << err.str();
    EXPECT_EQ(RunGame("0 quit\n", {"--seed", "x"}), 2);
    // Scripts that would run for ever are refused before the run starts.
    EXPECT_EQ(RunGame("0 tap 540 960\n1e300 quit\n"), 2);
    EXPECT_NE(err.str().find("play.txt:2: the time '1e300' is more than a day"), std::string::npos)
        << err.str();
    EXPECT_EQ(RunGame("0 drag 10 10 20 20 1e300\n"), 2);
    EXPECT_NE(err.str().find("play.txt:1: the drag time"), std::string::npos) << err.str();
    // A script saved with a byte-order mark plays.
    EXPECT_EQ(RunGame("\xEF\xBB\xBF"
                      "0 quit\n"),
              0)
        << err.str();
    std::vector<std::string> missing{"--headless", "--data-dir", (dir / "p").string(), "--script",
                                     (dir / "none.txt").string()};
    err.str("");
    EXPECT_EQ(GameMain::Run(kProduct, missing, nullptr, out, err), 2);
    EXPECT_EQ(err.str(), "testgame: " + (dir / "none.txt").string() + ": no such script file\n")
        << "the file alone, with no line number";
}

// A game whose authored data folder is missing (a wrong SHELFWISE_DATA, say) says so in one line and
// does not start, instead of running with every table, text and picture missing.
TEST_F(HeadlessRunTest, AGameWithoutItsDataFolderDoesNotStart) {
    std::ofstream(dir / "a-file") << "x";
    struct Case {
        const char* name;
        std::filesystem::path data;
        std::string reason;
    };
    const Case cases[] = {
        {"no such folder", dir / "missing" / "data", "no such folder"},
        {"a file", dir / "a-file", "it is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Product product = kProduct;
        product.data = c.data;
        // Shows whether the start callback ran. It must not, since the data folder is checked
        // before the game is put together.
        bool composed = false;
        std::ostringstream quiet, said;
        const std::vector<std::string> args{"--headless", "--frames", "2", "--data-dir",
                                            (dir / "player").string()};
        EXPECT_EQ(GameMain::Run(
                      product, args, [&composed](GameStart&) { composed = true; }, quiet, said),
                  1);
        EXPECT_FALSE(composed);
        EXPECT_EQ(said.str(), "testgame: no game data in \"" + c.data.string() + "\" (" + c.reason + ")\n");
    }
    // The same options with a folder that exists run to the end and give 0, so the failures above
    // come from the folder alone. The null callback is accepted as well: the two frames run with
    // nothing composed.
    Product present = kProduct;
    present.data = dir / "data";
    std::filesystem::create_directories(present.data);
    std::ostringstream quiet, said;
    EXPECT_EQ(GameMain::Run(present, {"--headless", "--frames", "2", "--data-dir", (dir / "player").string()},
                            nullptr, quiet, said),
              0)
        << said.str();
}

TEST_F(HeadlessRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // A plain file stands where the path needs a folder, so writing fails whatever rights the user
    // has; a read-only folder would not stop root.
    std::ofstream(dir / "file") << "x";
    std::string impossible = (dir / "file" / "under-a-file.png").string();
    EXPECT_EQ(RunGame("0 screenshot " + impossible + "\n"), 1);
    EXPECT_NE(err.str().find("1 screenshot(s) could not be written"), std::string::npos);
}

TEST_F(HeadlessRunTest, HelpPrintsUsage) {
    for (const char* help : {"--help", "-h"}) {
        out.str("");
        EXPECT_EQ(GameMain::Run(kProduct, {help}, nullptr, out, err), 0) << help;
        EXPECT_NE(out.str().find("Usage: testgame"), std::string::npos) << help;
        EXPECT_NE(out.str().find("--headless"), std::string::npos) << help;
    }
}

// ---- Drawing features, on a small software canvas at one pixel per screen pixel ----

struct Probe {
    int x, y;  // picture pixels, top-left origin
    Rgb expected;
};

struct DrawCase {
    std::string name;
    DrawCommand command;
    std::vector<Probe> probes;
};

class DrawFeatureTest : public TempData {};

TEST_F(DrawFeatureTest, EachFeatureLandsOnItsPixels) {
    // "Test/frame" is a red rim, 10 pixels wide, around a green middle. "Test/shape" is a red 50 x
    // 50 square with a clear margin of 25 pixels around it.
    WritePicture("Test/frame", 30, 10, {255, 0, 0, 255}, {0, 255, 0, 255});
    WritePicture("Test/white", 8, 0, {255, 255, 255, 255}, {255, 255, 255, 255});
    WritePicture("Test/shape", 100, 25, {0, 0, 0, 0}, {255, 0, 0, 255});

    auto sprite = [](Rect r, std::string path) {
        DrawCommand d = Box(r, Color::White());
        d.sprite = std::move(path);
        return d;
    };
    // Stretched to 300 x 90, the 10-pixel rim becomes 100 wide and 30 high, so column 50 is still
    // red. Sliced with borders of 10, the rim keeps its size and column 50 is already green.
    DrawCommand stretched = sprite({0, 0, 300, 90}, "Test/frame");
    DrawCommand sliced = stretched;
    sliced.borderLeft = sliced.borderRight = sliced.borderTop = sliced.borderBottom = 10;
    DrawCommand tinted = sprite({0, 0, 100, 100}, "Test/white");
    tinted.color = Color(0, 0, 1);
    // A quarter of 200 is 50 columns: 40 is lit and 60 is dark. With fillOrigin 1 the lit part is
    // columns 150 to 199 instead, hence the probes at 160 and 140.
    DrawCommand fillH = Box({0, 0, 200, 100}, Color(1, 1, 1));
    fillH.fill = FillMethod::Horizontal;
    fillH.fillAmount = 0.25f;
    DrawCommand fillHRight = fillH;
    fillHRight.fillOrigin = 1;
    // Half of 200 rows, counted from the bottom, lights rows 300 to 399 of the canvas: 390 is
    // white and 290 black.
    DrawCommand fillV = Box({0, 0, 100, 200}, Color(1, 1, 1));
    fillV.fill = FillMethod::Vertical;
    fillV.fillAmount = 0.5f;
    DrawCommand radial = Box({0, 0, 200, 200}, Color(1, 1, 1));
    radial.fill = FillMethod::Radial360;
    radial.fillAmount = 0.5f;  // from the bottom, clockwise: the left half
    DrawCommand radialCcw = radial;
    radialCcw.fillClockwise = false;
    DrawCommand turned = Box({90, 0, 20, 200}, Color(1, 1, 1));
    turned.rotation = 90;  // about its centre (100, 100): now 200 wide and 20 high
    DrawCommand clipped = Box({0, 0, 200, 200}, Color(1, 1, 1));
    clipped.clipped = true;
    clipped.clip = {0, 0, 100, 200};
    // A red square in the middle of a clear picture: the outline follows the square, not the picture.
    DrawCommand outlined = sprite({0, 0, 200, 200}, "Test/shape");
    // The picture is drawn at twice its size, so the red square covers columns 50 to 149 and rows
    // 250 to 349. The outline is probed a few pixels outside it (47, 153, 247, 353); at column 40
    // it has already ended, and the picture's own corner at (5, 395) stays black.
    outlined.outline = true;
    DrawCommand missing = Box({0, 0, 200, 100}, Color::White());
    missing.sprite = "Items/no_such_item";
    // A sprite that cannot be found is drawn in a colour worked out from its name, so the expected
    // value is asked for rather than written down. Adding 0.5 before the cast rounds to the
    // nearest whole channel value.
    Color pc = SdlRenderer::PlaceholderColor("Items/no_such_item");
    Rgb placeholder{static_cast<int>(pc.r * 255 + 0.5f), static_cast<int>(pc.g * 255 + 0.5f),
                    static_cast<int>(pc.b * 255 + 0.5f)};

    // The canvas is 400 x 400; a rectangle at y = 0 fills the bottom rows.
    const DrawCase cases[] = {
        {"stretch", stretched, {{50, 355, {255, 0, 0}}, {150, 355, {0, 255, 0}}}},
        {"nine-slice",
         sliced,
         {{5, 355, {255, 0, 0}},
          {50, 355, {0, 255, 0}},
          {150, 315, {255, 0, 0}},
          {295, 355, {255, 0, 0}},
          {150, 394, {255, 0, 0}},
          // The pieces meet with no seam.
          {150, 319, {255, 0, 0}},
          {150, 320, {0, 255, 0}},
          {9, 355, {255, 0, 0}},
          {10, 355, {0, 255, 0}},
          {150, 389, {0, 255, 0}},
          {150, 390, {255, 0, 0}}}},
        {"tint", tinted, {{50, 350, {0, 0, 255}}}},
        {"fill left", fillH, {{40, 350, {255, 255, 255}}, {60, 350, {0, 0, 0}}}},
        {"fill right", fillHRight, {{160, 350, {255, 255, 255}}, {140, 350, {0, 0, 0}}}},
        {"fill bottom", fillV, {{50, 390, {255, 255, 255}}, {50, 290, {0, 0, 0}}}},
        {"radial clockwise", radial, {{50, 300, {255, 255, 255}}, {150, 300, {0, 0, 0}}}},
        {"radial counter-clockwise", radialCcw, {{50, 300, {0, 0, 0}}, {150, 300, {255, 255, 255}}}},
        {"rotation",
         turned,
         {{10, 300, {255, 255, 255}}, {190, 300, {255, 255, 255}}, {100, 220, {0, 0, 0}}}},
        {"clip", clipped, {{50, 300, {255, 255, 255}}, {150, 300, {0, 0, 0}}}},
        {"outline",
         outlined,
         {{100, 300, {255, 0, 0}},
          {47, 300, {255, 235, 77}},
          {153, 300, {255, 235, 77}},
          {100, 247, {255, 235, 77}},
          {100, 353, {255, 235, 77}},
          {40, 300, {0, 0, 0}},
          {5, 395, {0, 0, 0}}}},
        {"placeholder", missing, {{20, 385, placeholder}, {180, 315, placeholder}, {1, 399, {0, 0, 0}}}},
    };
    for (const DrawCase& c : cases) {
        // A new canvas for each case, so nothing of the case before shows through where the probes
        // expect black.
        SoftwareCanvas canvas(400, 400);
        ASSERT_TRUE(canvas.ok());
        DrawList list;
        list.Add(c.command);
        canvas.Render(list, {400, 400});
        for (const Probe& p : c.probes)
            EXPECT_TRUE(Near(PixelAt(canvas.surface(), p.x, p.y), p.expected))
                << c.name << " at " << p.x << "," << p.y;
    }
}

TEST_F(DrawFeatureTest, CanvasIsFittedIntoAnOutputOfAnotherShape) {
    // A 1080 x 1920 canvas in a 540 x 960 picture is drawn at half size.
    DrawList list;
    // At half size this box covers columns 50 to 149 and rows 100 to 149. In the square picture
    // the canvas is 540 wide, which leaves (960 - 540) / 2 = 210 on its left, hence the probe at
    // 210 + 75.
    list.Add(Box({100, 1620, 200, 100}, Color(1, 0, 0)));
    SoftwareCanvas half(540, 960);
    half.Render(list, {1080, 1920});
    EXPECT_TRUE(Near(PixelAt(half.surface(), 75, 125), {255, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(half.surface(), 160, 125), {0, 0, 0}));
    // In a square picture the canvas is centred with bars on both sides.
    SoftwareCanvas square(960, 960);
    square.Render(list, {1080, 1920});
    EXPECT_TRUE(Near(PixelAt(square.surface(), 210 + 75, 125), {255, 0, 0}));
}

// Sprites that touch stay touching in a window of any size: the letterbox scale (0.3125 at 800 x 600,
// with the canvas 231.25 pixels in) puts many canvas edges on half pixels, where two ways of
// rounding the same edge part by one pixel.
TEST_F(DrawFeatureTest, NoSeamOpensBetweenPiecesOrSpritesThatTouch) {
    // One colour all over: a nine-sliced panel of it is even, unless its pieces overlap (a brighter
    // line, where a see-through tint is drawn twice) or part (a dark line).
    WritePicture("Test/panel", 30, 10, {255, 255, 255, 255}, {255, 255, 255, 255});
    struct Size {
        int width, height;
    };
    // The first three are limited by their height and have bars at the sides, 540 x 960 has the
    // canvas's own shape and no bars, and 333 x 777 is limited by its width, with bars above and
    // below.
    const Size sizes[] = {{800, 600}, {1000, 700}, {1366, 768}, {540, 960}, {333, 777}};
    // Shelf-sized panels where the board puts them.
    const Rect shelves[] = {{381.600006f, 580.800049f, 316.800018f, 163.199951f},
                            {381.600006f, 840.0f, 316.800018f, 163.200012f},
                            {45.600006f, 969.599976f, 316.799988f, 163.200073f},
                            {717.599976f, 1358.399902f, 316.800049f, 163.200195f},
                            {20.0f, 20.0f, 300.0f, 180.0f}};
    // Over black a quarter of white gives about 64. A pixel drawn twice would come out near 112
    // and a gap would stay 0, so both kinds of seam stand far outside the tolerance.
    const Color seeThrough(1, 1, 1, 0.25f);
    for (const Size& size : sizes) {
        const Letterbox box({1080, 1920}, {static_cast<float>(size.width), static_cast<float>(size.height)});
        for (const Rect& shelf : shelves) {
            DrawCommand panel = Box(shelf, seeThrough);
            panel.sprite = "Test/panel";
            panel.borderLeft = panel.borderRight = panel.borderTop = panel.borderBottom = 10;
            DrawList list;
            list.Add(panel);
            SoftwareCanvas canvas(size.width, size.height);
            canvas.Render(list, {1080, 1920});
            // The panel's bounds in output pixels. The vertical pair is taken the other way round,
            // because yMax is the upper edge and output rows count down.
            const int x0 = box.PixelEdgeX(shelf.x), x1 = box.PixelEdgeX(shelf.xMax());
            const int y0 = box.PixelEdgeY(shelf.yMax()), y1 = box.PixelEdgeY(shelf.y);
            // The middle pixel is the reference for both scans. It is checked against 64 first;
            // otherwise a canvas with nothing drawn on it would count as perfectly even.
            const Rgb even = PixelAt(canvas.surface(), (x0 + x1) / 2, (y0 + y1) / 2);
            ASSERT_TRUE(Near(even, {64, 64, 64}, 3));
            for (int y = y0; y < y1; ++y)
                ASSERT_TRUE(Near(PixelAt(canvas.surface(), (x0 + x1) / 2, y), even, 2))
                    << size.width << "x" << size.height << ": a seam across the panel at row " << y;
            for (int x = x0; x < x1; ++x)
                ASSERT_TRUE(Near(PixelAt(canvas.surface(), x, (y0 + y1) / 2), even, 2))
                    << size.width << "x" << size.height << ": a seam down the panel at column " << x;
        }
        // Pairs of see-through boxes that meet at an edge, the left one's end a rounding step off
        // the right one's start (as two sprites placed through the camera come out), at edges
        // that fall on half pixels of the output.
        for (float edge : {36.0f, 340.0f, 388.0f, 555.5f, 916.0f}) {
            // nextafter gives the closest float below and above the edge, so the boxes part or
            // overlap by the smallest possible step. Both must still end up on the same output
            // column.
            for (float end : {std::nextafter(edge, 0.0f), std::nextafter(edge, 2000.0f)}) {
                DrawList pair;
                pair.Add(Box(Rect::MinMax(edge - 30, 900, end, 1020), seeThrough));
                pair.Add(Box({edge, 900, 30, 120}, seeThrough));
                SoftwareCanvas canvas(size.width, size.height);
                canvas.Render(pair, {1080, 1920});
                // A row through the middle of both boxes, which reach from 900 to 1020.
                const int y = box.PixelEdgeY(960);
                for (int px = box.PixelEdgeX(edge - 30); px < box.PixelEdgeX(edge + 30); ++px)
                    ASSERT_TRUE(Near(PixelAt(canvas.surface(), px, y), {64, 64, 64}, 3))
                        << size.width << "x" << size.height << ": a seam between boxes meeting at " << edge
                        << ", at column " << px;
            }
        }
    }
}

// What the finger drags over the bars beside the canvas stays in sight there; everything else is cut
// at the canvas's edge.
TEST_F(DrawFeatureTest, OnlyCommandsOverTheBarsShowInThem) {
    // In 960 x 960 the canvas is 540 wide, with bars of 210 on each side.
    DrawCommand dragged = Box({-300, 900, 200, 200}, Color(1, 0, 0));
    // The box spans -300 to -100 and so lies wholly left of the canvas. At scale 0.5 with a bar of
    // 210, canvas x -200 is output column 210 - 100 = 110, well inside the bar.
    dragged.overBars = true;
    DrawCommand plain = Box({-300, 1300, 200, 200}, Color(0, 1, 0));
    DrawCommand masked = dragged;
    masked.rect.y = 500;
    masked.clipped = true;
    // The clip is the canvas itself, so this command differs from the dragged one only in having a
    // mask, which wins over overBars.
    masked.clip = {0, 0, 1080, 1920};
    DrawList list;
    for (const DrawCommand& c : {dragged, plain, masked}) list.Add(c);
    SoftwareCanvas canvas(960, 960);
    canvas.Render(list, {1080, 1920});
    const Letterbox box({1080, 1920}, {960, 960});
    // Reads the bar at the middle column of the three boxes; the heights asked for, 1000, 1400 and
    // 600, are the middles of dragged, plain and masked.
    auto inBar = [&](float canvasY) {
        return PixelAt(canvas.surface(), box.PixelEdgeX(-200), box.PixelEdgeY(canvasY));
    };
    EXPECT_TRUE(Near(inBar(1000), {255, 0, 0})) << "the dragged item shows over the bar";
    EXPECT_TRUE(Near(inBar(1400), {0, 0, 0})) << "a plain sprite is cut at the canvas";
    EXPECT_TRUE(Near(inBar(600), {0, 0, 0})) << "a mask still clips";
}

// A window draws again only where a frame differs from the one before; whatever the change, its
// picture is the one a whole drawing of the frame makes, pixel for pixel.
TEST_F(DrawFeatureTest, DrawingOnlyTheChangesGivesTheWholePicture) {
    WritePicture("Test/frame", 30, 10, {255, 0, 0, 255}, {0, 255, 0, 255});
    WritePicture("Test/shape", 100, 25, {0, 0, 0, 0}, {255, 0, 0, 255});
    DrawCommand panel = Box({60, 1200, 500, 300}, Color(1, 1, 1, 0.8f));
    panel.sprite = "Test/frame";
    panel.borderLeft = panel.borderRight = panel.borderTop = panel.borderBottom = 10;
    DrawCommand item = Box({300, 700, 160, 160}, Color::White());
    item.sprite = "Test/shape";
    DrawCommand hand = Box({500, 600, 120, 160}, Color(0.9f, 0.8f, 0.6f, 0.9f));
    hand.rotation = 20;
    DrawCommand ring = Box({700, 300, 200, 200}, Color(0.2f, 0.6f, 1));
    ring.fill = FillMethod::Radial360;
    ring.fillAmount = 0.3f;
    DrawCommand title = Label({0, 1500, 1080, 200}, "Level 12", 96, Color::White());
    DrawCommand note = Label({100, 400, 300, 200}, "a long line that wraps", 40, Color(1, 1, 0.5f));
    note.rotation = -8;
    DrawCommand missing = Box({700, 900, 200, 120}, Color::White());
    missing.sprite = "Items/no_such_item";
    DrawCommand dragged = Box({-80, 1000, 200, 200}, Color(1, 0, 1, 0.7f));
    dragged.overBars = true;
    DrawCommand masked = Box({200, 200, 400, 400}, Color(0, 1, 0, 0.5f));
    masked.clipped = true;
    masked.clip = {250, 250, 200, 600};
    // The steps below pick commands by position: 1 panel, 2 item, 3 hand, 4 ring, 5 title, 6 note,
    // 7 missing, 8 dragged, 9 masked. A command added or moved here changes what the steps edit.
    const std::vector<DrawCommand> start{Box({0, 0, 1080, 1920}, Color(0.15f, 0.18f, 0.25f)),
                                         panel,
                                         item,
                                         hand,
                                         ring,
                                         title,
                                         note,
                                         missing,
                                         dragged,
                                         masked};

    // Each step edits the frame before it.
    using Edit = std::function<void(std::vector<DrawCommand>&)>;
    // The order of the steps matters. "one goes" removes index 2 and moves the rest down; "one
    // comes" inserts at index 4, which brings title to masked back to 5 to 9, where the later
    // steps expect them.
    const std::pair<const char*, Edit> steps[] = {
        {"nothing", [](auto&) {}},
        {"the hand moves", [](auto& f) { f[3].rect.x += 7, f[3].rect.y -= 5; }},
        {"the hand turns", [](auto& f) { f[3].rotation = 35; }},
        {"an item is outlined", [](auto& f) { f[2].outline = true; }},
        {"the ring fills", [](auto& f) { f[4].fillAmount = 0.8f; }},
        {"a text changes", [](auto& f) { f[5].runs[0].text = "Level 13"; }},
        {"a panel fades", [](auto& f) { f[1].color.a = 0.3f; }},
        {"one goes", [](auto& f) { f.erase(f.begin() + 2); }},
        {"one comes", [&](auto& f) { f.insert(f.begin() + 4, item); }},
        {"two swap", [](auto& f) { std::swap(f[1], f[2]); }},
        {"over the bars", [](auto& f) { f[8].rect.x -= 60; }},
        {"the mask moves", [](auto& f) { f[9].clip.x += 40; }},
        {"a placeholder moves", [](auto& f) { f[7].rect.y += 30; }},
        {"the wrapped note turns", [](auto& f) { f[6].rotation = 12; }},
        {"the last goes", [](auto& f) { f.pop_back(); }},
    };
    // The first size has no bars. The second has bars at the sides, where the dragged command also
    // shows and has to be redrawn.
    for (Vector2 size : {Vector2{540, 960}, Vector2{960, 960}}) {
        const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
        SoftwareCanvas window(w, h);
        std::vector<DrawCommand> commands = start;
        auto listOf = [&] {
            DrawList list;
            for (const DrawCommand& c : commands) list.Add(c);
            return list;
        };
        EXPECT_TRUE(window.RenderChanges(listOf(), {1080, 1920})) << "the first frame is drawn whole";
        for (const auto& [name, edit] : steps) {
            edit(commands);
            const DrawList frame = listOf();
            const bool drawn = window.RenderChanges(frame, {1080, 1920});
            // RenderChanges returns false when the frame equals the one before it, which only the
            // first step leaves so.
            EXPECT_EQ(drawn, std::string(name) != "nothing") << name;
            // Without a limit on the redrawn area, drawing the whole frame each time would pass
            // the pixel comparison below too. Under half of the picture shows that the redraw was
            // partial.
            long long area = 0;
            for (const PixelBox& r : window.lastDamage()) area += r.area();
            if (drawn) {
                EXPECT_LT(area, static_cast<long long>(w) * h / 2) << name << ": drawn again whole";
            }
            // The reference starts from an empty canvas, while window carries its picture on from
            // step to step. Comparing without tolerance catches old pixels left behind and
            // see-through ones blended twice.
            SoftwareCanvas whole(w, h);
            whole.Render(frame, {1080, 1920});
            int differ = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const Rgb a = PixelAt(window.surface(), x, y), b = PixelAt(whole.surface(), x, y);
                    differ += a.r != b.r || a.g != b.g || a.b != b.b;
                }
            EXPECT_EQ(differ, 0) << w << "x" << h << ", " << name << ": pixels unlike the whole drawing";
        }
    }
}

// See-through rectangles are blended into a software picture a row at a time; they come out as SDL's
// own blending makes them, to the bit, over every colour and at every alpha.
TEST_F(DrawFeatureTest, SeeThroughRectanglesBlendAsSdlDoes) {
    SDL_Surface* colours = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    // Red follows x and green follows y, so each pair of the two occurs once; blue is x ^ y, and
    // alpha falls from 255 in one corner to 255 - 510 / 2 = 0 in the opposite one. The pitch is in
    // bytes and is divided by 4 to index 32-bit pixels.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            static_cast<Uint32*>(colours->pixels)[y * colours->pitch / 4 + x] =
                SDL_MapRGBA(colours->format, static_cast<Uint8>(x), static_cast<Uint8>(y),
                            static_cast<Uint8>(x ^ y), static_cast<Uint8>(255 - (x + y) / 2));
    ASSERT_EQ(IMG_SavePNG(colours, (dir / "data" / "colours.png").string().c_str()), 0);
    SDL_FreeSurface(colours);
    DrawList frame;
    DrawCommand back = Box({0, 0, 256, 256}, Color::White());
    back.sprite = "colours";
    frame.Add(back);
    for (int i = 0; i < 16; ++i) {
        // The alpha rises in steps of 17 from 3/255 to 241/255 at i = 14; the last step gives
        // 258/255, just past 1, and the black band's 1 - alpha then falls just below 0. Upright
        // strips and level bands cross, so many pixels are blended several times over and a
        // rounding difference would carry on.
        const float alpha = static_cast<float>(i * 17 + 3) / 255.0f;
        frame.Add(
            Box({static_cast<float>(i * 16), 0, 16, 256}, Color(i / 15.0f, 0.3f, 1 - i / 15.0f, alpha)));
        frame.Add(Box({0, static_cast<float>(i * 16), 256, 9}, Color(0, 0, 0, 1 - alpha)));
    }
    DrawCommand clipped = Box({0, 0, 256, 256}, Color(1, 1, 1, 0.5f));
    clipped.clipped = true;
    clipped.clip = {40, 40, 33, 70};
    frame.Add(clipped);
    // One format stores alpha and the other leaves its fourth byte unused. Pixels are compared as
    // whole 32-bit values, so that byte has to match as well.
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, format);
        SDL_Surface* sdls = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, format);
        SDL_Renderer* oursRenderer = SDL_CreateSoftwareRenderer(ours);
        SDL_Renderer* sdlsRenderer = SDL_CreateSoftwareRenderer(sdls);
        {
            // Given the surface too, the first renderer can blend into the pixels itself; the
            // second has only SDL's renderer to draw with. The inner block ends both before the
            // SDL renderers they use are destroyed.
            SdlRenderer rowByRow(oursRenderer, ours), bySdl(sdlsRenderer);
            const Letterbox box({256, 256}, {256, 256});
            rowByRow.Draw(frame, box);
            bySdl.Draw(frame, box);
            // SDL queues draw calls, so the surfaces are complete only after a flush; the
            // comparison reads their pixels directly.
            SDL_RenderFlush(oursRenderer);
            SDL_RenderFlush(sdlsRenderer);
        }
        int differ = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                differ += static_cast<Uint32*>(ours->pixels)[y * ours->pitch / 4 + x] !=
                          static_cast<Uint32*>(sdls->pixels)[y * sdls->pitch / 4 + x];
        EXPECT_EQ(differ, 0) << SDL_GetPixelFormatName(format);
        // The renderers go before the surfaces, because a software renderer draws into the surface
        // it was made for.
        SDL_DestroyRenderer(oursRenderer);
        SDL_DestroyRenderer(sdlsRenderer);
        SDL_FreeSurface(ours);
        SDL_FreeSurface(sdls);
    }
}

// Baked pictures follow what the screen shows: a picture that changes size every frame (a popup
// scaling in) is not kept, one drawn alike frame after frame is, and pictures not drawn for a while
// go, their textures with them.
TEST_F(DrawFeatureTest, BakedPicturesKeepWhatTheScreenShows) {
    WritePicture("Test/frame", 30, 10, {255, 0, 0, 255}, {0, 255, 0, 128});
    SoftwareCanvas canvas(540, 960);
    auto panel = [](float width) {
        DrawCommand d = Box({100, 100, width, 300}, Color(1, 1, 1, 0.9f));
        d.sprite = "Test/frame";
        d.borderLeft = d.borderRight = d.borderTop = d.borderBottom = 10;
        return d;
    };
    for (int i = 0; i < 60; ++i) {
        DrawList frame;
        // The width grows by 4 each frame, from 300 to 536, so no two frames show the panel at the
        // same size.
        frame.Add(panel(300 + static_cast<float>(i) * 4));
        canvas.Render(frame, {1080, 1920});
    }
    EXPECT_EQ(canvas.kept().bakedPictures, 0u) << "a picture growing every frame is not kept";
    EXPECT_EQ(canvas.kept().bakesMade, 0u);
    DrawList still;
    still.Add(panel(500));
    // The test does not fix the exact limits: 20 equal frames are enough for the picture to be
    // kept, and the 1300 frames without it further down are enough for it to be dropped.
    for (int i = 0; i < 20; ++i) canvas.Render(still, {1080, 1920});
    EXPECT_EQ(canvas.kept().bakedPictures, 1u) << "a still picture is kept";
    EXPECT_EQ(canvas.kept().bakesMade, 1u) << "and baked once";
    EXPECT_EQ(canvas.kept().pictures, 1u);
    DrawList other;
    other.Add(Box({0, 0, 50, 50}, Color(0, 0, 1)));
    for (int i = 0; i < 1300; ++i) canvas.Render(other, {1080, 1920});
    EXPECT_EQ(canvas.kept().bakedPictures, 0u) << "a picture off the screen goes";
    EXPECT_EQ(canvas.kept().pictures, 0u) << "and its texture";
    // Drawn again, it is read again and looks the same.
    SoftwareCanvas fresh(540, 960);
    canvas.Render(still, {1080, 1920});
    fresh.Render(still, {1080, 1920});
    // Compared with tolerance 0 at one point in the panel's middle and one near its lower left
    // corner: at half size the panel covers columns 50 to 299 and rows 760 to 909.
    EXPECT_TRUE(Near(PixelAt(canvas.surface(), 150, 835), PixelAt(fresh.surface(), 150, 835), 0));
    EXPECT_TRUE(Near(PixelAt(canvas.surface(), 55, 900), PixelAt(fresh.surface(), 55, 900), 0));
}

TEST(FrameDamageTest, RectanglesOfWhatChanged) {
    // Commands differ in x alone, so a list of x values describes a whole frame in the table.
    auto at = [](float x) { return Box({x, 0, 10, 10}, Color::White()); };
    auto boxOf = [](const DrawCommand& c) {
        const int x = static_cast<int>(c.rect.x);
        return PixelBox{x, 0, x + 10, 10};
    };
    struct Case {
        const char* name;
        std::vector<float> before, after;
        std::vector<PixelBox> damage;
    };
    // Moving from 100 to 105 damages 100 to 110 and 105 to 115, which overlap and are joined into
    // one box. An insertion or removal damages only its own box, although the commands after it
    // change position in the list. A swap damages both boxes, since the order of drawing is part
    // of the picture.
    const Case cases[] = {
        {"the same", {0, 100, 200}, {0, 100, 200}, {}},
        {"one moved", {0, 100, 200}, {0, 150, 200}, {{100, 0, 110, 10}, {150, 0, 160, 10}}},
        {"one moved onto its old place", {0, 100}, {0, 105}, {{100, 0, 115, 10}}},
        {"one inserted", {0, 200}, {0, 100, 200}, {{100, 0, 110, 10}}},
        {"one removed", {0, 100, 200, 300}, {0, 300}, {{100, 0, 110, 10}, {200, 0, 210, 10}}},
        {"two swapped", {0, 100, 200}, {0, 200, 100}, {{100, 0, 110, 10}, {200, 0, 210, 10}}},
        {"all gone", {0, 100}, {}, {{0, 0, 10, 10}, {100, 0, 110, 10}}},
    };
    for (const Case& c : cases) {
        std::vector<DrawCommand> before, after;
        std::vector<PixelBox> beforeBoxes, afterBoxes;
        // The comma operator runs its left side first, so back() is the command just added.
        for (float x : c.before) before.push_back(at(x)), beforeBoxes.push_back(boxOf(before.back()));
        for (float x : c.after) after.push_back(at(x)), afterBoxes.push_back(boxOf(after.back()));
        FrameDamage damage;
        damage.Between(before, beforeBoxes, after, afterBoxes);
        std::vector<PixelBox> got = damage.rects();
        auto order = [](const PixelBox& a, const PixelBox& b) { return a.x0 < b.x0; };
        // Sorted by left edge, the order in which the table lists its boxes, so the order of
        // rects() does not matter.
        std::sort(got.begin(), got.end(), order);
        EXPECT_EQ(got, c.damage) << c.name;
    }
    // Many scattered changes are joined into a few rectangles that still cover them all.
    FrameDamage many;
    // Thirty 5 x 5 boxes along a diagonal, none of them touching the next. Joining them makes
    // larger rectangles, so the test asks only that each change lies inside one of them: its
    // intersection with that rectangle is the change itself.
    for (int i = 0; i < 30; ++i) many.Add({i * 20, i * 7, i * 20 + 5, i * 7 + 5});
    EXPECT_LE(many.rects().size(), FrameDamage::kMaxRects);
    for (int i = 0; i < 30; ++i) {
        const PixelBox b{i * 20, i * 7, i * 20 + 5, i * 7 + 5};
        EXPECT_TRUE(std::any_of(many.rects().begin(), many.rects().end(),
                                [&](const PixelBox& r) { return r.Intersection(b) == b; }))
            << "change " << i << " is covered";
    }
}

// ---- Pure pieces: the fit and the text layout ----

TEST(LetterboxTest, FitsAndMapsBothWays) {
    struct Case {
        Vector2 output;
        float scale;
        Rect viewport;
    };
    // The scale is the smaller of the two ratios and the canvas is centred in what remains. For
    // 1080 x 960 that is min(1, 0.5) = 0.5, with (1080 - 540) / 2 = 270 at the left; for 540 x
    // 1200 it is min(0.5, 0.625), with (1200 - 960) / 2 = 120 above.
    const Case cases[] = {
        {{1080, 1920}, 1, {0, 0, 1080, 1920}},   {{540, 960}, 0.5f, {0, 0, 540, 960}},
        {{960, 960}, 0.5f, {210, 0, 540, 960}},  {{1080, 960}, 0.5f, {270, 0, 540, 960}},
        {{540, 1200}, 0.5f, {0, 120, 540, 960}},
    };
    for (const Case& c : cases) {
        Letterbox box({1080, 1920}, c.output);
        EXPECT_FLOAT_EQ(box.scale(), c.scale);
        EXPECT_EQ(box.viewport(), c.viewport);
        // The canvas's top-left corner (0, 1920) is the viewport's top-left; a round trip keeps points.
        EXPECT_EQ(box.ToOutput(Vector2{0, 1920}), Vector2(c.viewport.x, c.viewport.y));
        Vector2 p = box.ToCanvas(box.ToOutput(Vector2{300, 700}));
        EXPECT_NEAR(p.x, 300, 1e-3);
        EXPECT_NEAR(p.y, 700, 1e-3);
    }
}

TEST(TextLayoutTest, LinesAndAlignmentTable) {
    // Every character is 10 wide and 20 high.
    auto measure = [](const TextRun&, std::string_view text) {
        size_t n = 0;
        // Counts characters rather than bytes: UTF-8 continuation bytes have 10 as their top bits
        // and are skipped, so "é" is 10 wide although it takes two bytes.
        for (unsigned char ch : text)
            if ((ch & 0xC0) != 0x80) ++n;
        return Vector2{10.0f * static_cast<float>(n), 20};
    };
    struct Case {
        std::string text;
        float width;
        TextAlign align;
        bool wrap;
        int lines;
        float firstX, firstY;  // where the first fragment starts
        float blockWidth;
    };
    // The box is 100 high, so "hello" in the middle starts at ((200 - 50) / 2, (100 - 20) / 2) =
    // (75, 40). "one two" is 70 wide and fits into 80, while all three words need 130 and wrap. An
    // empty line still counts, which makes four lines of "a\nb\n\nc". A word wider than the box
    // stays whole and sticks out: 12 characters give 120 in a width of 50.
    const Case cases[] = {
        {"hello", 200, TextAlign::UpperLeft, true, 1, 0, 0, 50},
        {"hello", 200, TextAlign::MiddleCenter, true, 1, 75, 40, 50},
        {"hello", 200, TextAlign::LowerRight, true, 1, 150, 80, 50},
        {"one two three", 80, TextAlign::UpperLeft, true, 2, 0, 0, 70},
        {"one two three", 80, TextAlign::UpperLeft, false, 1, 0, 0, 130},
        {"a\nb\n\nc", 200, TextAlign::UpperLeft, true, 4, 0, 0, 10},
        {"enormousword x", 50, TextAlign::UpperLeft, true, 2, 0, 0, 120},
        {"héllo wörld", 60, TextAlign::UpperRight, true, 2, 10, 0, 50},
    };
    for (const Case& c : cases) {
        TextBlock b = TextLayout::Layout({TextRun{c.text, Color::White(), 20}}, c.width, 100, c.align, c.wrap,
                                         1, measure);
        EXPECT_EQ(b.lines, c.lines) << c.text;
        ASSERT_FALSE(b.fragments.empty()) << c.text;
        EXPECT_FLOAT_EQ(b.fragments[0].x, c.firstX) << c.text;
        EXPECT_FLOAT_EQ(b.fragments[0].y, c.firstY) << c.text;
        EXPECT_FLOAT_EQ(b.width, c.blockWidth) << c.text;
    }
}

TEST(TextLayoutTest, RunsShareALineAndSpacesDoNotEndOne) {
    // A character is half its run's size wide, so "Coins " with its space takes 6 x 10 = 60, where
    // the second run starts. The line is as high as its largest run, 40, which puts the run of
    // size 20 at y = 20.
    auto measure = [](const TextRun& run, std::string_view text) {
        return Vector2{run.size / 2 * static_cast<float>(text.size()), run.size};
    };
    std::vector<TextRun> runs{TextRun{"Coins ", Color::White(), 20}, TextRun{"250", Color(1, 1, 0), 40}};
    TextBlock b = TextLayout::Layout(runs, 500, 40, TextAlign::UpperLeft, true, 1, measure);
    ASSERT_EQ(b.fragments.size(), 2u);
    EXPECT_EQ(b.fragments[0].text, "Coins ");
    EXPECT_FLOAT_EQ(b.fragments[1].x, 60);
    EXPECT_FLOAT_EQ(b.fragments[0].y, 20) << "the small run sits on the line's bottom";
    EXPECT_FLOAT_EQ(b.fragments[1].y, 0);

    // "aa bb" needs 50 and breaks in a width of 40. "aa" is 20 wide, so aligned right it starts at
    // 20; counting the space would move it to 10.
    TextBlock wrapped = TextLayout::Layout({TextRun{"aa bb", Color::White(), 20}}, 40, 100,
                                           TextAlign::UpperRight, true, 1, measure);
    ASSERT_EQ(wrapped.lines, 2);
    EXPECT_EQ(wrapped.fragments[0].text, "aa");
    EXPECT_FLOAT_EQ(wrapped.fragments[0].x, 20) << "the space at the break takes no room";
}

}  // namespace
