// Dropdown: a choice among options with text and icon, picked from a list that opens below it.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/widget.h"

namespace hm {

struct DropdownOption {
    std::string Text;
    // Sprite resource name; empty for none.
    std::string Icon;
};

// How the opened list looks; the defaults draw plain white rows with small dark-on-white text.
struct DropdownListStyle {
    std::string ListSprite;
    std::string ItemSprite;
    Color ItemTint{};
    float ItemFontSize = 14.0f;
    Color ItemTextTint{};
    TextAlignment ItemAlignment = TextAlignment::UpperLeft;
};

// A tap opens the list: a "Blocker" that fills the root canvas (a tap on it closes the list)
// and a "Dropdown List" below the dropdown with one "Item <index>" row per option, both made
// the last children of the root canvas so they draw over everything. Tapping a row picks it.
class Dropdown : public Widget, public IPointerClickHandler {
public:
    static constexpr std::string_view LIST_NAME = "Dropdown List";
    static constexpr std::string_view BLOCKER_NAME = "Blocker";

    // Change freely, then RefreshShownValue (the value is kept inside the new range).
    std::vector<DropdownOption> Options;
    // Raised with the new index whenever it changes.
    UIEvent<int> OnValueChanged;
    // Optional: show the chosen option's text and icon.
    Ref<Text> CaptionText;
    Ref<Image> CaptionImage;
    // Height of one list row in canvas units; 0 takes the dropdown's own height.
    float ItemHeight = 0.0f;
    DropdownListStyle ListStyle;

    // Index of the chosen option; 0 when there are none.
    int Value() const { return _value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<DropdownOption>& options);
    void ClearOptions();
    void RefreshShownValue();

    bool IsExpanded() const { return static_cast<bool>(_list); }
    void Show();
    void Hide();
    GameObject* List() const { return _list.Get(); }

    void Awake() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData& eventData) override;

private:
    int Valid(int index) const;
    void Set(int index, bool notify);

    int _value = 0;
    Ref<GameObject> _list;
    Ref<GameObject> _blocker;
};

// One row of an open list.
class DropdownItem : public Widget, public IPointerClickHandler {
public:
    DropdownItem(Ref<Dropdown> owner, int index) : _owner(owner), _index(index) {}
    int Index() const { return _index; }
    void OnPointerClick(const PointerEventData& eventData) override;

private:
    Ref<Dropdown> _owner;
    int _index;
};

// The screen-wide catcher behind an open list.
class DropdownBlocker : public Component, public IPointerClickHandler {
public:
    explicit DropdownBlocker(Ref<Dropdown> owner) : _owner(owner) {}
    void OnPointerClick(const PointerEventData& eventData) override;

private:
    Ref<Dropdown> _owner;
};

} // namespace hm
