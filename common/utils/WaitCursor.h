#pragma once

// The busy cursor shown around long operations. The widget layer implements the interface and
// registers it at start-up (CSingleApplication does); lower layers show it through CWaitCursor
// without depending on widgets. Event-loop thread only.
class CWaitCursorInterface
{
public:
    virtual ~CWaitCursorInterface() = default;

    // Calls nest: each Show is ended by one Restore.
    virtual void Show() = 0;
    virtual void Restore() = 0;

    // The registered cursor, or nullptr before one is registered. Registering nullptr withdraws
    // it; the registrant keeps ownership and withdraws it before it is destroyed.
    static void Register(CWaitCursorInterface* cursor);
    static CWaitCursorInterface* Registered();
};

// Shows the registered busy cursor for its lifetime; does nothing where none is registered.
class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    CWaitCursorInterface* const _Cursor;
};
