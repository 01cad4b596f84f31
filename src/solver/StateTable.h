// Every state the search has seen: fixed-width records (key, parent, edge) in discovery order,
// kept in fixed-size chunks so growth never copies them, and an open-addressing hash set of
// record indices over them. The set doubles a little at a time: each insert moves a few slots
// of the old array, so no single insert pays for rehashing the whole table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class StateTable {
public:
    static constexpr uint32_t NO_PARENT = 0xFFFFFFFFu;

    explicit StateTable(size_t width);

    size_t Size() const { return _size; }
    size_t Width() const { return _width; }
    const uint8_t* Key(uint32_t index) const { return _Record(index); }
    uint32_t Parent(uint32_t index) const;
    uint8_t Edge(uint32_t index) const { return _Record(index)[_width + 4]; }

    // Adds key unless it is known. Returns true and the new index when it was new.
    bool Insert(const uint8_t* key, uint32_t parent, uint8_t edge, uint32_t* index);
    // Whether key is known.
    bool Find(const uint8_t* key) const;
    // Bytes held by the table's own storage.
    size_t MemoryBytes() const;
    // Bytes the next `inserts` inserts may allocate (a new chunk, the doubled hash set); 0 when
    // they fit in what is held. A sliced search starts a slice with such inserts rather than
    // ending one with them, since a large allocation (and the heap growing under it) is the
    // slowest thing a slice does.
    size_t GrowthWithin(size_t inserts) const;

    // The most states a table of this key width can hold without its storage ever passing bytes,
    // counting the moment the hash set doubles (old and new slots live together).
    static size_t StatesWithin(size_t width, size_t bytes);

private:
    static uint64_t _Hash(const uint8_t* key, size_t width);
    // The record index + 1 of key, or 0.
    uint32_t _Lookup(const uint8_t* key, uint64_t hash) const;
    uint32_t _Probe(const std::vector<uint32_t>& slots, size_t mask, uint64_t hash, const uint8_t* key) const;
    void _Place(uint32_t held, uint64_t hash);
    void _MoveOld(size_t count);

    static constexpr size_t _CHUNK_SHIFT = 16;  // records per chunk: 65536
    const uint8_t* _Record(uint32_t index) const {
        return _chunks[index >> _CHUNK_SHIFT].get() + (index & ((1u << _CHUNK_SHIFT) - 1)) * _record;
    }

    size_t _width;
    size_t _record;  // key, parent (4 bytes), edge (1 byte)
    size_t _size = 0;
    std::vector<std::unique_ptr<uint8_t[]>> _chunks;
    std::vector<uint32_t> _slots;  // index + 1; 0 is empty
    size_t _mask = 0;
    // While the set doubles: the old array, still searched, and how many of its slots are moved.
    std::vector<uint32_t> _oldSlots;
    size_t _oldMask = 0;
    size_t _moved = 0;
};
