#include "common/utils/CustomCursor.h"

#include <QCursor>
#include <QGuiApplication>

CCustomCursor::CCustomCursor(Qt::CursorShape shape)
{
    QGuiApplication::setOverrideCursor(QCursor(shape));
    _Pushed = true;
}

CCustomCursor::~CCustomCursor()
{
    Restore();
}

void CCustomCursor::Restore()
{
    if (!_Pushed)
        return;
    _Pushed = false;
    QGuiApplication::restoreOverrideCursor();
}

void COverrideWaitCursor::Show()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void COverrideWaitCursor::Restore()
{
    QGuiApplication::restoreOverrideCursor();
}
