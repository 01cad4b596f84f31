// Grid text of a stage and its mechanics.
#include "StagesText.h"

#include <sstream>
#include <vector>

namespace tool::StagesText {
namespace {

using MAP_TYPE = StageDataModel::MAP_TYPE;

// Converts stages to and from a readable grid, and names the mechanics a stage contains. Grid
// writes one token per cell through Token, and ParseGrid reads the same tokens back through
// ParseToken. The two must stay in step: a new cell type needs a token in both, and both put the
// highest y in the first row of text.
std::string Token(const StageDataModel::MapData& cell) {
    switch (cell.type) {
        case MAP_TYPE::NONE: return ".";
        case MAP_TYPE::NUMBER: return (cell.isLock ? "L" : "") + std::to_string(cell.number);
        case MAP_TYPE::BLOCK: return cell.isLock ? "#L" : "#";
        case MAP_TYPE::BOLT: return "B";
        case MAP_TYPE::SWITCH: return "W";
        case MAP_TYPE::ZERO: return "Z";
    }
    return "?";
}

// Returns false for an unknown token and writes the cell only on success.
bool ParseToken(const std::string& t, StageDataModel::MapData* cell) {
    if (t == ".")
        *cell = {};
    else if (t == "#")
        *cell = StageDataModel::MapData(MAP_TYPE::BLOCK);
    else if (t == "#L")
        *cell = StageDataModel::MapData(MAP_TYPE::BLOCK, true);
    else if (t == "B")
        *cell = StageDataModel::MapData(MAP_TYPE::BOLT);
    else if (t == "W")
        *cell = StageDataModel::MapData(MAP_TYPE::SWITCH);
    else if (t == "Z")
        *cell = StageDataModel::MapData(MAP_TYPE::ZERO);
    else {
        // An L in front marks a locked number: "L-12" is a locked -12.
        const bool lock = !t.empty() && t[0] == 'L';
        const std::string digits = lock ? t.substr(1) : t;
        // Four characters are enough for the longest value allowed, -100.
        if (digits.empty() || digits.size() > 4) return false;
        size_t used = 0;
        int n = 0;
        try {
            n = std::stoi(digits, &used);
        } catch (...) {
            return false;
        }
        // stoi stops quietly at the first character that is not a digit, so "12a" is caught by
        // used being 2 of 3.
        if (used != digits.size() || n < -100 || n > 100) return false;
        *cell = StageDataModel::MapData(MAP_TYPE::NUMBER, lock, n);
    }
    return true;
}

}  // namespace

std::string Grid(const StageDataModel& stage) {
    std::string out;
    // Runs from the highest y down to 0, so the text reads from the top row to the bottom.
    for (int y = Define::STAGE_TILE_NUM_Y - 1; y >= 0; --y) {
        for (int x = 0; x < Define::STAGE_TILE_NUM_X; ++x) {
            if (x) out += ' ';
            out += Token(stage.MapDataAry()[static_cast<size_t>(y * Define::STAGE_TILE_NUM_X + x)]);
        }
        // True for every row but the last, so no slash trails the grid.
        if (y) out += '/';
    }
    return out;
}

bool ParseGrid(const std::string& grid, StageDataModel* stage) {
    std::vector<std::string> rows;
    std::stringstream in(grid);
    std::string row;
    while (std::getline(in, row, '/')) rows.push_back(row);
    if (rows.size() != static_cast<size_t>(Define::STAGE_TILE_NUM_Y)) return false;
    // Parsing fills a local stage, so a bad grid leaves the caller's stage as it was.
    StageDataModel parsed;
    for (int r = 0; r < Define::STAGE_TILE_NUM_Y; ++r) {
        std::stringstream cells(rows[static_cast<size_t>(r)]);
        std::string token;
        int x = 0;
        // Extraction skips any run of whitespace, so columns may be padded for alignment.
        while (cells >> token) {
            if (x >= Define::STAGE_TILE_NUM_X) return false;
            // Undoes the row order of Grid: with 8 rows, the first text row goes to y 7.
            const int y = Define::STAGE_TILE_NUM_Y - 1 - r;
            if (!ParseToken(token, &parsed.MapDataAry()[static_cast<size_t>(y * Define::STAGE_TILE_NUM_X + x)]))
                return false;
            ++x;
        }
        // Catches rows that are too short; the check inside the loop catches those that are too
        // long.
        if (x != Define::STAGE_TILE_NUM_X) return false;
    }
    *stage = parsed;
    return true;
}

std::string Mechanics(const StageDataModel& stage) {
    bool neg = false, zero = false, lock = false, block = false, bolt = false, trap0 = false, sw = false, big = false;
    for (const auto& cell : stage.MapDataAry()) {
        switch (cell.type) {
            case MAP_TYPE::NUMBER:
                neg |= cell.number < 0;
                zero |= cell.number == 0;
                big |= cell.number >= 100 || cell.number <= -100;
                // Numbers and blocks share one lock flag, so the result does not tell which of
                // them is locked.
                lock |= cell.isLock;
                break;
            case MAP_TYPE::BLOCK:
                block = true;
                lock |= cell.isLock;
                break;
            case MAP_TYPE::BOLT: bolt = true; break;
            case MAP_TYPE::SWITCH: sw = true; break;
            case MAP_TYPE::ZERO: trap0 = true; break;
            case MAP_TYPE::NONE: break;
        }
    }
    std::string out;
    // Joins the names with commas in the order of the calls below, not the order of the cells. A
    // stage with a locked -3 and a bolt gives "neg,lock,bolt", and one with only plain positive
    // numbers gives an empty string.
    auto add = [&](bool f, const char* name) {
        if (!f) return;
        if (!out.empty()) out += ',';
        out += name;
    };
    add(zero, "zero");
    add(neg, "neg");
    add(big, "big");
    add(lock, "lock");
    add(block, "block");
    add(bolt, "bolt");
    add(trap0, "trap0");
    add(sw, "switch");
    return out;
}

}  // namespace tool::StagesText
