// UIEnableController: a button that shows some objects and hides others when clicked.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/ref.h"
#include "platform/ui/button.h"

namespace hm {

// Shows EnableList first, then hides DisableList, so an object in both ends hidden. An entry
// whose object is gone is skipped with a warning naming this component's object.
class UIEnableController : public Component {
public:
    std::vector<Ref<GameObject>> EnableList;
    std::vector<Ref<GameObject>> DisableList;

    void Start() override;
    void OnDestroy() override;

    void OnClickEvent();
    void EnableControlls();
    void DisableControlls();

private:
    Ref<Button> _button;
    EventToken _listening;
};

} // namespace hm
