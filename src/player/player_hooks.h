// What the interaction handler asks of parts that other components provide: the death window
// and a door it can open (creatures it hits are `IDamageTarget`s). Each implements its interface;
// the handler finds them through the registry or on the object it hit, and does without while none
// exists.
#pragma once

#include <string_view>

namespace hm {

class IDieWindow {
public:
    // Its name as an installer link (the state dump's key).
    static constexpr std::string_view LINK_NAME = "DieWindowLink";
    virtual void Open() = 0;

protected:
    ~IDieWindow() = default;
};

class IDoor {
public:
    // Opens a closed door and closes an open one.
    virtual void Action() = 0;

protected:
    ~IDoor() = default;
};

} // namespace hm
