// Cell values and the Base64 layout string.
#include <gtest/gtest.h>

#include "core/rules/Base64.h"
#include "core/rules/StageDataModel.h"

namespace {

using MapData = StageDataModel::MapData;
using T = StageDataModel::MAP_TYPE;

// Checks the 16-bit value of one cell, the Base64 string of a whole 40-cell layout, and the Base64
// codec beneath it. A stage writes its cells low byte first, 80 bytes in all, which Base64 turns
// into 108 characters. Decode is lenient: it takes the cells it can read, leaves the others as
// they were and ignores surplus bytes. ValidateLayout is strict and returns an empty string for an
// acceptable layout, otherwise a message.
struct CellCase {
    MapData cell;
    uint16_t value;
};

TEST(StageDataModelTest, CellsEncodeToTheirSixteenBitValues) {
    // The top bit holds the flag, the next seven bits the type, bit 7 the sign and the low seven
    // bits the magnitude. NUMBER, true, -3 gives 0x80 | 0x01 in the high byte and 0x80 | 0x03 in
    // the low one: 0x8183.
    const CellCase cases[] = {
        {MapData(T::NUMBER, false, 5), 0x0105},
        {MapData(T::NUMBER, true, -3), 0x8183},
        {MapData(T::BLOCK), 0x0200},
        {MapData(T::BOLT), 0x0300},
        {MapData(T::SWITCH), 0x0400},
        {MapData(T::ZERO), 0x0500},
        {MapData(T::NUMBER, false, 100), 0x0164},
        {MapData(T::NUMBER, false, -100), 0x01E4},
        {MapData(T::BLOCK, true), 0x8200},
        {MapData(T::NONE), 0x0000},
    };
    for (const CellCase& c : cases) {
        EXPECT_EQ(c.cell.Encode(), c.value);
        MapData back;
        back.Decode(c.value);
        EXPECT_TRUE(back.IsSame(&c.cell)) << std::hex << c.value;
    }
}

TEST(StageDataModelTest, MagnitudesClampOnWritingButNotOnReading) {
    // Writing limits the magnitude to 100 (0x64) and keeps the sign, so -150 ends in 0x80 | 0x64 =
    // 0xE4.
    EXPECT_EQ(MapData(T::NUMBER, false, 150).Encode(), 0x0164);
    EXPECT_EQ(MapData(T::NUMBER, false, -150).Encode(), 0x01E4);
    MapData cell;
    cell.Decode(0x017F);
    EXPECT_EQ(cell.number, 127);
    cell.Decode(0x01FF);
    EXPECT_EQ(cell.number, -127);
    cell.Decode(0x7F00);
    EXPECT_EQ(static_cast<int>(cell.type), 127);
}

TEST(StageDataModelTest, IsSameComparesEveryField) {
    const MapData a(T::NUMBER, false, 4);
    const MapData locked(T::NUMBER, true, 4);
    EXPECT_FALSE(a.IsSame(&locked));
    EXPECT_FALSE(a.IsSame(nullptr));
    EXPECT_TRUE(a.IsSame(&a));
}

TEST(StageDataModelTest, LayoutStringMatchesTheDocumentedExample) {
    StageDataModel stage;
    auto& cells = stage.MapDataAry();
    // The first two cells are the bytes 05 01 83 81, low byte first, which is why the text starts
    // with BQGDgQ.
    cells[0] = MapData(T::NUMBER, false, 5);
    cells[1] = MapData(T::NUMBER, true, -3);
    cells[2] = MapData(T::BLOCK);
    cells[7] = MapData(T::BOLT);
    cells[12] = MapData(T::SWITCH);
    cells[39] = MapData(T::ZERO);
    const std::string expected =
        "BQGDgQACAAAAAAAAAAAAAwAAAAAAAAAAAAQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAU=";
    EXPECT_EQ(stage.Encode(), expected);
    StageDataModel back;
    EXPECT_TRUE(back.Decode(expected).ok());
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_TRUE(back.MapDataAry()[i].IsSame(&cells[i])) << i;
}

TEST(StageDataModelTest, EmptyStageIs107LettersAndPadding) {
    const std::string empty = StageDataModel::GetNullDataString();
    // 80 zero bytes make 26 full groups of three, or 104 letters, and two bytes over, which take
    // three letters and one padding sign.
    EXPECT_EQ(empty, std::string(107, 'A') + "=");
    StageDataModel stage;
    stage.MapDataAry()[3] = MapData(T::BLOCK);
    EXPECT_TRUE(stage.Decode(empty).ok());
    for (const auto& cell : stage.MapDataAry()) EXPECT_EQ(cell.type, T::NONE);
}

TEST(StageDataModelTest, ShortOrBrokenStringsDecodeWhatTheyCanAndKeepTheRest) {
    const MapData marker(T::NUMBER, false, 9);
    auto prepared = [&] {
        StageDataModel stage;
        for (auto& cell : stage.MapDataAry()) cell = marker;
        return stage;
    };
    {
        StageDataModel stage = prepared();
        // 60 bytes cover cells 0 to 29, so cell 30 must still hold the marker.
        const auto report = stage.Decode(Base64::Encode(std::vector<uint8_t>(60, 0)));
        EXPECT_FALSE(report.ok());
        EXPECT_EQ(report.cellsDecoded, 30);
        EXPECT_EQ(stage.MapDataAry()[29].type, T::NONE);
        EXPECT_TRUE(stage.MapDataAry()[30].IsSame(&marker));
    }
    // None of these yields a first cell, so its marker survives; the empty string counts as a
    // failure too.
    for (const char* broken : {"not base64!", "AAA", "A===", "AA=A", ""}) {
        StageDataModel stage = prepared();
        const auto report = stage.Decode(broken);
        EXPECT_FALSE(report.ok()) << broken;
        EXPECT_TRUE(stage.MapDataAry()[0].IsSame(&marker)) << broken;
    }
    {
        // Extra bytes beyond the 80 are ignored.
        StageDataModel stage;
        EXPECT_TRUE(stage.Decode(Base64::Encode(std::vector<uint8_t>(90, 0))).ok());
    }
}

// A layout string with the given raw 16-bit value at one cell and empty cells elsewhere.
std::string LayoutWithCell(size_t index, uint16_t value, size_t bytes = 80) {
    // The size is a parameter so that a test can build a wrong length that is still proper Base64.
    // It must be larger than 2 * index + 1, or the writes below leave the vector.
    std::vector<uint8_t> raw(bytes, 0);
    raw[2 * index] = static_cast<uint8_t>(value & 0xFF);
    raw[2 * index + 1] = static_cast<uint8_t>(value >> 8);
    return Base64::Encode(raw);
}

TEST(StageDataModelTest, ValidateLayoutAcceptsExactlyWhatTheGameWrites) {
    StageDataModel full;
    for (size_t i = 0; i < full.MapDataAry().size(); ++i) {
        full.MapDataAry()[i] = MapData(T::NUMBER, i % 2 == 0, i % 3 == 0 ? -100 : 100);
    }
    for (const std::string& good : {StageDataModel::GetNullDataString(), full.Encode(), LayoutWithCell(39, 0x8500)}) {
        EXPECT_EQ(StageDataModel::ValidateLayout(good), "") << good;
    }
    // The type is checked before the magnitude: 0x067F reports type 6, not 127. 0x0280 has the
    // sign bit on a zero, which reads as plain 0 and would be written back as 0x0200.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {LayoutWithCell(3, 0x01FC), "cell 3: magnitude 124 is above 100"},  // decodes as -124, encodes as -100
        {LayoutWithCell(0, 0x0165), "cell 0: magnitude 101 is above 100"},
        {LayoutWithCell(5, 0x067F), "cell 5: unknown type 6"},
        {LayoutWithCell(39, 0xFF00), "cell 39: unknown type 127"},
        {LayoutWithCell(8, 0x0280), "cell 8: negative zero"},
        {LayoutWithCell(0, 0x0105, 90), "layout string holds 90 bytes, a layout is 80"},
        {LayoutWithCell(0, 0x0105, 60), "layout string holds 60 bytes, a layout is 80"},
        {StageDataModel::GetNullDataString() + "\n",
         "layout string is not valid Base64: whitespace 0x0A at offset 108"},
    };
    for (const auto& c : cases) EXPECT_EQ(StageDataModel::ValidateLayout(c.text), c.error) << c.text;

    // Cells set in memory can hold values that Encode would clamp, so UnusableCells looks at the
    // cells themselves and joins its findings with semicolons.
    StageDataModel two;
    two.MapDataAry()[1] = MapData(static_cast<T>(9));
    two.MapDataAry()[2] = MapData(T::NUMBER, false, -127);
    EXPECT_EQ(two.UnusableCells(), "cell 1: unknown type 9; cell 2: magnitude 127 is above 100");
}

TEST(Base64Test, RoundTripsEveryLength) {
    std::vector<uint8_t> bytes;
    // Lengths 0 to 11 pass through each remainder of three, so texts with no, one and two padding
    // signs are covered.
    for (int n = 0; n < 12; ++n) {
        const std::string text = Base64::Encode(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(Base64::Decode(text), bytes);
        bytes.push_back(static_cast<uint8_t>(n * 37 + 250));
    }
}

// Only the one text Encode writes decodes; every other is refused with the offset of its fault.
TEST(Base64Test, RefusesAllButTheCanonicalTextNamingTheOffset) {
    ASSERT_EQ(Base64::Encode({1, 2, 3, 4}), "AQIDBA==");
    // A bad character is reported before a bad length: the non-ASCII case is 9 bytes long and
    // still names offset 2. In AQIDBB== the second B carries 000001, whose low four bits belong to
    // no byte and must be zero.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"AQID BA==", "whitespace 0x20 at offset 4"},
        {"AQID\nBA==", "whitespace 0x0A at offset 4"},
        {"AQIDBA==\n", "whitespace 0x0A at offset 8"},
        {"\tAQIDBA==", "whitespace 0x09 at offset 0"},
        {"AQ\xC3\xA9"
         "DBA==",
         "non-ASCII byte 0xC3 at offset 2"},  // not a length fault
        {"AQ-DBA==", "invalid Base64 character '-' at offset 2"},
        {std::string("AQ\0DBA==", 8), "control character 0x00 at offset 2"},
        {"AQIDBA=", "Base64 length 7 is not a multiple of four"},
        {"AQ=DBA==", "misplaced Base64 padding at offset 2"},
        {"AQIDB=A=", "misplaced Base64 padding at offset 5"},
        {"AQIDBB==", "non-zero Base64 padding bits at offset 5"},
        {"AQIDBAF=", "non-zero Base64 padding bits at offset 6"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Base64::Decode(c.text, &error), std::nullopt) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
