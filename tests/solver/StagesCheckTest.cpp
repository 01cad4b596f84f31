// vantile-tool stages check on a small list: each kind of bad stage is named and fails the run.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/rules/StageDataModel.h"

namespace {

// Cells that are not listed keep the model's default. An index is the position in the map array,
// and a repeated one overwrites the earlier cell.
std::string Layout(std::initializer_list<std::pair<int, StageDataModel::MapData>> cells) {
    StageDataModel stage;
    for (const auto& [index, cell] : cells) stage.MapDataAry()[static_cast<size_t>(index)] = cell;
    return stage.Encode();
}

StageDataModel::MapData Num(int n) { return {StageDataModel::MAP_TYPE::NUMBER, false, n}; }

TEST(StagesCheckTest, NamesEveryBadStageAndFails) {
    const std::string tool = std::string(VANTILE_BINARY_DIR) + "/tools/vantile-tool";
    // A build without the tool skips this test and does not fail it.
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "vantile-tool is not built";
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's list.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vantile-stages-" + std::to_string(::getpid()) + ".txt")).string();
    {
        // The stream lives in its own block so that it is closed, and the list fully written,
        // before the tool reads it.
        std::ofstream file(path);
        file << "1 " << Layout({{0, Num(0)}, {3, Num(1)}}) << " 3\n";  // fine: three steps, par 3
        file << "2 " << Layout({{12, Num(5)}}) << "\n";                // clear after any one step
        file << "3 " << Layout({{12, Num(-1)}}) << "\n";               // can never clear
        // In a row of five, cell i mirrors to 4 - i: the 0 goes from cell 0 to 4 and the 1 from
        // cell 3 to 1.
        file << "4 " << Layout({{4, Num(0)}, {1, Num(1)}}) << "\n";    // level 1 mirrored
        file << "5 !!!\n";                                             // not Base64
        file << "6 " << Layout({{0, Num(0)}, {2, Num(1)}}) << " 3\n";  // two steps, par says 3
        file << "# levels 7 to 100 are missing\n";
    }
    std::string output;
    // popen reads only standard output, so 2>&1 adds the error output. A tool that hangs is ended
    // after 60 seconds, and timeout then exits with 124, which fails the check for 1 below.
    FILE* pipe = ::popen(("timeout 60 " + tool + " stages check --file " + path + " 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> buffer;
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    // The list is removed before the assertions, since a failing ASSERT returns at once and would
    // leave it behind.
    std::filesystem::remove(path);

    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_NE(output.find("level 2 takes fewer than 2 steps"), std::string::npos) << output;
    EXPECT_NE(output.find("level 3 is not solvable"), std::string::npos) << output;
    EXPECT_NE(output.find("level 4 plays like level 1"), std::string::npos) << output;
    EXPECT_NE(output.find("level 5: "), std::string::npos) << output;
    EXPECT_NE(output.find("level 6 lists par 3, the optimum is 2"), std::string::npos) << output;
    EXPECT_NE(output.find("level 100 is missing"), std::string::npos) << output;
    // The space after the 1 matters: without it "level 100 is missing" would match as well.
    EXPECT_EQ(output.find("level 1 "), std::string::npos) << "level 1 is fine: " << output;
}

}  // namespace
