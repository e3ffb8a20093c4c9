#pragma once

class QDropEvent;
class QObject;

// Where a drag came from. The offscreen platform runs no drags, so a test stands a source in
// for the drag it cannot run; otherwise this is the event's own source.
class CDragSource
{
public:
    static QObject* Of(const QDropEvent* event);

    // Stands a source in while it lives (tests only).
    class CStandIn
    {
    public:
        explicit CStandIn(QObject* source);
        ~CStandIn();
        CStandIn(const CStandIn&) = delete;
        CStandIn& operator=(const CStandIn&) = delete;

    private:
        QObject* _Previous;
    };

private:
    static QObject* _Stand_In;
};
