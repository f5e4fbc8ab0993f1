// SystemRegistry: one slot per type for the long-lived systems of an engine or a scene (physics,
// navigation, tweens, the voxel world), so components find them by type, never through globals.
// Engine and Scene are registries: `engine.System<PhysicsWorld>()`, `scene.System<VoxelWorld>()`.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace hm {

class SystemRegistry {
public:
    // The registered system of type T, or null.
    template <class T>
    T* System() const {
        for (const Slot& slot : _slots)
            if (slot.Key == KeyOf<T>())
                return static_cast<T*>(slot.System);
        return nullptr;
    }

    // Fills T's slot; a system registered before under T is replaced.
    template <class T>
    void RegisterSystem(T& system) {
        for (Slot& slot : _slots) {
            if (slot.Key == KeyOf<T>()) {
                slot.System = &system;
                return;
            }
        }
        _slots.push_back({KeyOf<T>(), &system});
    }

    // Empties T's slot when it still holds `system`: a replaced system that goes away later
    // leaves its successor in place.
    template <class T>
    void UnregisterSystem(const T& system) {
        std::erase_if(_slots, [&](const Slot& slot) {
            return slot.Key == KeyOf<T>() && slot.System == static_cast<const void*>(&system);
        });
    }

private:
    struct Slot {
        const void* Key;
        void* System;
    };

    // One address per type: an inline function's static is shared by every translation unit.
    template <class T>
    static const void* KeyOf() {
        static const char key = 0;
        return &key;
    }

    // A handful of systems: a linear scan beats any map here.
    std::vector<Slot> _slots;
};

} // namespace hm
