// StateMachine: a replaced state is kept until the next frame, since a change is usually
// asked for from inside that state's own Execute or Enter.
#include "creatures/state_machine.h"

#include <utility>

namespace hm {

void StateMachine::ChangeState(std::unique_ptr<IState> newState) {
    if (_currentState) {
        _currentState->Exit();
        _retired.push_back(std::move(_currentState));
    }
    _currentState = std::move(newState);
    if (_currentState)
        _currentState->Enter();
}

void StateMachine::Update() {
    _retired.clear();
    if (_currentState)
        _currentState->Execute();
}

} // namespace hm
