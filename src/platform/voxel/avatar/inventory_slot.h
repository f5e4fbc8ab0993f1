// IInventorySlot: what the avatar's item-list operations need of a slot that shows a stack.
#pragma once

namespace hm {

// The operations that can use up a stack are handed the slot that shows it, so that the slot
// is emptied before the index-shift event lowers every higher index (the emptied slot must
// not be lowered with them).
class IInventorySlot {
public:
    // The slot shows nothing afterwards and holds the index -1.
    virtual void RemoveItem() = 0;

protected:
    ~IInventorySlot() = default;
};

} // namespace hm
