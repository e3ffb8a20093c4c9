#pragma once

#include "common/utils/WaitCursor.h"

#include <Qt>

// Shows a cursor shape for the lifetime of the object: the wait cursor around long operations,
// the arrow while a message is shown. Event-loop thread only.
class CCustomCursor
{
public:
    explicit CCustomCursor(Qt::CursorShape shape);
    ~CCustomCursor();
    CCustomCursor(const CCustomCursor&) = delete;
    CCustomCursor& operator=(const CCustomCursor&) = delete;

    // Gives the cursor back at once; the object then pops nothing more when it ends.
    void Restore();

private:
    bool _Pushed = false;
};

// The application's busy cursor: Qt's override cursor with the wait shape.
class COverrideWaitCursor : public CWaitCursorInterface
{
public:
    void Show() override;
    void Restore() override;
};
