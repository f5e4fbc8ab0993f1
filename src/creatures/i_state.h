// IState: one state of a creature's state machine.
#pragma once

namespace hm {

class IState {
public:
    virtual ~IState() = default;
    virtual void Enter() = 0;
    virtual void Execute() = 0;
    virtual void Exit() = 0;
};

} // namespace hm
