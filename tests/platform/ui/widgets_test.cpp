// Toggle, slider, dropdown and input field driven by touches and presses in a loaded scene.
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace hm {
namespace {

using test::MakeCanvas;
using test::MakeRect;

using test::UIFixture;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::FloatNear;
using ::testing::IsEmpty;

// Toggle (100,600 50x50), Slider (100,500 400x40), Dropdown (100,400 200x50), Name field
// (100,300 300x50), Other (600,100 100x100, a plain button-free image).
class WidgetsTest : public UIFixture {
protected:
    // Load runs this builder and then ticks one frame, so each test starts on a scene that has
    // been through a frame. MakeRect takes positions from the parent's lower-left corner and the
    // canvas has one pixel per unit, so touch points compare directly with these numbers: a tap at
    // (120, 620) lands 20 units inside the toggle at (100, 600). Moving a rectangle here means
    // changing the taps in the tests.
    void SetUp() override {
        Load([](Scene& scene) {
            GameObject& canvas = MakeCanvas(scene);
            GameObject& toggle = MakeRect(scene, canvas, "Toggle", {100, 600, 50, 50});
            GameObject& mark = MakeRect(scene, toggle, "Checkmark", {0, 0, 50, 50});
            // The mark covers the whole toggle and MakeRect gave it an image that catches
            // pointers. With that switched off, a touch reaches the toggle underneath.
            mark.GetComponent<Image>()->RaycastTarget = false;
            toggle.AddComponent<Toggle>().Checkmark = mark.GetComponent<Image>();

            GameObject& slider = MakeRect(scene, canvas, "Slider", {100, 500, 400, 40});
            // The fill's own size does not matter: the slider stretches it through its anchors,
            // which the slider test reads back as AnchorMax.x.
            GameObject& fill = MakeRect(scene, slider, "Fill", {0, 0, 0, 0});
            fill.GetComponent<Image>()->RaycastTarget = false;
            Slider& s = slider.AddComponent<Slider>();
            s.FillRect = fill.GetComponent<RectTransform>();

            GameObject& dropdown = MakeRect(scene, canvas, "Dropdown", {100, 400, 200, 50});
            GameObject& caption = scene.CreateObject("Caption", &dropdown.GetTransform());
            Dropdown& d = dropdown.AddComponent<Dropdown>();
            d.CaptionText = caption.AddComponent<Text>();
            // The order is part of the tests: a row's number is the value it picks, so "Item 2"
            // gives 2 and the caption "Hard".
            d.Options = {{"Easy", "Icons/easy"}, {"Normal", ""}, {"Hard", "Icons/hard"}};

            GameObject& field = MakeRect(scene, canvas, "Name", {100, 300, 300, 50});
            field.AddComponent<InputField>().TextComponent =
                scene.CreateObject("Label", &field.GetTransform()).AddComponent<Text>();
            // A tap target outside the other widgets. The tests tap it at (650, 150) to close the
            // dropdown's list and to take the selection from the input field.
            MakeRect(scene, canvas, "Other", {600, 100, 100, 100});
        });
    }

    template <class T>
    T& Widget(const char* name) {
        // The object must exist and carry a T, because the component pointer is dereferenced
        // without a check.
        return *Find(name).GetComponent<T>();
    }
};

TEST_F(WidgetsTest, ToggleFlipsOnTapAndReportsChangesOnly) {
    Toggle& toggle = Widget<Toggle>("Toggle");
    std::vector<bool> changes;
    toggle.OnValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    const Image& mark = *Find("Checkmark").GetComponent<Image>();
    EXPECT_FALSE(mark.IsEnabled());

    Tap({120, 620});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mark.IsEnabled());
    // None of these steps may add to the changes: setting the value it already has, a silent
    // switch to off, and a tap while not interactable. The silent switch leaves the toggle off, so
    // a tap that got through would show both as on and as a second entry.
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    toggle.Interactable = false;
    Tap({120, 620});
    EXPECT_THAT(changes, ElementsAre(true));
    EXPECT_FALSE(toggle.IsOn());
}

TEST_F(WidgetsTest, SliderFollowsTheFingerAndKeepsItsValueValid) {
    Slider& slider = Widget<Slider>("Slider");
    slider.SetMaxValue(10.0f);
    std::vector<float> changes;
    slider.OnValueChanged.Subscribe([&](float v) { changes.push_back(v); });

    // Down at a quarter, then along without waiting for the drag threshold, past the end.
    Drag({200, 520}, {{203, 520}, {600, 520}});
    // The slider spans x 100 to 500 with a range of 0 to 10. x = 200 gives 100/400 * 10 = 2.5, x =
    // 203 gives 2.575, and x = 600 lies past the end and is held at 10. The release at 600 changes
    // nothing, so it adds no fourth entry.
    EXPECT_THAT(changes, ElementsAre(FloatEq(2.5f), FloatNear(2.575f, 1e-4f), FloatEq(10.0f)));
    EXPECT_EQ(Find("Fill").GetComponent<RectTransform>()->AnchorMax.x, 1.0f);

    changes.clear();
    slider.SetWholeNumbers(true);
    slider.SetValue(3.4f);
    slider.SetValue(3.2f); // rounds to the same 3: no event
    // The value 3 now lies below the range and is pulled up to 5, which raises the second event.
    slider.SetMinValue(5.0f);
    slider.SetMaxValue(1.0f); // below the minimum: raised to it
    // NaN must neither raise an event nor reach the value.
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_THAT(changes, ElementsAre(3.0f, 5.0f));
    EXPECT_EQ(slider.MaxValue(), 5.0f);
    // The range is now 5 to 5. An empty range has to give 0 here, not the result of 0 / 0.
    EXPECT_EQ(slider.NormalizedValue(), 0.0f);

    slider.Direction = SliderDirection::RightToLeft;
    // Widens the range to 5 to 9 before the changes are cleared, so that only the tap is recorded.
    slider.SetMaxValue(9.0f);
    changes.clear();
    Tap({200, 520}); // a quarter from the left is three quarters of a right-to-left slider
    // 5 + 0.75 * (9 - 5) = 8.
    EXPECT_THAT(changes, ElementsAre(8.0f));
}

TEST_F(WidgetsTest, DropdownOpensAListWhoseRowsPickTheValue) {
    Dropdown& dropdown = Widget<Dropdown>("Dropdown");
    std::vector<int> changes;
    dropdown.OnValueChanged.Subscribe([&](int v) { changes.push_back(v); });
    EXPECT_EQ(Find("Caption").GetComponent<Text>()->Value, "Easy");

    Tap({150, 420});
    ASSERT_TRUE(dropdown.IsExpanded());
    // Rows hang below the dropdown, one dropdown height each, on top of everything.
    const Rect row2 =
        Find("Canvas/Dropdown List/Item 2").GetComponent<RectTransform>()->ScreenRect();
    // The dropdown's bottom edge is at 400 and each row is 50 high: Item 0 starts at 350, Item 1
    // at 300 and Item 2 at 250.
    EXPECT_EQ(row2, (Rect{100, 250, 200, 50}));
    EXPECT_EQ(dispatcher.Raycast({150, 320})->Name(), "Item 1") << "over the name field";
    EXPECT_NE(engine.ActiveScene()->FindByPath("Canvas/Dropdown List/Item 2/Item Icon"), nullptr);

    Tap({150, 270});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_THAT(changes, ElementsAre(2));
    EXPECT_EQ(Find("Caption").GetComponent<Text>()->Value, "Hard");

    // Opened by name and closed by a tap anywhere else, which the blocker takes.
    EXPECT_EQ(dispatcher.Press("Dropdown"), PressResult::Pressed);
    Tap({650, 150});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_THAT(changes, ElementsAre(2));
    engine.Tick(FRAME);
    // Asks the scene directly, since the fixture's Find would fail the test on the null wanted
    // here. A full frame runs first, so the list's objects need not be gone by the end of the tap.
    EXPECT_EQ(engine.ActiveScene()->Find(Dropdown::LIST_NAME), nullptr);

    // The value stays inside the options as they change.
    dropdown.Options.resize(1);
    // Options is resized directly, so the dropdown is told to refresh before its value is read.
    // The old value 2 has no option any more and becomes 0.
    dropdown.RefreshShownValue();
    EXPECT_EQ(dropdown.Value(), 0);
    dropdown.ClearOptions();
    // With no options left, the value settles at 0, not at 4 or at -1.
    dropdown.SetValue(4);
    EXPECT_EQ(dropdown.Value(), 0);
}

TEST_F(WidgetsTest, ADropdownNearTheBottomOpensUpwardsInItsStyleSoEveryRowCanBeTapped) {
    Dropdown& dropdown = Widget<Dropdown>("Dropdown");
    // 150 units of rows do not fit under a dropdown 60 units above the screen's bottom.
    Find("Dropdown").GetComponent<RectTransform>()->AnchoredPosition = {100.0f, 60.0f};
    dropdown.ListStyle.ItemSprite = "Rows/plain";
    dropdown.ListStyle.ItemFontSize = 30.0f;

    Tap({150, 80});
    ASSERT_TRUE(dropdown.IsExpanded());
    const auto rowRect = [this](const char* row) {
        return Find(std::string("Canvas/Dropdown List/") + row)
            .GetComponent<RectTransform>()
            ->ScreenRect();
    };
    // The dropdown spans y 60 to 110, so the list occupies 110 to 260 above it. The rows keep
    // their order from top to bottom: Item 0 at 210, Item 1 at 160, Item 2 at 110.
    EXPECT_EQ(rowRect("Item 0"), (Rect{100, 210, 200, 50}));
    EXPECT_EQ(rowRect("Item 2"), (Rect{100, 110, 200, 50}));
    EXPECT_EQ(Find("Canvas/Dropdown List/Item 1").GetComponent<Image>()->Sprite, "Rows/plain");
    EXPECT_FLOAT_EQ(Find("Canvas/Dropdown List/Item 1/Item Label").GetComponent<Text>()->FontSize,
                    30.0f);
    Tap({150, 130});
    EXPECT_EQ(dropdown.Value(), 2);
}

TEST_F(WidgetsTest, InputFieldTakesTypingUntilAnotherPressEndsTheEdit) {
    InputField& field = Widget<InputField>("Name");
    field.CharacterLimit = 5;
    std::vector<std::string> ended;
    field.OnEndEdit.Subscribe([&](const std::string& text) { ended.push_back(text); });

    field.InsertText("ignored");
    EXPECT_EQ(field.Value(), "") << "not focused yet";
    Tap({150, 320});
    ASSERT_TRUE(field.IsFocused());
    EXPECT_EQ(dispatcher.Selected(), &Find("Name"));

    // The limit counts characters, not bytes; malformed bytes and control characters go.
    field.InsertText("Gr\xC3\xBC\x80\tn\xFF"
                     "enland");
    // Kept are G, r, the two-byte character, n and e, which makes five. The stray 0x80 and 0xFF
    // and the tab are dropped without using up the limit, and "nland" comes too late. The literal
    // is split after \xFF because the e would otherwise be read as one more hex digit.
    EXPECT_EQ(field.Value(), "Gr\xC3\xBCne");
    EXPECT_EQ(InputField::CharacterCount(field.Value()), 5u);
    // Each call removes one character: first the e, then the n.
    field.DeleteBackward();
    field.DeleteBackward();
    EXPECT_EQ(field.Value(), "Gr\xC3\xBC");
    EXPECT_EQ(Find("Label").GetComponent<Text>()->Value, "Gr\xC3\xBC");

    Tap({650, 150}); // another object: the field loses the selection
    EXPECT_FALSE(field.IsFocused());
    EXPECT_THAT(ended, ElementsAre("Gr\xC3\xBC"));

    Tap({150, 320});
    // The kept text and "!" make four characters, so the limit of five still has room for the l.
    // Its absence shows that the line break ended the insertion.
    field.InsertText("!\nlost");
    EXPECT_FALSE(field.IsFocused()) << "a line break submits";
    EXPECT_THAT(ended, ElementsAre("Gr\xC3\xBC", "Gr\xC3\xBC!"));
}

} // namespace
} // namespace hm
