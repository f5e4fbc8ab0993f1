// Writes through weak links to interface parts: a part that is missing or destroyed is passed
// over, so a panel built without one of its optional parts still works.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/text.h"

namespace hm {

// Changes nothing (and so raises no enable or disable) when the part already shows as asked.
inline void SetShown(const Ref<GameObject>& part, bool isShown) {
    if (GameObject* go = part.Get(); go != nullptr && go->ActiveSelf() != isShown)
        go->SetActive(isShown);
}

inline void SetText(const Ref<Text>& part, std::string_view value) {
    if (Text* text = part.Get())
        text->Value = std::string(value);
}

} // namespace hm
