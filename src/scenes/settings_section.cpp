// The world scene's settings: the changer, and the window with its four drop-downs.
#include "scenes/settings_section.h"

#include <string>

#include "platform/ui/rect_transform.h"
#include "scenes/pop_ups_section.h"
#include "scenes/scene_section.h"
#include "scenes/settings_widgets.h"
#include "settings/player_graphic_settings.h"
#include "settings/settings_changer.h"
#include "settings/settings_window.h"

namespace hm {

namespace {
// Adds the settings components to the "Settings" root, builds the settings window on the interface
// canvas and connects its widgets to SettingsWindow. One table drives the four rows, and a row's
// position in it is also its index in the drop-down array, which both the constructor call and the
// bindings depend on. The widgets come first, because the component takes references to them and
// the listeners then need a reference to the component.
constexpr Vec2 PANEL_SIZE{980.0f, 620.0f};
constexpr Vec2 DROPDOWN_SIZE{380.0f, 84.0f};
constexpr float ROW_HEIGHT = 100.0f;
// Measured from the frame's centre, like the other rows: they fall at 150, 50, -50 and -150. With
// drop-downs 84 high, a gap of 16 remains between them.
constexpr float FIRST_ROW_Y = 150.0f;

// Name is the drop-down's object name; Term serves both as the label's object name and as its text
// term.
struct Row {
    std::string_view Name;
    std::string_view Term;
};
// Reordering these rows also means changing the fixed indexes used further down.
constexpr Row ROWS[] = {{"SoundDropdown", "SettingsSound"},
                        {"MusicDropdown", "SettingsMusic"},
                        {"SensitivityDropdown", "SettingsSensitivity"},
                        {"DrawRangeDropdown", "SettingsDrawRange"}};

// The handler is a template argument, so the listener has to capture only the window reference,
// which it checks before each call.
template <void (SettingsWindow::*Change)(int)>
void Bind(Dropdown& dropdown, Ref<SettingsWindow> window) {
    dropdown.OnValueChanged.AddSceneListener([window](int index) {
        if (SettingsWindow* w = window.Get())
            (w->*Change)(index);
    });
}
} // namespace

void BuildSettings(Scene& scene, const GameServices& services) {
    GameObject& settings = SceneRoot(scene, "Settings");
    settings.AddComponent<SettingsChanger>();
    settings.AddComponent<PlayerGraphicSettings>();

    Localization* loc = services.localization;
    GameObject& window = UiChild(InterfaceRoot(scene), std::string(SETTINGS_WINDOW_NAME));
    // The window's first child is what opens and closes.
    GameObject& panel = UiChild(window, "Panel");
    UiBackdrop(panel);
    GameObject& frame = UiPanel(panel, "Frame", "Textures/UI/Window", {0.5f, 0.5f}, PANEL_SIZE);
    GameObject& title = UiChild(frame, "Title");
    // Placed rectangles hang from their anchor: the title's top edge, the back button's bottom.
    title.GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {700.0f, 80.0f}, {0.0f, -20.0f});
    UiLabel(title, "SettingsTitle", loc, 44.0f, TextAlignment::MiddleCenter, FRAME_TEXT);

    // Filled by the loop below, one entry per table row, before any entry is dereferenced.
    Dropdown* dropdowns[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        const float y = FIRST_ROW_Y - ROW_HEIGHT * static_cast<float>(i);
        GameObject& label = UiChild(frame, std::string(ROWS[i].Term));
        // Label and drop-down sit on either side of the centre: the label spans -430 to -10, the
        // drop-down 30 to 410, both inside the frame's half width of 490.
        label.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {420.0f, DROPDOWN_SIZE.y},
                                                   {-220.0f, y});
        UiLabel(label, std::string(ROWS[i].Term), loc, 32.0f, TextAlignment::MiddleLeft,
                FRAME_TEXT);
        dropdowns[i] =
            &UiDropdown(frame, std::string(ROWS[i].Name), {0.5f, 0.5f}, DROPDOWN_SIZE, {220.0f, y});
    }

    Button& back = UiButton(frame, "SettingsBack", "Textures/UI/ButtonGreen", {0.5f, 0.0f},
                            {300.0f, 88.0f}, {0.0f, 24.0f}, "back", loc);
    GameObject& infoObject = UiPanel(frame, "SettingsInfo", "Textures/UI/Button", {1.0f, 1.0f},
                                     {88.0f, 88.0f}, {-20.0f, -20.0f});
    Button& info = infoObject.AddComponent<Button>();
    // No localization is passed, since the question mark is not a term to translate.
    UiLabel(infoObject, "?", nullptr, 44.0f);

    // The music drop-down goes first here although the table starts with sound, hence index 1
    // before index 0.
    SettingsWindow& component = window.AddComponent<SettingsWindow>(
        SettingsWindow::Dropdowns{Ref<Dropdown>(*dropdowns[1]), Ref<Dropdown>(*dropdowns[0]),
                                  Ref<Dropdown>(*dropdowns[2]), Ref<Dropdown>(*dropdowns[3])},
        Ref<Window>(), std::vector<Ref<GameObject>>{Ref<GameObject>(frame)});
    component.SetLocalization(loc);
    const Ref<SettingsWindow> ref(component);
    // These indexes follow the table's order, not that of the constructor call above.
    Bind<&SettingsWindow::ChangeSound>(*dropdowns[0], ref);
    Bind<&SettingsWindow::ChangeMusic>(*dropdowns[1], ref);
    Bind<&SettingsWindow::ChangeSensitivity>(*dropdowns[2], ref);
    Bind<&SettingsWindow::ChangeDrawRange>(*dropdowns[3], ref);
    back.OnClick.AddSceneListener([ref] {
        if (SettingsWindow* w = ref.Get())
            w->BackToPause();
    });
    info.OnClick.AddSceneListener([ref] {
        if (SettingsWindow* w = ref.Get())
            w->OpenInfo();
    });
    // Only the panel is switched off; the window object with its component stays active.
    panel.SetActive(false);
}

} // namespace hm
