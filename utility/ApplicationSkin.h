#pragma once

#include <QString>

// The application skin as the settings store holds it (0 light, 1 dark). The settings store
// registers itself at start-up; until then the setting's default applies.
class ISkinSettingProvider
{
public:
    virtual ~ISkinSettingProvider() = default;
    virtual int GetApplicationSkin() const = 0;
};

// Loads a skin: resolves the style sheets with the skin's variables, hands the variables to the
// appearance helper and installs the style sheet; registers the compiled-in fonts.
// Event-loop thread only.
class CApplicationSkin
{
public:
    static constexpr int LIGHT_SKIN = 0;
    static constexpr int DARK_SKIN = 1;
    static constexpr int DEFAULT_APPLICATION_SKIN = DARK_SKIN;
    // The family the skins name in var(font_type).
    static const char* const SKIN_FONT_FAMILY;

    // A null provider returns to the default. The provider must outlive its registration.
    static void SetSettingProvider(const ISkinSettingProvider* provider);
    static int GetApplicationSkin();

    // The variable file of a skin; any other value is a failed precondition and gives "".
    static QString GetSkinFilePath(int skin);
    // The resolved style-sheet text of the skin; the appearance helper takes its variables.
    static QString LoadStyleSheet(int skin);
    // Loads the current skin and installs it as the application style sheet.
    static void Apply();

    // Registers every font of the resources and maps the skins' family name onto the family
    // the files declare. Returns the number of fonts registered.
    static int RegisterApplicationFonts();
};
