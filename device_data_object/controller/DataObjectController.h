#pragma once

#include "device_data_object/model/DataObjectModel.h"

#include <QString>

#include <cstdint>

// One device parameter, addressed by object type and block id. Each kind overrides the value pair
// it carries; calling a pair the kind does not carry is a programming error, reported, with a
// neutral answer. Setters return true only when the stored value changed.
class CDataObjectController
{
public:
    // A plain object of this class is a valueless command target.
    CDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                          SYSTEM_LOCK_CONTEXT lock_context);
    virtual ~CDataObjectController();

    virtual bool SetObjectString(QString value);
    virtual QString GetObjectString();
    virtual bool SetObjectStatus(int value);
    virtual int GetObjectStatus();
    virtual bool SetObjectValue(double value);
    virtual double GetObjectValue();
    virtual bool SetObjectDateTime(uint32_t value);
    virtual uint32_t GetObjectDateTime();
    virtual void ResetValueToDefault();

    OBJECT_DATA_TYPE GetObjectDataType() const { return _Model.GetObjectDataType(); }
    OBJECT_TYPE_ID GetObjectTypeID() const { return _Model.GetObjectTypeID(); }
    OBJECT_BLOCK_ID GetObjectBlockID() const { return _Model.GetObjectBlockID(); }
    bool GetObjectDataStoreStatus() const { return _Model.GetObjectDataStoreStatus(); }
    bool GetObjectDataCmdStatus() const { return _Model.GetObjectDataCmdStatus(); }
    SYSTEM_LOCK_CONTEXT GetObjectLockContext() const { return _Model.GetObjectLockContext(); }

protected:
    CDataObjectController(OBJECT_DATA_TYPE data_type, OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                          SYSTEM_LOCK_CONTEXT lock_context);

private:
    CDataObjectModel _Model;
};
