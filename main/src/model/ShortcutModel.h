#pragma once

#include <QKeySequence>

#include <array>

// The application's keyboard shortcuts, held by the shortcuts controller.
class CShortcutModel
{
public:
    enum SHORTCUT_APP_TYPE
    {
        SHORTCUT_APP_CLOSE = 0,
        SHORTCUT_APP_FULL_SCREEN = 1,
        SHORTCUT_APP_REFRESH = 2,
        MAX_SHORTCUT_APP_TYPE = 3
    };

    struct SHORTCUT
    {
        SHORTCUT_APP_TYPE _Type = MAX_SHORTCUT_APP_TYPE;
        QKeySequence _Key;
    };

    CShortcutModel();

    // The platform's standard keys, resolved now (first binding of each).
    void DefaultShortcuts();
    // A type above SHORTCUT_APP_REFRESH is a failed precondition and gives the empty last entry.
    QKeySequence GetShortcut(SHORTCUT_APP_TYPE type) const;

private:
    std::array<SHORTCUT, MAX_SHORTCUT_APP_TYPE + 1> _Shortcuts;
};
