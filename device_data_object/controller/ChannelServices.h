#pragma once

// Services of later layers that the amplifier channels reach through small interfaces: the cloud
// manager's event intake and the channel-preset archive manager. The owning layers register their
// implementation at start-up; until they do, the cloud counts as disabled and a channel holds no
// archive manager.

#include "device_data_object/model/DataObjectTypes.h"
#include "iot/IotDefinitionTypes.h"

#include <QSharedPointer>
#include <QString>

#include <functional>

class CCommDeviceSynopticItemController;

class CIotEventSinkInterface
{
public:
    virtual ~CIotEventSinkInterface() = default;
    // The cloud-enabled setting.
    virtual bool GetEnabledStatus() = 0;
    // Buffers one event of the device (for a value change, the addressed object's current value).
    virtual void SingleEventBufferIn(CCommDeviceSynopticItemController* device, OBJECT_TYPE_ID type_id, int block_id,
                                     int parent_block, IOT_EVENT_TYPE event, bool on) = 0;
};

namespace IotEventSink
{
// The cloud manager registers itself (null to withdraw); event-loop thread only.
void Register(CIotEventSinkInterface* sink);
CIotEventSinkInterface* Get();
}

// One channel preset archive: a password-protected ZIP of preset files with a manifest.
class CChannelPresetArchiveInterface
{
public:
    virtual ~CChannelPresetArchiveInterface() = default;
    virtual bool CreateArchiveFile(const QString& archive_path, const QString& folder_path) = 0;
    virtual bool ExtractArchiveFile(const QString& archive_path) = 0;
    virtual bool IsValidArchive() const = 0;
    virtual QString GetPresetName() const = 0;
    virtual QString GetPresetExpandedDirPath() const = 0;
    virtual QString GetStringValueFromManifestKey(const QString& key) const = 0;
    virtual int GetIntValueFromManifestKey(const QString& key, int default_value) const = 0;
    virtual bool GetBoolValueFromManifestKey(const QString& key, bool default_value) const = 0;
};

namespace ChannelPresetArchiveFactory
{
using Creator = std::function<QSharedPointer<CChannelPresetArchiveInterface>()>;
// The amplifier layer registers how a fresh archive manager is made.
void Register(Creator creator);
// A fresh manager, or null when none is registered.
QSharedPointer<CChannelPresetArchiveInterface> Create();
}
