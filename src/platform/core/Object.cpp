/*
 * Gives each object a slot in one global table and turns handles back into pointers. The
 * constructor reuses the last freed index, or appends a slot, and raises its generation; the
 * destructor clears the pointer and frees the index. Resolve compares generations, so a handle
 * left over from an earlier owner of a reused slot gives null.
 */
#include "platform/core/Object.h"

#include <vector>

namespace rd {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // index 0 is never used
    std::vector<uint32_t> freeList;
    size_t live = 0;
};

Table& GetTable() {
    static Table table;
    return table;
}

}  // namespace

Object::Object() {
    Table& t = GetTable();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = uint32_t(t.slots.size());
        t.slots.push_back({});
    }
    Slot& slot = t.slots[index];
    // Wraps from 4294967295 to 1, skipping 0, because generation 0 marks the null handle.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    slot.object = this;
    m_handle = {index, slot.generation};
    ++t.live;
}

Object::~Object() {
    Table& t = GetTable();
    Slot& slot = t.slots[m_handle.index];
    slot.object = nullptr;
    t.freeList.push_back(m_handle.index);
    --t.live;
}

Object* Object::Resolve(ObjectHandle handle) {
    if (handle.generation == 0) return nullptr;
    Table& t = GetTable();
    if (handle.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() {
    return GetTable().live;
}

}  // namespace rd
