#pragma once

#include "device_data_object/controller/DataObjectController.h"
#include "device_data_object/model/StringDataObjModel.h"

#include <QMutex>

// A text parameter (names, identifiers); the text is guarded by the object's own lock and handed
// out as a copy.
class CStringDataObjectController : public CDataObjectController
{
public:
    CStringDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                SYSTEM_LOCK_CONTEXT lock_context);
    CStringDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                SYSTEM_LOCK_CONTEXT lock_context, const CStringDataObjModel& prototype);

    void InitializeString(const QString& text);
    bool SetObjectString(QString text) override;
    QString GetObjectString() override;
    bool CheckDataIntegrity(const QString& text) const;
    void ResetValueToDefault() override;

    void SetMaxChar(uint64_t max_char);
    uint64_t GetMaxChar() const;

private:
    mutable QMutex _Mutex;
    CStringDataObjModel _Model;
    QString _Default;
};
