#include "device_data_object/controller/DataObjectController.h"

#include "common/utils/DbgAssert.h"

CDataObjectController::CDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                             SYSTEM_LOCK_CONTEXT lock_context)
    : _Model(PLAIN_DATA_TYPE, type_id, block_id, store, command, lock_context)
{
}

CDataObjectController::CDataObjectController(OBJECT_DATA_TYPE data_type, OBJECT_TYPE_ID type_id, int block_id,
                                             bool store, bool command, SYSTEM_LOCK_CONTEXT lock_context)
    : _Model(data_type, type_id, block_id, store, command, lock_context)
{
}

CDataObjectController::~CDataObjectController() = default;

bool CDataObjectController::SetObjectString(QString)
{
    CASSERT_FALSE();
    return false;
}

QString CDataObjectController::GetObjectString()
{
    CASSERT_FALSE();
    return QString();
}

bool CDataObjectController::SetObjectStatus(int)
{
    CASSERT_FALSE();
    return false;
}

int CDataObjectController::GetObjectStatus()
{
    CASSERT_FALSE();
    return 0;
}

bool CDataObjectController::SetObjectValue(double)
{
    CASSERT_FALSE();
    return false;
}

double CDataObjectController::GetObjectValue()
{
    CASSERT_FALSE();
    return 0.0;
}

bool CDataObjectController::SetObjectDateTime(uint32_t)
{
    CASSERT_FALSE();
    return false;
}

uint32_t CDataObjectController::GetObjectDateTime()
{
    CASSERT_FALSE();
    return 0;
}

void CDataObjectController::ResetValueToDefault() {}
