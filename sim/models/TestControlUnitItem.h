#pragma once

#include "device_data_object/model/StringDataObjModel.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"
#include "synoptic_items/controller/ItemServices.h"

namespace vksim
{
// The control unit's own item, as far as a device behind it reaches it: it is told when the
// device's parameter push or pull ended.
class CTestControlUnitItem : public CCommDeviceSynopticItemController, public CControlDeviceParametersEndedInterface
{
public:
    CTestControlUnitItem()
        : CCommDeviceSynopticItemController(QSharedPointer<CControlCommDeviceSynopticItemModel>::create())
    {
    }
    SYNOPTIC_ITEM_TYPE DefineSynopticItemType() override { return SYNOPTIC_ITEM_TYPE::CONTROL_COMM_DEVICE_ITEM; }
    void InitializeObjectData() override
    {
        static const ConfigurationRecord table[] = {
            ConfigurationRecord(ObjectBlockType::NAME_BLOCK_TYPE_ID, NAME_OBJ_TYPE_ID, 0,
                                CStringDataObjModel(QString(), 32), true, true, NO_LOCK_CONTEXT)};
        SetDataBaseTable(table, 1);
        SetHwAudioConfigurationTable(HW_CONFIGURATION{KIVON_CONTROL, 0.0});
    }
    void ManageSetGetDeviceParametersEnded() override { ++ended; }
    int ended = 0;
};
}
