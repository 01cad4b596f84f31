// The folders include only downward, in the order docs/ARCHITECTURE.md writes down.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The order as written: one rank per line, highest first; folders on one line are siblings.
struct FolderOrder {
    std::map<std::string, int> rankOf;  // folder (as under src/, or a top-level folder) -> rank, higher includes lower
};

// Reads only the first folder-order block of the document. On failure it returns nothing and puts
// the reason in `error`; on success `error` is left as it was.
std::optional<FolderOrder> ParseOrder(const std::string& architecture, std::string& error) {
    std::istringstream in(architecture);
    std::string line;
    bool inBlock = false;
    std::vector<std::vector<std::string>> lines;
    while (std::getline(in, line)) {
        if (!inBlock) {
            // The opening fence must be the whole line, so trailing text or spaces keep the block
            // from being found.
            inBlock = line == "```folder-order";
            continue;
        }
        if (line.rfind("```", 0) == 0) break;
        std::istringstream words(line);
        std::vector<std::string> folders;
        for (std::string w; words >> w;) folders.push_back(w);
        // Blank lines are dropped here and so use up no rank.
        if (!folders.empty()) lines.push_back(folders);
    }
    // A block that is there but names no folder ends up here too.
    if (lines.empty()) {
        error = "no ```folder-order block";
        return std::nullopt;
    }
    FolderOrder order;
    for (size_t i = 0; i < lines.size(); ++i) {
        for (const auto& folder : lines[i]) {
            // Ranks count down to 1 on the last line: "app", "ui menu", "core", "core/rules" give
            // app 4, ui and menu 3, core 2 and core/rules 1. emplace leaves an existing entry
            // alone and returns false, which catches a repeated folder on the same line or a later
            // one.
            if (!order.rankOf.emplace(folder, static_cast<int>(lines.size() - i)).second) {
                error = "folder " + folder + " is named twice";
                return std::nullopt;
            }
        }
    }
    return order;
}

// The folder of the order a file belongs to: the longest named folder it lies in.
std::optional<std::string> FolderOf(const FolderOrder& order, const std::string& relativePath) {
    // Folders under src/ are named without that prefix, so src/core/Board.h is looked up as
    // core/Board.h, while paths under server/ and tools/ keep their first part.
    std::string path = relativePath.rfind("src/", 0) == 0 ? relativePath.substr(4) : relativePath;
    std::optional<std::string> best;
    for (const auto& [folder, rank] : order.rankOf) {
        // The added slash keeps a folder "core" from claiming "corelib/A.h". core/rules/Rules.h
        // lies in both core and core/rules, and the longer name wins whatever order the map yields
        // them in.
        if (path.rfind(folder + "/", 0) == 0 && (!best || folder.size() > best->size())) best = folder;
    }
    return best;
}

// One broken rule. `where` is the path alone when the file itself has no place in the order, since
// no single include is then to blame.
struct Finding {
    std::string where;  // file:line
    std::string what;
};

// Every quoted include under src/, server/ and tools/ that points up the order or at a sibling,
// and every file in no folder of the order.
std::vector<Finding> CheckTree(const fs::path& root, const FolderOrder& order) {
    std::vector<Finding> findings;
    // Anchored at the line's start, so an include behind // does not match; includes in angle
    // brackets do not match either.
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (const char* top : {"src", "server", "tools"}) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            // Forward slashes on every platform, as the prefixes in FolderOf expect.
            const std::string file = fs::relative(entry.path(), root).generic_string();
            const auto from = FolderOf(order, file);
            if (!from) {
                findings.push_back({file, "lies in no folder of the order"});
                // Without a rank of its own the file's includes cannot be compared, so they are
                // not read.
                continue;
            }
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string target = m[1];
                // As the build resolves it: beside the file, then the include roots.
                std::optional<std::string> resolved;
                // The first base that holds the target wins, so "Rules.h" included from core/rules
                // means the file next to it even if an include root has one of that name.
                for (const fs::path& base :
                     {entry.path().parent_path(), root / "src", root / "server", root / "tools"}) {
                    if (fs::exists(base / target)) {
                        // The relative path also resolves "..", so "../core/Board.h" included from
                        // src/ui becomes src/core/Board.h and is judged by the folder it really
                        // lies in.
                        resolved = fs::relative(base / target, root).lexically_normal().generic_string();
                        break;
                    }
                }
                if (!resolved) continue;  // not ours (a generated or third-party header)
                const auto to = FolderOf(order, *resolved);
                // Files of one folder may include each other freely. A target outside the order
                // has no rank to compare here.
                if (!to || *to == *from) continue;
                const int fromRank = order.rankOf.at(*from), toRank = order.rankOf.at(*to);
                // Only a strictly lower rank is allowed; equal ranks in different folders are
                // siblings and are reported as well.
                if (toRank < fromRank) continue;
                findings.push_back({file + ":" + std::to_string(number),
                                    "includes \"" + target + "\": " + *from + " may not include " + *to +
                                        (toRank == fromRank ? " (siblings)" : " (higher)")});
            }
        }
    }
    std::sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) { return a.where < b.where; });
    return findings;
}

std::string Describe(const std::vector<Finding>& findings) {
    std::string text;
    for (const auto& f : findings) text += "  " + f.where + " " + f.what + "\n";
    return text;
}

// A file that cannot be opened reads as an empty string, which ParseOrder then reports as a
// missing block.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test a small source tree of its own to run CheckTree on, in a temporary folder that
// carries the test's name.
class TinyTree : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("include-order-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left files here, and those would show up as
        // extra findings.
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // CheckTree reads it.
        std::ofstream(root / relative) << text;
    }
    fs::path root;
};

// `block` must end with a newline, or the closing fence would join its last folder name. A block
// that does not parse fails the test but lets it go on with an empty order.
FolderOrder Order(const std::string& block) {
    std::string error;
    auto order = ParseOrder("# notes\n```folder-order\n" + block + "```\n", error);
    EXPECT_TRUE(order) << error;
    return order.value_or(FolderOrder{});
}

}  // namespace

// The three findings are a sibling include (menu to ui, both rank 3), an upward one (core/rules at
// 1 to core at 2) and a file in no folder. Board.h and Panel.h include downward, and Rules.cpp may
// include the Rules.h of its own folder.
TEST_F(TinyTree, NamesUpwardAndSiblingIncludesWithFileAndLine) {
    const FolderOrder order = Order("app\nui menu\ncore\ncore/rules\n");
    Write("src/core/rules/Rules.h", "#pragma once\n");
    Write("src/core/Board.h", "#pragma once\n#include \"core/rules/Rules.h\"\n");
    Write("src/ui/Panel.h", "#pragma once\n#include \"core/Board.h\"\n");
    Write("src/menu/Page.cpp", "#include <vector>\n#include \"ui/Panel.h\"\n");
    Write("src/core/rules/Rules.cpp", "#include \"Rules.h\"\n\n#include \"core/Board.h\"\n");
    Write("src/app/main.cpp", "#include \"menu/Page.h\"\n#include \"generated.h\"\n");
    Write("src/stray/Thing.cpp", "\n");

    const auto findings = CheckTree(root, order);
    ASSERT_EQ(findings.size(), 3u) << Describe(findings);
    std::map<std::string, std::string> byPlace;
    for (const auto& f : findings) byPlace[f.where] = f.what;
    // A place that was not reported reads as an empty text from the map, so the check fails
    // without a crash.
    EXPECT_NE(byPlace["src/menu/Page.cpp:2"].find("menu may not include ui (siblings)"), std::string::npos);
    EXPECT_NE(byPlace["src/core/rules/Rules.cpp:3"].find("core/rules may not include core (higher)"),
              std::string::npos);
    EXPECT_EQ(byPlace["src/stray/Thing.cpp"], "lies in no folder of the order");
}

TEST(FolderOrderBlock, RefusesABlockThatIsMissingOrNamesAFolderTwice) {
    std::string error;
    EXPECT_FALSE(ParseOrder("# no block here\n", error));
    EXPECT_EQ(error, "no ```folder-order block");
    EXPECT_FALSE(ParseOrder("```folder-order\napp\ncore app\n```\n", error));
    EXPECT_EQ(error, "folder app is named twice");
}

TEST(IncludeOrder, EveryIncludeOfTheGamePointsDownTheWrittenOrder) {
    const fs::path root = fs::path(VANTILE_SOURCE_DIR);
    std::string error;
    const auto order = ParseOrder(ReadFile(root / "docs" / "ARCHITECTURE.md"), error);
    // Must be an ASSERT, as the order is dereferenced below.
    ASSERT_TRUE(order) << "docs/ARCHITECTURE.md: " << error;
    const auto findings = CheckTree(root, *order);
    EXPECT_TRUE(findings.empty()) << findings.size() << " includes break the folder order of docs/ARCHITECTURE.md:\n"
                                  << Describe(findings);
}
