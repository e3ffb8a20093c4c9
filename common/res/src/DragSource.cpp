#include "common/res/src/DragSource.h"

#include <QDropEvent>

QObject* CDragSource::_Stand_In = nullptr;

QObject* CDragSource::Of(const QDropEvent* event)
{
    if (event == nullptr)
        return nullptr;
    QObject* source = event->source();
    return source != nullptr ? source : _Stand_In;
}

CDragSource::CStandIn::CStandIn(QObject* source) : _Previous(_Stand_In)
{
    _Stand_In = source;
}

CDragSource::CStandIn::~CStandIn()
{
    _Stand_In = _Previous;
}
