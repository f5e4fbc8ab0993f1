// The process-wide handle table behind Ref<T>. Used on the main thread only.
#include "platform/engine/object.h"

#include <vector>

namespace hm {

namespace {
// Maps handles to live objects through reusable slots. Construction takes the most recently freed
// slot or appends one; destruction clears the slot, raises its generation and frees it. If the
// object with handle {1, 1} dies, the next one gets {1, 2}, and Resolve returns null for the old
// handle.
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct HandleTable {
    // Slot 0 stays empty so that a default handle never resolves.
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t live = 0;
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}
} // namespace

Object::Object() {
    HandleTable& table = Table();
    std::uint32_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.push_back({});
    }
    // Taken only after push_back, which may move the slots.
    Slot& slot = table.slots[index];
    slot.object = this;
    _handle = {index, slot.generation};
    ++table.live;
}

// Runs after the derived destructors, so the handle still resolves while they execute.
Object::~Object() {
    HandleTable& table = Table();
    Slot& slot = table.slots[_handle.index];
    slot.object = nullptr;
    ++slot.generation;
    table.freeSlots.push_back(_handle.index);
    --table.live;
}

Object* Object::Resolve(ObjectHandle handle) {
    const HandleTable& table = Table();
    if (handle.index == 0 || handle.index >= table.slots.size())
        return nullptr;
    const Slot& slot = table.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

std::uint32_t Object::LiveCount() {
    return Table().live;
}

} // namespace hm
