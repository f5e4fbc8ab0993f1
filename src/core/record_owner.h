// LoadOrCreateRecord: what every owner of a key-store progress record does at its start — read
// the stored record, or create it with its first-start values and write it at once.
#pragma once

namespace hm {

// `isStored`, `load` and `create` are the record's GameSave operations. A stored text that does
// not read has already been set aside by the load, so it is made afresh like an absent one.
template <class IsStored, class Load, class Create>
void LoadOrCreateRecord(IsStored isStored, Load load, Create create) {
    if (isStored() && load())
        return;
    create();
}

} // namespace hm
