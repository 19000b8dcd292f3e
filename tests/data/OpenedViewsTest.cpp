// Every view that the game's code opens by id has a template: the ids are read from the sources
// (each Open... call whose first argument is a view id of Define::UIName or a "Popup/..." or
// "Menu/..." text), and each must be a registered "UI/<id>" template.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"
#include "engine/resources/Resources.h"
#include "gameplay/core/Define.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(SHELFWISE_SOURCE_DIR);

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The view ids of Define::UIName by constant name.
std::map<std::string, std::string> ViewIdConstants() {
    const std::string define = ReadFile(kSource / "gameplay/core/Define.h");
    const size_t start = define.find("struct UIName {");
    const size_t end = define.find("};", start);
    std::map<std::string, std::string> ids;
    if (start == std::string::npos || end == std::string::npos) return ids;
    const std::string block = define.substr(start, end - start);
    const std::regex constant(R"re(constexpr const char\*\s+([A-Z0-9_]+)\s*=\s*"([^"]+)")re");
    for (auto it = std::sregex_iterator(block.begin(), block.end(), constant); it != std::sregex_iterator();
         ++it)
        ids[(*it)[1]] = (*it)[2];
    return ids;
}

struct OpenCall {
    std::string id;     // the view id, or empty for a constant Define::UIName does not have
    std::string where;  // file:line of the call
    std::string argument;
};

// The Open... calls of one source text with a view id as their first argument.
std::vector<OpenCall> OpenCalls(const std::string& text, const std::string& file,
                                const std::map<std::string, std::string>& constants) {
    static const std::regex call(
        R"re(\b(Open|OpenAsync|OpenView|OpenIfBuilt|OpenViewFromCached)\s*(<[^<>()]*>)?\s*\(\s*(std::string\(\s*)?(Define::UIName::([A-Z0-9_]+)|"((Popup|Menu)/[^"]+)"))re");
    std::vector<OpenCall> calls;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        const auto line = 1 + std::count(text.begin(), text.begin() + m.position(0), '\n');
        OpenCall found{{}, file + ":" + std::to_string(line), m[4]};
        if (m[5].matched) {
            const auto constant = constants.find(m[5]);
            if (constant != constants.end()) found.id = constant->second;
        } else {
            found.id = m[6];
        }
        calls.push_back(found);
    }
    return calls;
}

std::vector<OpenCall> EveryOpenCall() {
    const auto constants = ViewIdConstants();
    std::vector<OpenCall> calls;
    for (const char* folder :
         {"engine", "foundation", "gameplay", "services", "meta", "home", "platform", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            const auto found =
                OpenCalls(ReadFile(entry.path()), fs::relative(entry.path(), kSource).string(), constants);
            calls.insert(calls.end(), found.begin(), found.end());
        }
    }
    return calls;
}

TEST(OpenedViews, TheScanReadsEachFormOfOpenCall) {
    const std::map<std::string, std::string> constants{{"REWARD_POPUP", "Popup/RewardPopup"}};
    struct Case {
        const char* text;
        const char* id;  // nullptr: no call found
    };
    const std::vector<Case> cases{
        {"ui->Open(Define::UIName::REWARD_POPUP);", "Popup/RewardPopup"},
        {"ui->Open<RewardPopup>(Define::UIName::REWARD_POPUP)", "Popup/RewardPopup"},
        {"manager->Open(std::string(Define::UIName::REWARD_POPUP))", "Popup/RewardPopup"},
        {"OpenIfBuilt(Define::UIName::REWARD_POPUP);", "Popup/RewardPopup"},
        {"OpenView( \"Popup/Other\" )", "Popup/Other"},
        {"ui->Open(Define::UIName::NOT_DEFINED)", ""},
        {"ui->Close(Define::UIName::REWARD_POPUP)", nullptr},
        {"Open(\"Configs/ItemConfig\")", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto calls = OpenCalls(c.text, "case", constants);
        if (!c.id) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].id, c.id);
    }
}

TEST(OpenedViews, EveryViewIdOpenedInTheCodeHasATemplate) {
    const auto calls = EveryOpenCall();
    ASSERT_FALSE(calls.empty());
    std::set<std::string> ids;
    for (const OpenCall& call : calls) {
        SCOPED_TRACE(call.where);
        EXPECT_FALSE(call.id.empty()) << call.argument << " is not a view id of Define::UIName";
        if (call.id.empty()) continue;
        ids.insert(call.id);
        // The testers' panel has its template in development builds only.
        if (call.id == Define::UIName::CHEAT_POPUP && !engine::kIsDevelopmentBuild) continue;
        EXPECT_TRUE(engine::Resources::HasPrefab("UI/" + call.id)) << "no template for \"" << call.id << "\"";
    }
    // The seasonal event's lesson opens its popup.
    EXPECT_TRUE(ids.count("Popup/ChristmasPopup"));
}

}  // namespace
