// vantile-tool layout decode and encode, run as a program.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ToolRunner.h"
#include "core/rules/Base64.h"
#include "core/rules/StageDataModel.h"

namespace {

// Runs the layout commands and checks their JSON, text and exit status. A layout is the Base64
// form of 80 bytes, two for each of 40 cells; decode prints them as a "cells" array, and encode
// takes that same shape. Status 2 marks refused input, though decode still prints the cells it
// could read. This sample serves the decoding, round-trip and cut-off tests.
const char* EXAMPLE =
    "BQGDgQACAAAAAAAAAAAAAwAAAAAAAAAAAAQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAU=";

TEST(LayoutToolTest, DecodesTheExampleCellByCell) {
    const ToolResult r = RunTool(std::string("layout decode ") + EXAMPLE);
    ASSERT_EQ(r.status, 0);
    const auto cells = nlohmann::json::parse(r.out)["cells"];
    ASSERT_EQ(cells.size(), 40u);
    EXPECT_EQ(cells[0], (nlohmann::json{{"type", "NUMBER"}, {"lock", false}, {"number", 5}}));
    EXPECT_EQ(cells[1], (nlohmann::json{{"type", "NUMBER"}, {"lock", true}, {"number", -3}}));
    EXPECT_EQ(cells[2]["type"], "BLOCK");
    EXPECT_EQ(cells[7]["type"], "BOLT");
    EXPECT_EQ(cells[12]["type"], "SWITCH");
    EXPECT_EQ(cells[39]["type"], "ZERO");
    EXPECT_EQ(cells[38]["type"], "NONE");
}

TEST(LayoutToolTest, EncodeInvertsDecode) {
    const ToolResult decoded = RunTool(std::string("layout decode ") + EXAMPLE);
    const ToolResult encoded = RunTool("layout encode", decoded.out);
    ASSERT_EQ(encoded.status, 0);
    EXPECT_EQ(encoded.out, std::string(EXAMPLE) + "\n");
}

TEST(LayoutToolTest, PartialDecodePrintsWhatWasReadAndExitsTwo) {
    // 60 bytes: cells 0 to 29 are read, the rest stay empty.
    std::string text = std::string(EXAMPLE).substr(0, 80);
    const ToolResult r = RunTool("layout decode " + text);
    EXPECT_EQ(r.status, 2);
    const auto cells = nlohmann::json::parse(r.out)["cells"];
    ASSERT_EQ(cells.size(), 40u);
    EXPECT_EQ(cells[0]["number"], 5);
    EXPECT_EQ(RunTool("layout decode @@@@").status, 2);
}

TEST(LayoutToolTest, CellsTheGameCannotUseArePrintedAndRefused) {
    std::vector<uint8_t> raw(80, 0);
    // Cell n starts at byte 2n, number first and type second. 0xFC is 0x80 for the sign plus 0x7C,
    // which is 124.
    raw[6] = 0xFC;  // cell 3: a number with magnitude 124 and the sign
    raw[7] = 0x01;
    raw[9] = 0x09;  // cell 4: type 9
    const ToolResult r = RunTool("layout decode " + Base64::Encode(raw));
    EXPECT_EQ(r.status, 2);
    const auto cells = nlohmann::json::parse(r.out)["cells"];
    EXPECT_EQ(cells[3]["number"], -124);
    // A type without a name is printed as its bare number.
    EXPECT_EQ(cells[4]["type"], 9);
    EXPECT_NE(r.err.find("cell 3: magnitude 124 is above 100; cell 4: unknown type 9"), std::string::npos) << r.err;

    nlohmann::json doc = {{"cells", nlohmann::json::array()}};
    for (int i = 0; i < 40; ++i) doc["cells"].push_back({{"type", i == 3 ? 6 : 0}});
    EXPECT_EQ(RunTool("layout encode", doc.dump()).status, 2);
}

TEST(LayoutToolTest, BadEncodeInputIsRefused) {
    // The last input holds a well-formed cell, but one cell where a layout needs 40.
    const char* inputs[] = {
        "not json",
        R"({"cells":[]})",
        R"({"rows":[]})",
        R"({"cells":[{"type":"NUMBER","lock":false,"number":1}]})",
    };
    for (const char* input : inputs) EXPECT_EQ(RunTool("layout encode", input).status, 2) << input;
    nlohmann::json doc = {{"cells", nlohmann::json::array()}};
    // All 40 cells are present, so the unknown type name is the only fault.
    for (int i = 0; i < 40; ++i) doc["cells"].push_back({{"type", i == 3 ? "LAVA" : "NONE"}});
    EXPECT_EQ(RunTool("layout encode", doc.dump()).status, 2);
    EXPECT_EQ(RunTool("layout").status, 2);
}

TEST(LayoutToolTest, EncodeClampsMagnitudesAsTheGameWrites) {
    nlohmann::json doc = {{"cells", nlohmann::json::array()}};
    // Encoding limits the magnitude to 100 and keeps the sign, so -150 is written as -100, whereas
    // decoding refuses a magnitude above 100. The cells carry no "lock" here, and that is
    // accepted.
    for (int i = 0; i < 40; ++i)
        doc["cells"].push_back({{"type", i == 0 ? "NUMBER" : "NONE"}, {"number", i == 0 ? -150 : 0}});
    const ToolResult r = RunTool("layout encode", doc.dump());
    ASSERT_EQ(r.status, 0);
    // The last character of the output is a line feed, dropped so that it does not end up in the
    // next command's arguments.
    const auto back = nlohmann::json::parse(RunTool("layout decode " + r.out.substr(0, r.out.size() - 1)).out);
    EXPECT_EQ(back["cells"][0]["number"], -100);
}

}  // namespace
