// Cell encoding and the Base64 layout string.
#include "core/rules/StageDataModel.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/Log.h"
#include "core/rules/Base64.h"

// Turns a layout into text and back: each cell packs into 16 bits, the cells go out in index order
// as byte pairs, and Base64 makes the string. Reading comes in two strengths. Decode fills
// whatever cells the text covers and logs a shortfall, while ValidateLayout changes no layout and
// names what is wrong with the text. CellFault holds the cell rule that ValidateLayout shares with
// UnusableCells, which checks a layout already in memory.
uint16_t StageDataModel::MapData::Encode() const {
    uint32_t data = 0;
    if (isLock) data += LOCK_BIT;
    // The mask keeps an oversized type value from spilling into the lock bit. A locked NUMBER of
    // -5 adds up as 0x8000 + 0x0100 + 0x0080 + 5 = 0x8185.
    data += (static_cast<uint32_t>(type) << TYPE_SHIFT) & TYPE_BITS;
    if (number < 0) data += SIGN_BIT;
    // Widening to 64 bits first gives even the lowest int32_t a magnitude. The cap at 100 keeps
    // the sum below the sign bit, so -250 is stored as -100.
    data += static_cast<uint32_t>(std::min<int64_t>(100, std::llabs(static_cast<int64_t>(number))));
    return static_cast<uint16_t>(data);
}

// Accepts any 16 bits: the type may come out as a value MAP_TYPE does not name, and the magnitude
// may reach 127, beyond what Encode writes.
void StageDataModel::MapData::Decode(uint16_t data) {
    isLock = (data & LOCK_BIT) != 0;
    type = static_cast<MAP_TYPE>((data & TYPE_BITS) >> TYPE_SHIFT);
    number = data & NUMBER_BITS;
    if (data & SIGN_BIT) number = -number;
}

std::string StageDataModel::Encode() const {
    std::vector<uint8_t> bytes;
    bytes.reserve(_mapDataAry.size() * 2);
    for (const MapData& cell : _mapDataAry) {
        const uint16_t v = cell.Encode();
        // Low byte first on every machine, so 0x8185 goes out as 85 81; both readers below put the
        // pair together in that order.
        bytes.push_back(static_cast<uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    return Base64::Encode(bytes);
}

StageDataModel::DecodeReport StageDataModel::Decode(std::string_view stageDataStr) {
    DecodeReport report;
    std::string error;
    const auto bytes = Base64::Decode(stageDataStr, &error);
    if (!bytes) {
        report.error = "layout string is not valid Base64: " + error;
    } else {
        // Halving drops an odd last byte, and bytes past the last cell are ignored: 7 bytes fill 3
        // cells, 81 bytes fill all 40 without an error.
        const size_t cells = std::min(_mapDataAry.size(), bytes->size() / 2);
        for (size_t i = 0; i < cells; ++i) {
            _mapDataAry[i].Decode(static_cast<uint16_t>((*bytes)[2 * i] | ((*bytes)[2 * i + 1] << 8)));
        }
        report.cellsDecoded = static_cast<int>(cells);
        if (cells < _mapDataAry.size()) {
            report.error = "layout string holds " + std::to_string(bytes->size()) + " bytes, 80 needed; decoded " +
                           std::to_string(cells) + " of 40 cells";
        }
    }
    if (!report.ok()) base::Log::Warning(report.error);
    return report;
}

std::string StageDataModel::GetNullDataString() { return StageDataModel().Encode(); }

namespace {

// An empty `what` means the cell is fine, so callers can pass each result on unchecked.
void AddFault(std::string& faults, size_t index, const std::string& what) {
    if (what.empty()) return;
    if (!faults.empty()) faults += "; ";
    faults += "cell " + std::to_string(index) + ": " + what;
}

// Why the game cannot use the cell as one of its own, or empty.
std::string CellFault(const StageDataModel::MapData& cell) {
    // The type is judged first, so a cell reports one fault at most.
    if (!StageDataModel::TypeName(cell.type)) return "unknown type " + std::to_string(static_cast<int>(cell.type));
    const int64_t magnitude = std::llabs(static_cast<int64_t>(cell.number));
    if (magnitude > StageDataModel::MAX_CELL_MAGNITUDE) {
        return "magnitude " + std::to_string(magnitude) + " is above " +
               std::to_string(StageDataModel::MAX_CELL_MAGNITUDE);
    }
    return {};
}

}  // namespace

std::string StageDataModel::UnusableCells() const {
    std::string faults;
    for (size_t i = 0; i < _mapDataAry.size(); ++i) AddFault(faults, i, CellFault(_mapDataAry[i]));
    return faults;
}

std::string StageDataModel::ValidateLayout(std::string_view stageDataStr) {
    std::string error;
    const auto bytes = Base64::Decode(stageDataStr, &error);
    if (!bytes) return "layout string is not valid Base64: " + error;
    constexpr size_t LAYOUT_BYTES = Define::STAGE_CELL_NUM * 2;
    if (bytes->size() != LAYOUT_BYTES) {
        return "layout string holds " + std::to_string(bytes->size()) + " bytes, a layout is " +
               std::to_string(LAYOUT_BYTES);
    }
    std::string faults;
    for (size_t i = 0; i < Define::STAGE_CELL_NUM; ++i) {
        const auto value = static_cast<uint16_t>((*bytes)[2 * i] | ((*bytes)[2 * i + 1] << 8));
        MapData cell;
        cell.Decode(value);
        // The decoded cell has lost the sign of a zero, so that case has to be read from the raw
        // value.
        std::string fault = CellFault(cell);
        // A sign without a magnitude decodes to 0 and encodes back without it: two texts, one board.
        if (fault.empty() && (value & MapData::SIGN_BIT) && !(value & MapData::NUMBER_BITS)) fault = "negative zero";
        AddFault(faults, i, fault);
    }
    return faults;
}

// Gives nullptr for a value outside the enum, which CellFault relies on to spot unknown types.
const char* StageDataModel::TypeName(MAP_TYPE type) {
    switch (type) {
        case MAP_TYPE::NONE: return "NONE";
        case MAP_TYPE::NUMBER: return "NUMBER";
        case MAP_TYPE::BLOCK: return "BLOCK";
        case MAP_TYPE::BOLT: return "BOLT";
        case MAP_TYPE::SWITCH: return "SWITCH";
        case MAP_TYPE::ZERO: return "ZERO";
    }
    return nullptr;
}
