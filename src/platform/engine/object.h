// Base of everything a Ref<T> can point at: scene objects and their components.
#pragma once

#include <cstdint>

namespace hm {

// The slot of an object in the handle table and the generation it was given; a slot is reused
// by later objects with a higher generation, so a stale handle never reaches a newcomer.
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(ObjectHandle, ObjectHandle) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const { return _handle; }

    // The live object in a handle's slot, or null once it has been destroyed.
    static Object* Resolve(ObjectHandle handle);
    // Live objects in the table (for tests that check nothing leaks).
    static std::uint32_t LiveCount();

private:
    ObjectHandle _handle;
};

} // namespace hm
