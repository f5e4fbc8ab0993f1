// InputField: the character limit in code points, typing and focus.
#include "platform/ui/input_field.h"

#include "platform/engine/engine.h"
#include "platform/ui/pointer_dispatcher.h"

namespace hm {

namespace {
// Holds a UTF-8 value and the focus that allows editing it. Assigned, typed and deleted text all
// pass through Set, which clips the value, stores it, refreshes the display and then raises the
// change event. Typing and deletion do nothing until a click or direct call has focused the field,
// and losing focus raises the end-of-edit event.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

// Length of the well-formed UTF-8 character starting at `text[i]`, or 0 when it is malformed.
std::size_t CharacterLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    // Bytes 0x80 to 0xC1 and 0xF5 upwards match no branch and keep length 0, since none can start
    // a UTF-8 character.
    if (lead < 0x80u)
        length = 1;
    else if (lead >= 0xC2u && lead <= 0xDFu)
        length = 2;
    else if (lead >= 0xE0u && lead <= 0xEFu)
        length = 3;
    else if (lead >= 0xF0u && lead <= 0xF4u)
        length = 4;
    if (length == 0 || i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if (!IsContinuation(static_cast<unsigned char>(text[i + k])))
            return 0;
    }
    return length;
}

// The longest well-formed prefix of at most `limit` characters (no limit when 0).
std::string Clip(std::string_view text, int limit) {
    std::string out;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = CharacterLength(text, i);
        if (length == 0) {
            // Skipping one byte lets the scan resume at the next lead: 'a', 0xC3, 'b' gives "ab".
            // Skipped bytes do not count towards the limit.
            ++i;
            continue;
        }
        if (limit > 0 && count >= static_cast<std::size_t>(limit))
            break;
        out.append(text.substr(i, length));
        ++count;
        i += length;
    }
    return out;
}
} // namespace

std::size_t InputField::CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        if (!IsContinuation(static_cast<unsigned char>(c)))
            ++count;
    }
    return count;
}

void InputField::Set(std::string value, bool notify) {
    value = Clip(value, CharacterLimit);
    // Compared after clipping: with a limit of 3, setting "abcd" over "abc" raises nothing.
    const bool changed = value != _value;
    _value = std::move(value);
    ShowValue();
    if (changed && notify)
        OnValueChanged.Raise(_value);
}

void InputField::SetValue(std::string_view value) {
    Set(std::string(value), true);
}

void InputField::SetValueWithoutNotify(std::string_view value) {
    Set(std::string(value), false);
}

void InputField::ActivateInputField() {
    if (_isFocused || !IsInteractable())
        return;
    _isFocused = true;
    if (PointerDispatcher* dispatcher = GetEngine().System<PointerDispatcher>())
        dispatcher->SetSelected(&GetGameObject());
}

void InputField::DeactivateInputField() {
    if (!_isFocused)
        return;
    // Cleared before the event, so a handler that deactivates the field again does not raise it
    // twice.
    _isFocused = false;
    OnEndEdit.Raise(_value);
}

void InputField::InsertText(std::string_view typed) {
    if (!_isFocused)
        return;
    std::string text = _value;
    bool submit = false;
    for (char c : typed) {
        if (c == '\n' || c == '\r') {
            // The rest of the input is dropped: "ab\ncd" appends "ab" and submits.
            submit = true;
            break;
        }
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20u || byte == 0x7Fu)
            continue;
        text.push_back(c);
    }
    // Stored before Submit, so OnEndEdit carries the new text.
    Set(std::move(text), true);
    if (submit)
        Submit();
}

void InputField::DeleteBackward() {
    if (!_isFocused || _value.empty())
        return;
    // Steps back over continuation bytes to the lead: for 61 C3 A9, end goes from 2 to 1 and "a"
    // remains.
    std::size_t end = _value.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(_value[end])))
        --end;
    Set(_value.substr(0, end), true);
}

void InputField::Awake() {
    ShowValue();
}

void InputField::OnDisable() {
    Widget::OnDisable();
    DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData& /*eventData*/) {
    ActivateInputField();
}

void InputField::ShowValue() {
    if (Text* text = TextComponent.Get())
        text->Value = _value;
    if (Text* placeholder = Placeholder.Get())
        placeholder->SetEnabled(_value.empty());
}

} // namespace hm
