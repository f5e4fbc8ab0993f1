// Ref<T>: a link to an object that may be destroyed before the link is dropped.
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
        if (target) {
            _handle = static_cast<const Object*>(target)->Handle();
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
    ObjectHandle _handle;
    T* _cached = nullptr;
};

} // namespace hm
