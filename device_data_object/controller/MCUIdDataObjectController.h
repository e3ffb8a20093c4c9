#pragma once

#include "device_data_object/controller/DataObjectController.h"
#include "device_data_object/model/DeviceRecordDataObjModels.h"

#include <QMutex>

// Unique id of the device's microcontroller; no length limit.
class CMCUIdDataObjectController : public CDataObjectController
{
public:
    CMCUIdDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                               SYSTEM_LOCK_CONTEXT lock_context);
    CMCUIdDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                               SYSTEM_LOCK_CONTEXT lock_context, const CMCUIdDataObjModel& prototype);

    bool SetObjectString(QString text) override;
    QString GetObjectString() override;
    void InitializeString(const QString& text);
    void ResetValueToDefault() override;

private:
    QMutex _Mutex;
    QString _Text;
    QString _Default;
};
