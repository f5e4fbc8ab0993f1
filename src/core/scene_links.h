// SceneLinks: an installer's links, one per listed type, each to the scene's first active
// component of that type; the one list of types is the whole registry.
#pragma once

#include <tuple>
#include <type_traits>

#include "platform/engine/ref.h"
#include "platform/engine/scene.h"

namespace hm {

// A listed type may be a component or an interface that components implement; a type the
// scene lacks leaves its link empty. Nothing is checked here: consumers decide.
template <class... Ts>
class SceneLinks {
public:
    template <class T>
    const Ref<T>& Get() const {
        return std::get<Ref<T>>(_links);
    }

    // In list order, from the components active when it is called.
    void Fill(const Scene& scene) {
        ((std::get<Ref<Ts>>(_links) = scene.FindFirstActiveComponent<Ts>()), ...);
    }
    void Clear() { _links = {}; }

    // Calls `f(std::type_identity<T>{})` for each listed type, in list order.
    template <class F>
    static void ForEachType(F&& f) {
        (f(std::type_identity<Ts>{}), ...);
    }

private:
    std::tuple<Ref<Ts>...> _links;
};

} // namespace hm
