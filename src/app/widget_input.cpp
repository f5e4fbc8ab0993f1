// The script's field and drop-down input.
#include "app/widget_input.h"

#include "platform/engine/engine.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"

namespace hm {

namespace {

// Text with a slash is taken as a scene path, anything else as an object name. The active scene is
// searched before the persistent one.
GameObject* FindActive(Engine& engine, std::string_view nameOrPath) {
    for (const Scene* scene : {engine.ActiveScene(), &engine.PersistentScene()}) {
        if (scene == nullptr)
            continue;
        GameObject* found = nameOrPath.find('/') != std::string_view::npos
                                ? scene->FindByPath(nameOrPath)
                                : scene->Find(nameOrPath);
        // The first match settles the search. An inactive object in the active scene gives null,
        // even if the persistent scene has an active one of the same name.
        if (found != nullptr)
            return found->ActiveInHierarchy() ? found : nullptr;
    }
    return nullptr;
}

} // namespace

bool TypeIntoWidget(Engine& engine, std::string_view nameOrPath, std::string_view text) {
    GameObject* target = FindActive(engine, nameOrPath);
    InputField* field = target != nullptr ? target->GetComponent<InputField>() : nullptr;
    if (field == nullptr || !field->IsInteractable())
        return false;
    // Submit comes last so that the edit ends with the new text already in the field.
    field->ActivateInputField();
    field->SetValue(text);
    field->Submit();
    return true;
}

bool PickInWidget(Engine& engine, std::string_view nameOrPath, int index) {
    GameObject* target = FindActive(engine, nameOrPath);
    Dropdown* dropdown = target != nullptr ? target->GetComponent<Dropdown>() : nullptr;
    // With three options, indices 0 to 2 pass, while -1 and 3 are refused before anything changes.
    if (dropdown == nullptr || !dropdown->IsInteractable() || index < 0 ||
        index >= static_cast<int>(dropdown->Options.size()))
        return false;
    dropdown->SetValue(index);
    dropdown->Hide();
    return true;
}

} // namespace hm
