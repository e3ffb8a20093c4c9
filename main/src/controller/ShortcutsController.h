#pragma once

#include "main/src/model/ShortcutModel.h"

class QAction;

// Gives an action one of the application's keyboard shortcuts (the platform's standard keys) and
// shows the key sequence in the action's tool tip.
class CShortcutsController
{
public:
    bool Initialize() { return true; }
    void ApplyShortcut(QAction* action, CShortcutModel::SHORTCUT_APP_TYPE type);

private:
    CShortcutModel _Model;
};
