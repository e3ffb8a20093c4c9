#pragma once

#include "device_data_object/model/DataObjectTypes.h"

// Identity of one data object; fixed at construction.
class CDataObjectModel
{
public:
    CDataObjectModel(OBJECT_DATA_TYPE data_type, OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                     SYSTEM_LOCK_CONTEXT lock_context)
        : _Data_Type(data_type), _Type_Id(type_id), _Block_Id(block_id), _Store(store), _Command(command),
          _Lock_Context(lock_context)
    {
    }
    virtual ~CDataObjectModel() = default;

    OBJECT_DATA_TYPE GetObjectDataType() const { return _Data_Type; }
    OBJECT_TYPE_ID GetObjectTypeID() const { return _Type_Id; }
    OBJECT_BLOCK_ID GetObjectBlockID() const { return _Block_Id; }
    bool GetObjectDataStoreStatus() const { return _Store; }
    bool GetObjectDataCmdStatus() const { return _Command; }
    SYSTEM_LOCK_CONTEXT GetObjectLockContext() const { return _Lock_Context; }

private:
    OBJECT_DATA_TYPE _Data_Type;
    OBJECT_TYPE_ID _Type_Id;
    OBJECT_BLOCK_ID _Block_Id;
    bool _Store;
    bool _Command;
    SYSTEM_LOCK_CONTEXT _Lock_Context;
};
