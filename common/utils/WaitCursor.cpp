#include "common/utils/WaitCursor.h"

#include <atomic>

namespace
{
std::atomic<CWaitCursorInterface*> registered_cursor{nullptr};
}

void CWaitCursorInterface::Register(CWaitCursorInterface* cursor)
{
    registered_cursor.store(cursor);
}

CWaitCursorInterface* CWaitCursorInterface::Registered()
{
    return registered_cursor.load();
}

// The cursor shown is the one restored, even if another is registered meanwhile.
CWaitCursor::CWaitCursor() : _Cursor(CWaitCursorInterface::Registered())
{
    if (_Cursor != nullptr)
        _Cursor->Show();
}

CWaitCursor::~CWaitCursor()
{
    if (_Cursor != nullptr)
        _Cursor->Restore();
}
