// InputField: a single line of text the player types into after tapping the field.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/ref.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/widget.h"

namespace hm {

// A tap focuses the field and makes it the dispatcher's selected object; the client sends
// typed text to the focused field. Pressing anything else, Submit, or a typed line break ends
// the edit and raises OnEndEdit.
class InputField : public Widget,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    // Maximum length in characters (code points); 0 for none.
    int CharacterLimit = 0;
    // Optional: shows the value; the placeholder shows while the value is empty.
    Ref<Text> TextComponent;
    Ref<Text> Placeholder;
    UIEvent<const std::string&> OnValueChanged;
    UIEvent<const std::string&> OnEndEdit;

    const std::string& Value() const { return _value; }
    // Cut to CharacterLimit (and to whole UTF-8 characters); raises OnValueChanged if changed.
    void SetValue(std::string_view value);
    void SetValueWithoutNotify(std::string_view value);

    bool IsFocused() const { return _isFocused; }
    void ActivateInputField();
    void DeactivateInputField();

    // Typing while focused. Control characters are dropped; a line break submits. Malformed
    // UTF-8 is dropped byte by byte, never cut into the value.
    void InsertText(std::string_view typed);
    // Removes the last character.
    void DeleteBackward();
    void Submit() { DeactivateInputField(); }

    // Characters (code points) in a UTF-8 text.
    static std::size_t CharacterCount(std::string_view text);

    void Awake() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData& eventData) override;
    void OnSelect() override {}
    void OnDeselect() override { DeactivateInputField(); }

private:
    void Set(std::string value, bool notify);
    void ShowValue();

    std::string _value;
    bool _isFocused = false;
};

} // namespace hm
