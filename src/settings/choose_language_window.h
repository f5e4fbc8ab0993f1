// ChooseLanguageWindow: the main menu's language list; the chosen language carries a mark.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/ui/image.h"
#include "ui/window.h"

namespace hm {

class Localization;

class ChooseLanguageWindow : public Window {
public:
    struct Look {
        std::string ChoosenSprite;
        std::string UnchoosenSprite;
        // One image per language, in the localization's language order.
        std::vector<Ref<Image>> LanguagesImages;
        // Shows the current language's flag, one sprite per language in the same order.
        Ref<Image> FlagImg;
        std::vector<std::string> Flags;
    };

    ChooseLanguageWindow(Look look, const Localization* localization)
        : _choosenSprite(std::move(look.ChoosenSprite)),
          _unchoosenSprite(std::move(look.UnchoosenSprite)),
          _languagesImages(std::move(look.LanguagesImages)), _flagImg(look.FlagImg),
          _flags(std::move(look.Flags)), _localization(localization) {}

    // The main menu window this one replaces while open, and returns to; without one the
    // window simply closes.
    void SetMainMenuWindow(Ref<Window> mainMenuWindow) { _mainMenuWindow = mainMenuWindow; }

    void Start() override;
    void Initialization() override;
    void OpenWindow() override;
    void Close();
    // Bound to each language's button, beside the switch of the language itself.
    void ChangeChoosenLanguage(int index);
    void LoadChoosenLanguage();

private:
    void Mark(int chosen);

    std::string _choosenSprite;
    std::string _unchoosenSprite;
    std::vector<Ref<Image>> _languagesImages;
    Ref<Image> _flagImg;
    std::vector<std::string> _flags;
    Ref<Window> _mainMenuWindow;
    const Localization* _localization;
};

} // namespace hm
