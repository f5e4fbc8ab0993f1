// UIObserver: the game-wide flags that say a window covers the world.
#pragma once

namespace hm {

// Plain flags with no counting: the last window to write wins. World input (the touch
// controls, fishing, the interaction handler) ignores touches while IsUIOpen is set.
class UIObserver {
public:
    static inline bool IsUIOpen = false;
    static inline bool IsShopOpen = false;
};

} // namespace hm
