// Builds the main menu's windows on the interface canvas and wires their buttons.
#include "scenes/main_menu_windows_section.h"

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "scenes/pop_ups_section.h"
#include "ui/infinite_scroll_animation.h"
#include "ui/window_info_pop_up.h"
#include "worlds/choose_world_type_pop_up.h"
#include "worlds/common_back_ground_controller.h"
#include "worlds/main_menu_music_manager.h"
#include "worlds/main_menu_pop_ups.h"
#include "worlds/main_menu_window.h"
#include "worlds/save_world_slot.h"
#include "worlds/survival_creative_window.h"
#include "worlds/world_seed_generator.h"

namespace hm {

namespace {

// Creates the menu's objects in one pass and joins them at the end. Small helpers produce
// rectangles, labels, buttons and framed panels, and the builder uses them to raise the
// background, the first window, the world list, the pop-ups and the loading screen under one
// interface root. Sibling order is the stacking order, with the background first and the loading
// screen last. The controllers refer to one another, so the world list is made first, the others
// receive it, and it gets its own links afterwards. Clicks are bound last, through references
// checked at each click.
constexpr Color DARK_TEXT{0.12f, 0.10f, 0.08f, 1.0f};
constexpr float SLOT_HEIGHT = 104.0f;

// The new object has no rectangle yet; callers add a RectTransform themselves, either stretched or
// placed.
GameObject& Child(GameObject& parent, std::string name) {
    return parent.GetScene().CreateObject(std::move(name), &parent.GetTransform());
}

// The anchor is a fraction of the parent's box and the last argument an offset from that point,
// with y pointing up. Anchor {0.5, 1} with offset {0, -46} is therefore 46 units below the middle
// of the top edge.
GameObject& Placed(GameObject& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 at = {}) {
    GameObject& go = Child(parent, std::move(name));
    go.AddComponent<RectTransform>().Place(anchor, size, at);
    return go;
}

// The text fills its parent, so the parent's size decides where it can appear. It ignores raycasts
// so that a tap on a caption reaches the button or field beneath it.
Text& Label(GameObject& parent, std::string name, std::string value, float fontSize,
            TextAlignment alignment = TextAlignment::MiddleCenter, Color tint = {}) {
    GameObject& go = Child(parent, std::move(name));
    go.AddComponent<RectTransform>().StretchToParent();
    Text& text = go.AddComponent<Text>();
    text.Value = std::move(value);
    text.FontSize = fontSize;
    text.Alignment = alignment;
    text.Tint = tint;
    text.RaycastTarget = false;
    return text;
}

// The image and the Button sit on the same object, and the sliced sprite lets one texture serve
// many sizes.
Button& MakeButton(GameObject& parent, std::string name, std::string caption, Vec2 anchor,
                   Vec2 size, Vec2 at, std::string sprite = "Textures/UI/Button") {
    GameObject& go = Placed(parent, std::move(name), anchor, size, at);
    Image& image = go.AddComponent<Image>();
    image.Sprite = std::move(sprite);
    image.Type = ImageType::Sliced;
    Button& button = go.AddComponent<Button>();
    // Buttons whose sprite is already a picture pass an empty caption and get no label child.
    // Otherwise the font follows the height: the 120 high Play button gets 120 * 0.42 = 50.4.
    if (!caption.empty())
        Label(go, "Label", std::move(caption), size.y * 0.42f);
    return button;
}

// A panel that fills the canvas: the first child of a window's object, shown and hidden.
GameObject& WindowPanel(GameObject& owner, std::string_view sprite, Vec2 size) {
    // The frame is a child of the dimming layer, so switching that layer off hides both. Only the
    // frame is returned; the world list's layer is later reached as child 0 of its owner, so call
    // this before giving the owner another child.
    GameObject& dim = Child(owner, "Panel");
    dim.AddComponent<RectTransform>().StretchToParent();
    dim.AddComponent<Image>().Tint = {0.0f, 0.0f, 0.0f, 0.45f};
    GameObject& frame = Placed(dim, "Frame", {0.5f, 0.5f}, size);
    Image& image = frame.AddComponent<Image>();
    image.Sprite = std::string(sprite);
    image.Type = ImageType::Sliced;
    return frame;
}

// Shared by the rename and creation windows, so both have the same 40 character limit. The field
// writes into the empty label made here, which lets taps through to the field's own image.
InputField& NameField(GameObject& parent, Vec2 at) {
    GameObject& go = Placed(parent, "NameField", {0.5f, 0.5f}, {560.0f, 72.0f}, at);
    Image& image = go.AddComponent<Image>();
    image.Sprite = "Textures/UI/InputField";
    image.Type = ImageType::Sliced;
    InputField& field = go.AddComponent<InputField>();
    field.CharacterLimit = 40;
    field.TextComponent = Label(go, "Text", "", 32.0f, TextAlignment::MiddleCenter, DARK_TEXT);
    return field;
}

// The icon and the caption are handed to the dropdown empty; no options are filled in here. The
// icon is anchored to the left edge while the caption is centred over the whole box.
Dropdown& Choice(GameObject& parent, std::string name, Vec2 at) {
    GameObject& go = Placed(parent, std::move(name), {0.5f, 0.5f}, {420.0f, 72.0f}, at);
    Image& image = go.AddComponent<Image>();
    image.Sprite = "Textures/UI/Button";
    image.Type = ImageType::Sliced;
    Dropdown& dropdown = go.AddComponent<Dropdown>();
    GameObject& icon = Placed(go, "Icon", {0.0f, 0.5f}, {56.0f, 56.0f}, {40.0f, 0.0f});
    dropdown.CaptionImage = icon.AddComponent<Image>();
    dropdown.CaptionText = Label(go, "Label", "", 30.0f);
    return dropdown;
}

// One slot: the world's lines on the left, its three buttons on the right.
SaveWorldSlot& MakeSlot(Transform& content, const Localization* localization) {
    // Serves as the factory the world list calls for its rows. The scene is taken from the content
    // object, so the row lands in the same scene as its parent.
    GameObject& slot = content.GetGameObject().GetScene().CreateObject("Slot", &content);
    RectTransform& rect = slot.AddComponent<RectTransform>();
    // Each slot is put at the same point, the top centre of the content. This function does not
    // space the rows out.
    rect.Place({0.5f, 1.0f}, {860.0f, SLOT_HEIGHT});
    Image& back = slot.AddComponent<Image>();
    back.Sprite = "Textures/UI/Slot";
    back.Type = ImageType::Sliced;

    // Placed from the slot's centre (it is 860 wide): icons, the name over its mode and
    // generator, the date over the size, then the three buttons.
    SaveWorldSlotViews views;
    // Offsets are measured from the middle, so the usable range is -430 to 430 across and -52 to
    // 52 up and down. The mode icon spans -422 to -358 and the delete button 358 to 422, leaving 8
    // units free at either end.
    const Vec2 mid{0.5f, 0.5f};
    views.ModeIcon =
        Placed(slot, "ModeIcon", mid, {64.0f, 64.0f}, {-390.0f, 0.0f}).AddComponent<Image>();
    views.WorldTypeIcon =
        Placed(slot, "GeneratorIcon", mid, {48.0f, 48.0f}, {-318.0f, 0.0f}).AddComponent<Image>();
    // Each line of text gets its own 34 high box, because Label stretches to its parent and would
    // otherwise fill the whole slot. The slot is captured by reference, which is fine only while
    // the lambda stays inside this function.
    const auto line = [&slot, mid](std::string name, Vec2 at, float width, float fontSize,
                                   TextAlignment alignment) -> Ref<Text> {
        GameObject& box = Placed(slot, std::move(name), mid, {width, 34.0f}, at);
        return Ref<Text>(Label(box, "Text", "", fontSize, alignment, DARK_TEXT));
    };
    // The name spans -300 to 40. The two boxes under it share those outer edges, -300 to -160 for
    // the mode and -140 to 40 for the generator, so a change to one width should be matched in the
    // other row.
    views.WorldNameDesc = line("Name", {-130.0f, 20.0f}, 340.0f, 30.0f, TextAlignment::MiddleLeft);
    views.GameTypeDesc = line("Mode", {-230.0f, -22.0f}, 140.0f, 22.0f, TextAlignment::MiddleLeft);
    views.WorldTypeDesc =
        line("Generator", {-50.0f, -22.0f}, 180.0f, 22.0f, TextAlignment::MiddleLeft);
    views.SaveDateDesc = line("Date", {120.0f, 16.0f}, 140.0f, 22.0f, TextAlignment::MiddleRight);
    views.SaveFileSizeDesc =
        line("Size", {120.0f, -16.0f}, 140.0f, 22.0f, TextAlignment::MiddleRight);
    // The three buttons are 64 wide and 75 apart, which leaves gaps of 11. The first begins at
    // 208, to the right of the date column that ends at 190.
    views.LoadB =
        MakeButton(slot, "Load", "", mid, {64.0f, 64.0f}, {240.0f, 0.0f}, "Textures/UI/Play");
    views.EditB = MakeButton(slot, "Edit", "Aa", mid, {64.0f, 64.0f}, {315.0f, 0.0f});
    views.DeleteB =
        MakeButton(slot, "Delete", "", mid, {64.0f, 64.0f}, {390.0f, 0.0f}, "Textures/UI/Trash");
    // Added last because the component takes the finished set of views; they are moved into it and
    // must not be used afterwards.
    return slot.AddComponent<SaveWorldSlot>(std::move(views), localization);
}

} // namespace

// Call once per scene: each call creates a full new set of windows. Objects it looks up rather
// than builds, such as the seed generator, must already be in the scene to be linked.
void BuildMainMenuWindows(Scene& scene, const GameServices& services) {
    GameObject& ui = InterfaceRoot(scene);
    const Localization* loc = services.localization;

    // The background's logo, behind every window; the world list hides it while it is open.
    GameObject& background = Child(ui, "CommonBackGround");
    background.AddComponent<RectTransform>().StretchToParent();
    // Three copies of the hills side by side drift right; the one that leaves on the right
    // comes round behind the one on the left, out of sight on the widest phone.
    GameObject& hills = Child(background, "Hills");
    hills.AddComponent<RectTransform>().StretchToParent();
    constexpr float HILLS_WIDTH = 2400.0f;
    constexpr Vec2 HILLS_SIZE{HILLS_WIDTH, 450.0f};
    std::vector<Ref<GameObject>> strips;
    for (int k = 0; k < 3; ++k) {
        // k = 0, 1, 2 gives centres at -2400, 0 and 2400, so neighbouring strips touch without a
        // gap.
        GameObject& strip = Placed(hills, "Strip" + std::to_string(k), {0.5f, 0.0f}, HILLS_SIZE,
                                   {(k - 1) * HILLS_WIDTH, 0.0f});
        Image& picture = strip.AddComponent<Image>();
        picture.Sprite = "Textures/UI/MenuHills";
        picture.RaycastTarget = false;
        strips.emplace_back(strip);
    }
    // The shift is -7200, three strip widths, and the limits are 3600 and -3600. A strip at 3600
    // moved by the shift lands at -3600, exactly one width left of the strip then at -1200, so the
    // row stays unbroken. Changing the number of strips means changing these factors too.
    InfiniteScrollAnimation::Settings drift;
    drift.MoveSpeed = 24.0f;
    drift.AddXPosition = -3.0f * HILLS_WIDTH;
    drift.NeedRemoveBackgroundXPos = 1.5f * HILLS_WIDTH;
    drift.NeedActiveBackgroundXPos = -1.5f * HILLS_WIDTH;
    hills.AddComponent<InfiniteScrollAnimation>(std::move(strips), drift);
    // Right of centre, clear of the side buttons down the left edge.
    GameObject& logo =
        Placed(background, "Logo", {0.5f, 1.0f}, {900.0f, 140.0f}, {130.0f, -130.0f});
    Label(logo, "Text", "Hollowmere 3D", 96.0f);
    // Only the logo is handed over, so hiding it leaves the drifting hills in view.
    background.AddComponent<CommonBackGroundController>(Ref<GameObject>(logo));

    // ---- the first window ----
    GameObject& mainObject = Child(ui, "MainMenuWindow");
    mainObject.AddComponent<RectTransform>().StretchToParent();
    // The panel has no image of its own, so the hills and the logo show through the first window.
    GameObject& mainPanel = Child(mainObject, "Panel");
    mainPanel.AddComponent<RectTransform>().StretchToParent();
    Button& play = MakeButton(mainPanel, "Play", "Play", {0.5f, 0.5f}, {420.0f, 120.0f},
                              {0.0f, -20.0f}, "Textures/UI/ButtonGreen");
    MainMenuWindow& mainWindow = mainObject.AddComponent<MainMenuWindow>();
    mainObject.AddComponent<MainMenuMusicManager>();

    // ---- the world list ----
    GameObject& listObject = Child(ui, "SurvivalCreativeWindow");
    listObject.AddComponent<RectTransform>().StretchToParent();
    GameObject& listFrame = WindowPanel(listObject, "Textures/UI/Window", {1000.0f, 640.0f});
    GameObject& title = Placed(listFrame, "Title", {0.5f, 1.0f}, {600.0f, 60.0f}, {0.0f, -46.0f});
    Text& counter = Label(title, "Text", "", 40.0f, TextAlignment::MiddleCenter, DARK_TEXT);
    Button& back = MakeButton(listFrame, "Back", "", {0.0f, 1.0f}, {72.0f, 72.0f}, {56.0f, -46.0f},
                              "Textures/UI/ArrowLeft");
    Button& info =
        MakeButton(listFrame, "Info", "?", {1.0f, 1.0f}, {72.0f, 72.0f}, {-56.0f, -46.0f});
    Button& create = MakeButton(listFrame, "Create", "+", {0.5f, 0.0f}, {360.0f, 84.0f},
                                {0.0f, 60.0f}, "Textures/UI/ButtonGreen");
    GameObject& view = Placed(listFrame, "List", {0.5f, 0.5f}, {900.0f, 420.0f}, {0.0f, 4.0f});
    // The mask clips rows to the 900 by 420 view; without it a long list would be drawn over the
    // title and the create button.
    view.AddComponent<RectMask>();
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.Horizontal = false;
    GameObject& content = Child(view, "Content");
    RectTransform& contentRect = content.AddComponent<RectTransform>();
    contentRect.Place({0.5f, 1.0f}, {900.0f, SurvivalCreativeWindow::STANDART_CONTENT_SIZE});
    // With the pivot on the top edge, a change of height moves only the bottom edge. The first row
    // stays in place as the content grows.
    contentRect.Pivot = {0.5f, 1.0f};
    scroll.Content = contentRect;
    scroll.Viewport = view.GetComponent<RectTransform>();
    // The window receives a function for making rows instead of building them itself. The lambda
    // copies the raw localization pointer, so that object has to outlive the window.
    auto& worldList = listObject.AddComponent<SurvivalCreativeWindow>(
        [loc](Transform& parent) -> SaveWorldSlot& { return MakeSlot(parent, loc); },
        services.userDataFolder, services.resources, loc);

    // ---- rename and delete ----
    GameObject& popUpsObject = Child(ui, "MainMenuPopUps");
    popUpsObject.AddComponent<RectTransform>().StretchToParent();
    GameObject& rename = Child(popUpsObject, "RenamePopUp");
    rename.AddComponent<RectTransform>().StretchToParent();
    // The frame is enough here, because the whole RenamePopUp object around it is what gets shown
    // and hidden.
    GameObject& renameFrame = WindowPanel(rename, "Textures/UI/Window", {720.0f, 360.0f});
    InputField& renameField = NameField(renameFrame, {0.0f, 40.0f});
    Button& renameConfirm = MakeButton(renameFrame, "Confirm", "OK", {0.5f, 0.5f}, {240.0f, 84.0f},
                                       {130.0f, -90.0f}, "Textures/UI/ButtonGreen");
    Button& renameCancel = MakeButton(renameFrame, "Cancel", "", {0.5f, 0.5f}, {84.0f, 84.0f},
                                      {-130.0f, -90.0f}, "Textures/UI/Close");
    GameObject& remove = Child(popUpsObject, "DeletePopUp");
    remove.AddComponent<RectTransform>().StretchToParent();
    GameObject& removeFrame = WindowPanel(remove, "Textures/UI/Window", {720.0f, 360.0f});
    Label(Placed(removeFrame, "Question", {0.5f, 0.5f}, {600.0f, 120.0f}, {0.0f, 50.0f}), "Text",
          "?", 60.0f, TextAlignment::MiddleCenter, DARK_TEXT);
    Button& removeConfirm = MakeButton(removeFrame, "Confirm", "", {0.5f, 0.5f}, {240.0f, 84.0f},
                                       {130.0f, -90.0f}, "Textures/UI/ButtonRed");
    // The caption was left empty above so that this label could be added with its own size, 40
    // instead of the 84 * 0.42 = 35.28 MakeButton would choose.
    Label(removeConfirm.GetGameObject(), "Icon", "X", 40.0f);
    Button& removeCancel = MakeButton(removeFrame, "Cancel", "", {0.5f, 0.5f}, {84.0f, 84.0f},
                                      {-130.0f, -90.0f}, "Textures/UI/Close");
    // Both pop-ups are switched off as whole objects. Their controller goes on the parent,
    // MainMenuPopUps, which stays active.
    rename.SetActive(false);
    remove.SetActive(false);

    // ---- creation ----
    GameObject& createObject = Child(ui, "ChooseWorldTypePopUp");
    createObject.AddComponent<RectTransform>().StretchToParent();
    // Layered like WindowPanel but built by hand, because the outer panel itself is needed later:
    // it is hidden here and passed to the controller as its window.
    GameObject& createPanel = Child(createObject, "Panel");
    createPanel.AddComponent<RectTransform>().StretchToParent();
    createPanel.AddComponent<Image>().Tint = {0.0f, 0.0f, 0.0f, 0.45f};
    GameObject& createFrame = Placed(createPanel, "Frame", {0.5f, 0.5f}, {820.0f, 560.0f});
    Image& createImage = createFrame.AddComponent<Image>();
    createImage.Sprite = "Textures/UI/Window";
    createImage.Type = ImageType::Sliced;
    InputField& createField = NameField(createFrame, {0.0f, 170.0f});
    Dropdown& modeChoice = Choice(createFrame, "Mode", {0.0f, 70.0f});
    Dropdown& generatorChoice = Choice(createFrame, "Generator", {0.0f, -30.0f});
    Button& createConfirm = MakeButton(createFrame, "Create", "+", {0.5f, 0.5f}, {300.0f, 90.0f},
                                       {0.0f, -170.0f}, "Textures/UI/ButtonGreen");
    Button& createClose = MakeButton(createFrame, "Close", "", {1.0f, 1.0f}, {72.0f, 72.0f},
                                     {-50.0f, -50.0f}, "Textures/UI/Close");
    Button& createInfo =
        MakeButton(createFrame, "Info", "?", {0.0f, 1.0f}, {72.0f, 72.0f}, {50.0f, -50.0f});
    // Only the panel is hidden. The object around it carries ChooseWorldTypePopUp and has to
    // remain active.
    createPanel.SetActive(false);

    // ---- the loading screen shown between a choice and the world ----
    GameObject& loading = Child(ui, "FakeLoadingScreen");
    loading.AddComponent<RectTransform>().StretchToParent();
    loading.AddComponent<Image>().Tint = {0.10f, 0.12f, 0.16f, 1.0f};
    Label(loading, "Text", "Hollowmere 3D", 72.0f);
    loading.SetActive(false);

    // ---- links ----
    WindowInfoPopUp* infoPopUp = scene.FindFirstActiveComponent<WindowInfoPopUp>();
    const Ref<WindowInfoPopUp> infoRef =
        infoPopUp != nullptr ? Ref<WindowInfoPopUp>(*infoPopUp) : Ref<WindowInfoPopUp>();
    WorldSeedGenerator* seeds = scene.FindFirstActiveComponent<WorldSeedGenerator>();

    MainMenuPopUps::Views popUpViews;
    // Mind the names: CreateWorldPopUp in these views is the rename window. The window that
    // creates worlds is the one given to the list further down, under the same member name.
    popUpViews.CreateWorldPopUp = rename;
    popUpViews.DeleteWorldPopUp = remove;
    popUpViews.InputWorldNameField = renameField;
    // The rename window's OK button is handed to the controller, and no click listener is added to
    // it in this function.
    popUpViews.CreateB = renameConfirm;
    popUpViews.FakeLoadingScreen = loading;
    popUpViews.LinksWindows = worldList;
    auto& popUps = popUpsObject.AddComponent<MainMenuPopUps>(popUpViews, loc);

    ChooseWorldTypePopUp::Views createViews;
    createViews.Window = createPanel;
    createViews.ModeDropdown = modeChoice;
    createViews.NameField = createField;
    createViews.GeneratorDropdown = generatorChoice;
    createViews.FakeLoadingScreen = loading;
    // Without a seed generator in the scene the member keeps its default and the window is still
    // built.
    if (seeds != nullptr)
        createViews.SeedGenerator = *seeds;
    createViews.LinksWindows = worldList;
    createViews.WindowInfo = infoRef;
    auto& creation = createObject.AddComponent<ChooseWorldTypePopUp>(createViews, loc);

    SurvivalCreativeWindow::Links links;
    links.Content = content;
    links.PopUp = popUps;
    links.WorldCountT = counter;
    links.CreateNewWorldB = create;
    links.FakeLoadingScreen = loading;
    links.MainMenuWindow = Ref<Window>(mainWindow);
    links.CreateWorldPopUp = creation;
    links.WindowInfo = infoRef;
    // The list and its pop-ups need each other, so neither side can get everything when it is
    // constructed. The pop-ups took the list as they were made; this call completes the circle.
    worldList.SetLinks(links);
    mainWindow.SetWorldList(worldList);
    // Child 0 is the dimming layer from WindowPanel, so the list starts closed while its
    // controller's object stays active. Adding a child to listObject ahead of that layer would
    // hide the wrong object.
    listObject.GetTransform().GetChild(0)->GetGameObject().SetActive(false);

    const Ref<MainMenuWindow> mainRef(mainWindow);
    const Ref<SurvivalCreativeWindow> listRef(worldList);
    const Ref<MainMenuPopUps> popUpsRef(popUps);
    const Ref<ChooseWorldTypePopUp> createRef(creation);
    // The target is captured as a Ref and looked up at each click, so a click after the component
    // has gone does nothing. The action receives a plain reference and needs no null check of its
    // own.
    const auto on = [](Button& button, auto target, auto action) {
        button.OnClick.AddSceneListener([target, action] {
            if (auto* t = target.Get())
                action(*t);
        });
    };
    on(play, mainRef, [](MainMenuWindow& w) { w.OpenSinglePlayWindow(); });
    on(back, listRef, [](SurvivalCreativeWindow& w) { w.OpenMainWindow(); });
    on(info, listRef, [](SurvivalCreativeWindow& w) { w.OpenInfo(); });
    on(create, listRef, [](SurvivalCreativeWindow& w) { w.OpenCreateWorldWindow(); });
    on(renameCancel, popUpsRef, [](MainMenuPopUps& p) { p.CloseCreateWorldPopUp(); });
    on(removeConfirm, popUpsRef, [](MainMenuPopUps& p) { p.OnDeleteWorld(); });
    on(removeCancel, popUpsRef, [](MainMenuPopUps& p) { p.CloseDeleteWorldPopUp(); });
    on(createConfirm, createRef, [](ChooseWorldTypePopUp& p) { p.Create(); });
    on(createClose, createRef, [](ChooseWorldTypePopUp& p) { p.Close(); });
    on(createInfo, createRef, [](ChooseWorldTypePopUp& p) { p.OpenInfo(); });
}

} // namespace hm
