#include "device_data_object/controller/ChannelServices.h"

#include <QMutex>

#include <atomic>

namespace
{
std::atomic<CIotEventSinkInterface*> g_Iot_Sink{nullptr};

QMutex& CreatorMutex()
{
    static QMutex mutex;
    return mutex;
}

ChannelPresetArchiveFactory::Creator& CreatorSlot()
{
    static ChannelPresetArchiveFactory::Creator creator;
    return creator;
}
}

void IotEventSink::Register(CIotEventSinkInterface* sink)
{
    g_Iot_Sink.store(sink);
}

CIotEventSinkInterface* IotEventSink::Get()
{
    return g_Iot_Sink.load();
}

void ChannelPresetArchiveFactory::Register(Creator creator)
{
    QMutexLocker lock(&CreatorMutex());
    CreatorSlot() = std::move(creator);
}

QSharedPointer<CChannelPresetArchiveInterface> ChannelPresetArchiveFactory::Create()
{
    Creator creator;
    {
        QMutexLocker lock(&CreatorMutex());
        creator = CreatorSlot();
    }
    return creator ? creator() : QSharedPointer<CChannelPresetArchiveInterface>();
}
