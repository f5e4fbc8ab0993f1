// StateAnimator: the little the main menu's chest controller asks of an animator — play a
// state by name, set a trigger by name. The scene's animators implement it.
#pragma once

#include <string_view>

namespace hm {

class StateAnimator {
public:
    virtual void Play(std::string_view state) = 0;
    virtual void SetTrigger(std::string_view trigger) = 0;

protected:
    ~StateAnimator() = default;
};

} // namespace hm
