// StateMachine: runs a creature's current state once per frame and swaps states.
#pragma once

#include <memory>
#include <vector>

#include "creatures/i_state.h"

namespace hm {

class StateMachine {
public:
    // Exit of the old state, then Enter of the new one. A state that changes state again from
    // its Enter runs that change at once, nested.
    void ChangeState(std::unique_ptr<IState> newState);
    void Update();
    const IState* CurrentState() const { return _currentState.get(); }

private:
    std::unique_ptr<IState> _currentState;
    // States replaced while one of their operations may still be on the stack; freed at the
    // next Update, when nothing of theirs runs.
    std::vector<std::unique_ptr<IState>> _retired;
};

} // namespace hm
