// Dropdown: the value, the caption and the list it builds while open.
#include "platform/ui/dropdown.h"

#include <algorithm>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace hm {

namespace {
GameObject& CreateChild(Transform& parent, std::string name) {
    return parent.GetGameObject().GetScene().CreateObject(std::move(name), &parent);
}
} // namespace

// The empty case is handled apart because std::clamp needs an upper bound no lower than 0. With
// three options, 7 becomes 2 and -1 becomes 0.
int Dropdown::Valid(int index) const {
    if (Options.empty())
        return 0;
    return std::clamp(index, 0, static_cast<int>(Options.size()) - 1);
}

// The comparison uses the clamped index: with three options and 2 chosen, setting 9 raises
// nothing. Value and caption are updated before the event, so handlers read the new state.
void Dropdown::Set(int index, bool notify) {
    const int valid = Valid(index);
    const bool changed = valid != _value;
    _value = valid;
    RefreshShownValue();
    if (changed && notify)
        OnValueChanged.Raise(_value);
}

void Dropdown::SetValue(int index) {
    Set(index, true);
}

void Dropdown::SetValueWithoutNotify(int index) {
    Set(index, false);
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
    Options.insert(Options.end(), options.begin(), options.end());
    RefreshShownValue();
}

// The value falls back to 0 without raising OnValueChanged.
void Dropdown::ClearOptions() {
    Options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Options may have shrunk since the last call: a value of 4 with two options left becomes 1,
    // and no event is raised.
    _value = Valid(_value);
    const DropdownOption* shown =
        Options.empty() ? nullptr : &Options[static_cast<std::size_t>(_value)];
    if (Text* caption = CaptionText.Get())
        caption->Value = shown ? shown->Text : std::string();
    if (Image* icon = CaptionImage.Get()) {
        icon->Sprite = shown ? shown->Icon : std::string();
        // An option without an icon hides the image.
        icon->SetEnabled(shown && !shown->Icon.empty());
    }
}

void Dropdown::Awake() {
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Widget::OnDisable();
    // The open list hangs under the root canvas, not under the dropdown, so it would stay on
    // screen if it were not closed here.
    Hide();
}

void Dropdown::OnPointerClick(const PointerEventData& /*eventData*/) {
    if (!IsInteractable())
        return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

// Does nothing when the list is already open or there are no options. Without a root canvas the
// list goes under the dropdown's own parent.
void Dropdown::Show() {
    if (IsExpanded() || Options.empty() || !IsActiveAndEnabled())
        return;
    const RectTransform* own = GetComponent<RectTransform>();
    Canvas* canvas = RectTransform::RootCanvasOf(GetGameObject());
    Transform* parent = canvas ? &canvas->GetTransform() : GetTransform().Parent();
    if (!own || !parent)
        return;

    // The blocker is created before the list, so the list is the later sibling and its rows lie in
    // front of the blocker.
    GameObject& blocker = CreateChild(*parent, std::string(BLOCKER_NAME));
    blocker.AddComponent<RectTransform>().StretchToParent();
    // Fully transparent: the image gives touches something to hit without showing anything.
    blocker.AddComponent<Image>().Tint = {0.0f, 0.0f, 0.0f, 0.0f};
    blocker.AddComponent<DropdownBlocker>(Ref<Dropdown>(this));
    _blocker = blocker;

    // Sizes in the parent's units, so the list matches the dropdown whatever the canvas scale.
    const UIFrame parentFrame = RectTransform::FrameOf(parent->GetGameObject());
    const Rect area = own->ScreenRect();
    // The screen rectangle is in pixels: at scale 2, a dropdown 320 pixels wide gives a list 160
    // units wide. A zero scale gives 0 instead of a division by zero.
    const float width = parentFrame.Scale.x != 0.0f ? area.width / parentFrame.Scale.x : 0.0f;
    const float rowHeight = ItemHeight > 0.0f             ? ItemHeight
                            : parentFrame.Scale.y != 0.0f ? area.height / parentFrame.Scale.y
                                                          : 0.0f;
    const std::size_t count = Options.size();

    GameObject& list = CreateChild(*parent, std::string(LIST_NAME));
    RectTransform& listRect = list.AddComponent<RectTransform>();
    // With both anchors on one point, SizeDelta is the list's whole size.
    listRect.AnchorMin = listRect.AnchorMax = {0.0f, 0.0f};
    listRect.SizeDelta = {width, rowHeight * static_cast<float>(count)};
    // Below the dropdown, unless the rows would leave the screen there and fit above it: a
    // row off the screen could never be tapped. (Screen y grows upwards from the bottom.)
    const float listHeight = listRect.SizeDelta.y * parentFrame.Scale.y;
    const Rect screen = parentFrame.ScreenRect();
    const float screenTop = screen.y + screen.height;
    // Take a dropdown with its bottom at 100 and height 40, a list 150 high and a screen from 0 to
    // 1080: below it would reach -50, above it ends at 290, so it opens above. If neither side
    // fits, it stays below.
    const bool isAbove =
        area.y - listHeight < screen.y && area.y + area.height + listHeight <= screenTop;
    // The pivot is the list edge that touches the dropdown: its bottom edge when opening above,
    // its top edge when opening below.
    listRect.Pivot = {0.0f, isAbove ? 0.0f : 1.0f};
    listRect.SetPosition({area.x, isAbove ? area.y + area.height : area.y});
    list.AddComponent<Image>().Sprite = ListStyle.ListSprite;
    _list = list;

    for (std::size_t i = 0; i < count; ++i) {
        GameObject& row = CreateChild(list.GetTransform(), "Item " + std::to_string(i));
        RectTransform& rowRect = row.AddComponent<RectTransform>();
        // Rows hang from the list's top edge and span its full width, so only the height is set.
        // At a row height of 30, row 2 sits at -60.
        rowRect.AnchorMin = {0.0f, 1.0f};
        rowRect.AnchorMax = {1.0f, 1.0f};
        rowRect.Pivot = {0.5f, 1.0f};
        rowRect.SizeDelta = {0.0f, rowHeight};
        rowRect.AnchoredPosition = {0.0f, -rowHeight * static_cast<float>(i)};
        Image& rowImage = row.AddComponent<Image>();
        rowImage.Sprite = ListStyle.ItemSprite;
        rowImage.Tint = ListStyle.ItemTint;
        row.AddComponent<DropdownItem>(Ref<Dropdown>(this), static_cast<int>(i));

        GameObject& label = CreateChild(row.GetTransform(), "Item Label");
        label.AddComponent<RectTransform>().StretchToParent();
        Text& text = label.AddComponent<Text>();
        text.Value = Options[i].Text;
        text.FontSize = ListStyle.ItemFontSize;
        text.Tint = ListStyle.ItemTextTint;
        text.Alignment = ListStyle.ItemAlignment;
        // The label and icon let touches through, so a tap lands on the row, which has the click
        // handler.
        text.RaycastTarget = false;
        if (!Options[i].Icon.empty()) {
            GameObject& iconObject = CreateChild(row.GetTransform(), "Item Icon");
            iconObject.AddComponent<RectTransform>().StretchToParent();
            Image& icon = iconObject.AddComponent<Image>();
            icon.Sprite = Options[i].Icon;
            icon.RaycastTarget = false;
        }
    }
}

void Dropdown::Hide() {
    // Deactivated at once so the same frame's later touches cannot reach the rows; freed at
    // the end of the frame.
    for (Ref<GameObject>* part : {&_list, &_blocker}) {
        if (GameObject* go = part->Get()) {
            go->SetActive(false);
            go->GetEngine().Destroy(*go);
        }
        // Clearing the reference makes IsExpanded false at once, so Show can open a new list
        // before the old objects are freed.
        part->Reset();
    }
}

void DropdownItem::OnPointerClick(const PointerEventData& /*eventData*/) {
    Dropdown* owner = _owner.Get();
    // A row can outlast its dropdown or the closing of its list, so both are checked before the
    // pick counts.
    if (!owner || !owner->IsExpanded() || !IsInteractable())
        return;
    // Picking the option already chosen raises no event but still closes the list.
    owner->SetValue(_index);
    owner->Hide();
}

// There is no interactable check here, so an open list can still be dismissed after the dropdown
// has been switched off for input.
void DropdownBlocker::OnPointerClick(const PointerEventData& /*eventData*/) {
    if (Dropdown* owner = _owner.Get())
        owner->Hide();
}

} // namespace hm
