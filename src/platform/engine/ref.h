// Ref<T>: a link to an object that may be destroyed before the link is dropped. T is an Object
// type, or an interface that objects implement.
#pragma once

#include <type_traits>

#include "platform/engine/object.h"

namespace hm {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (const Object* object = AsObject(target)) {
            _handle = object->Handle();
            _cached = target;
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // Null once the target has been destroyed.
    T* Get() const {
        // The slot check is what makes this safe: the cached pointer is only returned while
        // the slot still holds the generation we were made with.
        return Object::Resolve(_handle) != nullptr ? _cached : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    // An interface is followed to the object implementing it, whose lifetime is the link's; an
    // implementation that is no Object cannot be tracked, so its link stays empty.
    static const Object* AsObject(T* target) {
        if constexpr (std::is_base_of_v<Object, T>)
            return target;
        else
            return dynamic_cast<const Object*>(target);
    }

    ObjectHandle _handle;
    T* _cached = nullptr;
};

} // namespace hm
