// A stage layout: 40 cells and their Base64 layout string.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/rules/Define.h"

class StageDataModel {
public:
    enum class MAP_TYPE : int32_t { NONE = 0, NUMBER = 1, BLOCK = 2, BOLT = 3, SWITCH = 4, ZERO = 5 };

    class MapData {
    public:
        static constexpr uint16_t LOCK_BIT = 0x8000;
        static constexpr uint16_t TYPE_BITS = 0x7F00;
        static constexpr uint16_t SIGN_BIT = 0x0080;
        static constexpr uint16_t NUMBER_BITS = 0x007F;
        static constexpr int TYPE_SHIFT = 8;

        MAP_TYPE type = MAP_TYPE::NONE;
        bool isLock = false;
        int32_t number = 0;

        MapData() = default;
        explicit MapData(MAP_TYPE mt) : type(mt) {}
        MapData(MAP_TYPE mt, bool isLocked) : type(mt), isLock(isLocked) {}
        MapData(MAP_TYPE mt, bool isLocked, int32_t n) : type(mt), isLock(isLocked), number(n) {}

        void Copy(const MapData& md) { *this = md; }
        void Clear() { *this = MapData(); }
        bool IsSame(const MapData* md) const {
            return md && md->type == type && md->isLock == isLock && md->number == number;
        }
        uint16_t Encode() const;
        void Decode(uint16_t data);
    };

    // What a decode managed; decoding never throws and keeps undecoded cells as they were.
    struct DecodeReport {
        int cellsDecoded = 0;
        std::string error;  // empty when all 40 cells were read
        bool ok() const { return error.empty(); }
    };

    using MapDataArray = std::array<MapData, Define::STAGE_CELL_NUM>;

    MapDataArray& MapDataAry() { return _mapDataAry; }
    const MapDataArray& MapDataAry() const { return _mapDataAry; }

    std::string Encode() const;
    DecodeReport Decode(std::string_view stageDataStr);
    static std::string GetNullDataString();

    // The largest magnitude a cell of a usable layout holds; the game writes no larger one.
    static constexpr int32_t MAX_CELL_MAGNITUDE = 100;
    // Cells the game cannot use as a layout of its own: a type outside MAP_TYPE (the board
    // leaves the tile empty) or a magnitude above MAX_CELL_MAGNITUDE (the piece keeps it and
    // counts as saturated). Each as "cell I: ...", joined by "; "; empty when every cell is usable.
    std::string UnusableCells() const;
    // The one check of a layout string from outside (the server before it stores a stageData,
    // the game before it trusts one): empty when the text is exactly what Encode writes for 40
    // usable cells (strict Base64 of 80 bytes, known types, magnitudes of at most 100, no
    // negative zero), else why not.
    static std::string ValidateLayout(std::string_view stageDataStr);
    static const char* TypeName(MAP_TYPE type);

private:
    MapDataArray _mapDataAry{};
};
