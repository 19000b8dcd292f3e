/*
 * Exercises the import of a sheet from download to typed rows. Tab-separated text becomes a JSON
 * list with one object per line, and ReadConfigRow turns each object into an ImportRow that
 * reaches the caller through a callback. The conversion is checked alone on a table of texts, then
 * the whole path runs with a fake downloader and a scratch folder for the two cache files. The
 * failure checks share one rule: GetConfig returns false and the callback doesn't run.
 */
#include "foundation/molvane/config/GoogleSheetHelper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using molvane::GoogleSheetHelper;
using molvane::WebAnswer;

struct TsvCase {
    const char* name;
    std::string tsv;
    // An empty optional is different from the text "[]": a sheet with a header and no rows is a
    // success with an empty list.
    std::optional<std::string> json;  // nothing: refused
};

// Test names in listings show the case name, not the bytes of the case.
void PrintTo(const TsvCase& c, std::ostream* os) {
    *os << c.name;
}

class SheetImportConversion : public testing::TestWithParam<TsvCase> {};

TEST_P(SheetImportConversion, TurnsTsvIntoRowObjects) {
    const TsvCase& c = GetParam();
    engine::LogCapture log;
    auto json = GoogleSheetHelper::ConvertTSVTextToJsonListObject(c.tsv);
    if (c.json) {
        ASSERT_TRUE(json.has_value());
        EXPECT_EQ(*json, *c.json);
        // A successful conversion must log nothing and a refused one exactly one line, so an extra
        // warning in either path fails the test.
        EXPECT_TRUE(log.Lines().empty());
    } else {
        EXPECT_FALSE(json.has_value());
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

// Empty cells are dropped, which decides how repeated column names behave. With the header id, x,
// id, the line "1, empty, empty" gives id 1 and "empty, empty, 2" gives id 2, since each line
// fills one of the two id cells. The text is refused as soon as a single line fills both, as "3,
// 4" does under id, id, even when earlier lines were fine.
const TsvCase kTsvCases[] = {
    {"OneRow", "id\tname\n1\tApple", R"([{"id":"1","name":"Apple"}])"},
    {"TrailingEmptyCellsAreLeftOut", "id\tname\tprice\n1\tA\t\n2\t\t",
     R"([{"id":"1","name":"A"},{"id":"2"}])"},
    {"AllCellsEmptyGiveAnEmptyObject", "id\tname\n\t", R"([{}])"},
    {"EmptyLineInsideGivesAnEmptyObject", "a\n\n1", R"([{},{"a":"1"}])"},
    {"MixedLineEnds", "a\tb\r\n1\t2\r3\t4\n5\t6",
     R"([{"a":"1","b":"2"},{"a":"3","b":"4"},{"a":"5","b":"6"}])"},
    {"CrLfIsOneLineEnd", "a\r\n1\r\n\r\n2", R"([{"a":"1"},{},{"a":"2"}])"},
    {"ClosingLineEndOpensNoRow", "a\r\n1\r\n", R"([{"a":"1"}])"},
    {"HeaderOnly", "id\tname", "[]"},
    {"HeaderOnlyWithLineEnd", "id\tname\n", "[]"},
    {"EmptyText", "", "[]"},
    {"NoQuotingNoTrimming", "a\tb\n\"x\ty\" \t", R"([{"a":"\"x","b":"y\" "}])"},
    {"CellsBeyondTheHeaderAreLeftOut", "a\n1\t2", R"([{"a":"1"}])"},
    {"NumbersStayTexts", "n\tflag\n12\ttrue", R"([{"n":"12","flag":"true"}])"},
    {"Utf8IsKept", "name\nCaf\xC3\xA9", "[{\"name\":\"Caf\xC3\xA9\"}]"},
    {"DuplicateColumnWithOneValue", "id\tid\n\t7", R"([{"id":"7"}])"},
    {"DuplicateColumnWithTwoValues", "id\tid\n1\t2", std::nullopt},
    {"DuplicateColumnValuesOnSeparateLines", "id\tx\tid\n1\t\t\n\t\t2", R"([{"id":"1"},{"id":"2"}])"},
    {"DuplicateColumnTwiceOnALaterLine", "id\tid\n1\t\n3\t4", std::nullopt},
    {"InvalidUtf8BecomesReplacement", "name\nA\xFF", "[{\"name\":\"A\xEF\xBF\xBD\"}]"},
    {"NamesAreEscaped", "a\"b\n1", R"([{"a\"b":"1"}])"},
};

// The case names become parts of test names, so they must be unique and made of letters and
// digits, without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(All, SheetImportConversion, testing::ValuesIn(kTsvCases),
                         [](const testing::TestParamInfo<TsvCase>& info) { return info.param.name; });

// The defaults differ from the values in the sheets, so a field that was never filled can be told
// from one that was read.
struct ImportRow {
    int id = -1;
    std::string name = "none";
    bool active = false;
};

// In the JSON each cell is a text, such as "1" or "true"; the reader converts it to the type of
// the field passed in. A member missing from the row leaves the field as it was.
void ReadConfigRow(molvane::ConfigRowReader& reader, ImportRow& row) {
    reader.Field("id", row.id);
    reader.Field("name", row.name);
    reader.Field("active", row.active);
}

// A scratch folder of its own for each test.
TEST(SheetImport, AWideSheetKeepsEveryColumnInOrder) {
    // Each cell's column is found by its place, so a sheet of 40,000 columns costs one pass.
    constexpr int kColumns = 40000;
    std::string header, line;
    for (int c = 0; c < kColumns; ++c) {
        // The tab goes before each cell but the first, so neither line starts or ends with an
        // empty cell.
        header += (c ? "\t" : "") + ("c" + std::to_string(c));
        line += (c ? "\t" : "") + std::to_string(c);
    }
    auto json = GoogleSheetHelper::ConvertTSVTextToJsonListObject(header + "\n" + line);
    ASSERT_TRUE(json.has_value());
    // nlohmann::json sorts members by name, so the parsed form serves for counting only. The
    // column order is checked on the raw text below, at its first 20 and last 18 characters.
    const auto rows = nlohmann::json::parse(*json);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].size(), static_cast<size_t>(kColumns));
    EXPECT_EQ(json->substr(0, 20), R"([{"c0":"0","c1":"1",)");
    EXPECT_EQ(json->substr(json->size() - 18), R"("c39999":"39999"}])");
}

// Gives each test an empty folder and a downloader that needs no network. PathOf names files
// inside the folder, and Read fetches them back for comparison.
class SheetImportFiles : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run at the same time out of
        // each other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("shelfwise-sheetimport-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        // The name of a parameterized test contains a slash, as in
        // ReportFailureAndWriteNothing/NotFound, so more than one folder level may have to be
        // made.
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    static std::string Read(const std::string& path) {
        // Binary mode keeps line ends as they were written, so the comparison covers the exact
        // bytes.
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // A download stand-in that answers every address with one answer and keeps the addresses asked.
    molvane::WebFetcher Answering(WebAnswer answer) {
        // The answer is copied into the function, but this is held as a pointer, so the downloader
        // must not be used after the fixture is gone.
        return [this, answer](const std::string& url) {
            urls_.push_back(url);
            return answer;
        };
    }

    std::filesystem::path dir_;
    std::vector<std::string> urls_;
};

TEST_F(SheetImportFiles, GetConfigDownloadsWritesBothCachesAndHandsOverTheRows) {
    const std::string tsv = "id\tname\tactive\n1\tApple\ttrue\n2\t\t\n";
    std::vector<ImportRow> rows;
    bool called = false;
    const bool ok = GoogleSheetHelper::GetConfig<ImportRow>(
        "abc123", "7",
        [&](std::vector<ImportRow> got) {
            called = true;
            rows = std::move(got);
        },
        PathOf("sheet.tsv"), PathOf("sheet.json"), Answering({200, tsv, ""}));
    ASSERT_TRUE(ok);
    // Checked right after the call returns, so the callback has to run inside GetConfig and not at
    // some later time.
    ASSERT_TRUE(called);
    ASSERT_EQ(urls_.size(), 1u);
    EXPECT_EQ(urls_[0], "https://docs.google.com/spreadsheets/d/abc123/export?gid=7&format=tsv");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[0].name, "Apple");
    EXPECT_TRUE(rows[0].active);
    EXPECT_EQ(rows[1].id, 2);
    EXPECT_EQ(rows[1].name, "none") << "an empty cell keeps the field's default";
    EXPECT_EQ(Read(PathOf("sheet.tsv")), tsv);
    // The JSON cache holds the cells as texts and omits the empty ones; numbers, booleans and
    // defaults appear only in the typed rows.
    EXPECT_EQ(Read(PathOf("sheet.json")), R"([{"id":"1","name":"Apple","active":"true"},{"id":"2"}])");
}

TEST_F(SheetImportFiles, EmptyCachePathsWriteNothingAndTheRowsStillArrive) {
    size_t count = 0;
    ASSERT_TRUE(GoogleSheetHelper::GetConfig<ImportRow>(
        "s", "0", [&](std::vector<ImportRow> got) { count = got.size(); }, "", "",
        Answering({200, "id\n5\n6", ""})));
    EXPECT_EQ(count, 2u);
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

struct FailedDownloadCase {
    const char* name;
    WebAnswer answer;
    const char* expectedFragment;
};

// Test names in listings show the case name, not the bytes of the case.
void PrintTo(const FailedDownloadCase& c, std::ostream* os) {
    *os << c.name;
}

// The parameter interface is added on its own because SheetImportFiles already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class SheetImportFailedDownloads : public SheetImportFiles,
                                   public testing::WithParamInterface<FailedDownloadCase> {};

// A failed download is never taken for the sheet: no rows, no cache written.
TEST_P(SheetImportFailedDownloads, ReportFailureAndWriteNothing) {
    const FailedDownloadCase& c = GetParam();
    engine::LogCapture log;
    bool called = false;
    EXPECT_FALSE(GoogleSheetHelper::GetConfig<ImportRow>(
        "s", "0", [&](std::vector<ImportRow>) { called = true; }, PathOf("a.tsv"), PathOf("a.json"),
        Answering(c.answer)));
    EXPECT_FALSE(called);
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
    EXPECT_TRUE(log.Contains(c.expectedFragment)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
}

// The body of ServerError is a well-formed sheet, so the status alone has to cause the refusal.
// NoAnswer has status 0, and there the log must carry the downloader's own error text.
const FailedDownloadCase kFailedDownloads[] = {
    {"NotFound", {404, "<html>Not Found</html>", ""}, "failed with status 404"},
    {"ServerError", {500, "id\n1", ""}, "failed with status 500"},
    {"Redirect", {302, "", ""}, "failed with status 302"},
    {"NoAnswer", {0, "", "connection refused"}, "connection refused"},
};

INSTANTIATE_TEST_SUITE_P(All, SheetImportFailedDownloads, testing::ValuesIn(kFailedDownloads),
                         [](const testing::TestParamInfo<FailedDownloadCase>& info) {
                             return info.param.name;
                         });

TEST_F(SheetImportFiles, BadCellStopsTheWholeImport) {
    engine::LogCapture log;
    bool called = false;
    // The first row is good and is still not handed over: rows arrive together or not at all. The
    // reported row number counts data lines from 1, so the x below the header and the 1 is row 2.
    EXPECT_FALSE(GoogleSheetHelper::GetConfig<ImportRow>(
        "s", "0", [&](std::vector<ImportRow>) { called = true; }, "", "",
        Answering({200, "id\n1\nx\n3", ""})));
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("row 2, field \"id\""));
}

TEST_F(SheetImportFiles, WithoutCallbackTheCachesAreStillWritten) {
    EXPECT_TRUE(GoogleSheetHelper::GetConfig<ImportRow>("s", "0", nullptr, PathOf("a.tsv"), PathOf("a.json"),
                                                        Answering({200, "id\n1", ""})));
    EXPECT_EQ(Read(PathOf("a.json")), R"([{"id":"1"}])");
}

TEST_F(SheetImportFiles, WriteReplacesEarlierContent) {
    const std::string path = PathOf("out.json");
    // The first text is longer than the second, so a write that didn't truncate the file would
    // leave a visible tail.
    ASSERT_TRUE(GoogleSheetHelper::TryWriteTextToFile(path, "a much longer earlier content"));
    ASSERT_TRUE(GoogleSheetHelper::TryWriteTextToFile(path, "[]"));
    EXPECT_EQ(Read(path), "[]");
}

TEST_F(SheetImportFiles, WriteIntoMissingFolderFailsAndTheImportStops) {
    engine::LogCapture log;
    const std::string missing = PathOf("no-such-folder/out.json");
    EXPECT_FALSE(GoogleSheetHelper::TryWriteTextToFile(missing, "[]"));
    EXPECT_TRUE(log.Contains("Cannot write"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "no-such-folder"));
    bool called = false;
    // The path that can't be written is the first of the two cache paths. Its failure ends the
    // import before the callback, although the download itself succeeded.
    EXPECT_FALSE(GoogleSheetHelper::GetConfig<ImportRow>(
        "s", "0", [&](std::vector<ImportRow>) { called = true; }, missing, "",
        Answering({200, "id\n1", ""})));
    EXPECT_FALSE(called);
}

TEST(SheetImport, NoDownloaderIsAFailure) {
    engine::LogCapture log;
    EXPECT_FALSE(GoogleSheetHelper::LoadTextFromWeb("https://example.invalid/x", nullptr, nullptr));
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
