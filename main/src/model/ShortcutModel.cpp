#include "main/src/model/ShortcutModel.h"

#include "common/utils/DbgAssert.h"

namespace
{
QKeySequence FirstBinding(QKeySequence::StandardKey key)
{
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
    return bindings.isEmpty() ? QKeySequence() : bindings.first();
}
}

CShortcutModel::CShortcutModel()
{
    DefaultShortcuts();
}

void CShortcutModel::DefaultShortcuts()
{
    _Shortcuts[SHORTCUT_APP_CLOSE] = {SHORTCUT_APP_CLOSE, FirstBinding(QKeySequence::Close)};
    _Shortcuts[SHORTCUT_APP_FULL_SCREEN] = {SHORTCUT_APP_FULL_SCREEN, FirstBinding(QKeySequence::FullScreen)};
    _Shortcuts[SHORTCUT_APP_REFRESH] = {SHORTCUT_APP_REFRESH, FirstBinding(QKeySequence::Refresh)};
    _Shortcuts[MAX_SHORTCUT_APP_TYPE] = {MAX_SHORTCUT_APP_TYPE, QKeySequence(QKeySequence::UnknownKey)};
}

QKeySequence CShortcutModel::GetShortcut(SHORTCUT_APP_TYPE type) const
{
    if (type < SHORTCUT_APP_CLOSE || type > SHORTCUT_APP_REFRESH)
    {
        CASSERT_FALSE();
        return _Shortcuts[MAX_SHORTCUT_APP_TYPE]._Key;
    }
    return _Shortcuts[type]._Key;
}
