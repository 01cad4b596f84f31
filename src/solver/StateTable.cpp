// Chunked state records and their hash set.
#include "solver/StateTable.h"

#include <algorithm>
#include <cstring>

namespace {

// Gives each distinct fixed-width key a dense index, counted from 0 in order of insertion. Insert
// does both lookup and adding: it hashes the key, probes slots linearly and appends a record only
// when no equal key turns up. Records are never moved or removed, so growth rebuilds just the slot
// array from the stored keys. The slot count starts as a power of two and doubles, because the
// mask replaces a modulo.
constexpr size_t INITIAL_SLOTS = 1u << 12;

// n must not exceed 8; bytes not copied stay zero.
inline uint64_t Load(const uint8_t* p, size_t n) {
    uint64_t v = 0;
    std::memcpy(&v, p, n);
    return v;
}

inline uint64_t Mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

}  // namespace

StateTable::StateTable(size_t width)
    : _width(width), _record(width + 5), _slots(INITIAL_SLOTS, 0), _mask(INITIAL_SLOTS - 1) {}

uint32_t StateTable::Parent(uint32_t index) const {
    uint32_t parent = 0;
    // The parent follows a key of arbitrary width and may be unaligned, so it is copied bytewise
    // rather than read through a cast pointer.
    std::memcpy(&parent, _Record(index) + _width, sizeof parent);
    return parent;
}

uint64_t StateTable::_Hash(const uint8_t* key, size_t width) {
    uint64_t h = 0x9E3779B97F4A7C15ULL ^ width;
    size_t i = 0;
    for (; i + 8 <= width; i += 8) h = Mix(h ^ Load(key + i, 8)) + 0x9E3779B97F4A7C15ULL;
    if (i < width) h = Mix(h ^ Load(key + i, width - i));
    return Mix(h);
}

uint32_t StateTable::_Probe(const std::vector<uint32_t>& slots, size_t mask, uint64_t hash, const uint8_t* key) const {
    for (size_t slot = hash & mask; const uint32_t held = slots[slot]; slot = (slot + 1) & mask) {
        if (std::memcmp(Key(held - 1), key, _width) == 0) return held;
    }
    return 0;
}

uint32_t StateTable::_Lookup(const uint8_t* key, uint64_t hash) const {
    if (const uint32_t held = _Probe(_slots, _mask, hash, key)) return held;
    // The old array is left as it was, so its probe runs still find every key not yet moved.
    return _oldSlots.empty() ? 0 : _Probe(_oldSlots, _oldMask, hash, key);
}

void StateTable::_Place(uint32_t held, uint64_t hash) {
    size_t slot = hash & _mask;
    while (_slots[slot]) slot = (slot + 1) & _mask;
    _slots[slot] = held;
}

bool StateTable::Insert(const uint8_t* key, uint32_t parent, uint8_t edge, uint32_t* index) {
    const uint64_t hash = _Hash(key, _width);
    if (const uint32_t held = _Lookup(key, hash)) {
        if (index) *index = held - 1;
        return false;
    }
    const auto added = static_cast<uint32_t>(_size);
    if ((_size >> _CHUNK_SHIFT) == _chunks.size()) {
        // Not value-initialised: every byte is written before it is read.
        _chunks.emplace_back(new uint8_t[_record << _CHUNK_SHIFT]);
    }
    uint8_t* record = const_cast<uint8_t*>(_Record(added));
    std::memcpy(record, key, _width);
    std::memcpy(record + _width, &parent, sizeof parent);
    record[_width + 4] = edge;
    ++_size;
    _Place(added + 1, hash);
    if (index) *index = added;
    if (!_oldSlots.empty()) {
        // Eight slots an insert: the old array is empty long before the new one is 5/8 full.
        _MoveOld(8);
    } else if ((_size << 3) > _slots.size() * 5) {
        // Keep the load under 5/8 so probe runs stay short.
        _oldSlots.swap(_slots);
        _oldMask = _mask;
        _moved = 0;
        _slots.assign(_oldSlots.size() * 2, 0);
        _mask = _slots.size() - 1;
    }
    return true;
}

bool StateTable::Find(const uint8_t* key) const { return _Lookup(key, _Hash(key, _width)) != 0; }

void StateTable::_MoveOld(size_t count) {
    const size_t end = std::min(_oldSlots.size(), _moved + count);
    for (; _moved < end; ++_moved) {
        if (const uint32_t held = _oldSlots[_moved]) _Place(held, _Hash(Key(held - 1), _width));
    }
    if (_moved == _oldSlots.size()) std::vector<uint32_t>().swap(_oldSlots);
}

size_t StateTable::StatesWithin(size_t width, size_t bytes) {
    const size_t chunkBytes = (width + 5) << _CHUNK_SHIFT;
    // The storage of a table that holds states, at its largest on the way there.
    const auto peak = [&](size_t states) {
        size_t slots = INITIAL_SLOTS;
        while ((states << 3) > slots * 5) slots *= 2;
        const size_t slotBytes = slots * sizeof(uint32_t) * (slots > INITIAL_SLOTS ? 3 : 2) / 2;
        const size_t chunks = (states + (size_t{1} << _CHUNK_SHIFT) - 1) >> _CHUNK_SHIFT;
        return chunks * chunkBytes + slotBytes;
    };
    size_t low = 0;                         // fits
    size_t high = bytes / (width + 5) + 1;  // does not
    while (high - low > 1) {
        const size_t mid = low + (high - low) / 2;
        (peak(mid) <= bytes ? low : high) = mid;
    }
    return low;
}

size_t StateTable::GrowthWithin(size_t inserts) const {
    if (inserts == 0) return 0;
    size_t bytes = 0;
    const size_t last = _size + inserts - 1;  // the size before the last of those inserts
    if ((last >> _CHUNK_SHIFT) >= _chunks.size()) {
        bytes += ((last >> _CHUNK_SHIFT) + 1 - _chunks.size()) * (_record << _CHUNK_SHIFT);
    }
    // The set doubles at the insert that takes its load past 5/8 (Insert).
    if (_oldSlots.empty() && ((_size + inserts) << 3) > _slots.size() * 5) {
        bytes += _slots.size() * 2 * sizeof(uint32_t);
    }
    return bytes;
}

size_t StateTable::MemoryBytes() const {
    return _chunks.size() * (_record << _CHUNK_SHIFT) + (_slots.capacity() + _oldSlots.capacity()) * sizeof(uint32_t);
}
