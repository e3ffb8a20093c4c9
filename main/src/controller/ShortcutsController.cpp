#include "main/src/controller/ShortcutsController.h"

#include "common/utils/DbgAssert.h"

#include <QAction>

#include <exception>

void CShortcutsController::ApplyShortcut(QAction* action, CShortcutModel::SHORTCUT_APP_TYPE type)
{
    CASSERT_OR(action != NULL)
    {
        return;
    }
    try
    {
        // The model reports a type past the last command and answers the empty entry.
        const QKeySequence key = _Model.GetShortcut(type);
        action->setShortcut(key);
        action->setToolTip(QStringLiteral("%1 (%2)").arg(action->toolTip(), key.toString(QKeySequence::PortableText)));
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
    }
}
