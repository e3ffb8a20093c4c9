// The plain network control units: a name record, a hardware configuration and their own choice
// of commands for a push or a fetch.
#include "synoptic_items/controller/ControlUnitModels.h"

#include "device_data_object/model/StringDataObjModel.h"

namespace
{
const ConfigurationRecord CONTROL_3_TABLE[] = {
    ConfigurationRecord(ObjectBlockType::NAME_BLOCK_TYPE_ID, NAME_OBJ_TYPE_ID, 0, CStringDataObjModel(QString(), 20),
                        true, false, NO_LOCK_CONTEXT),
};
const ConfigurationRecord CONTROL_5_TABLE[] = {
    ConfigurationRecord(ObjectBlockType::NAME_BLOCK_TYPE_ID, NAME_OBJ_TYPE_ID, 0, CStringDataObjModel(QString(), 20),
                        true, true, NO_LOCK_CONTEXT),
};
const HW_CONFIGURATION HW{KIVON_CONTROL, 0.0};
}

CControl3SynopticItemController::CControl3SynopticItemController(QSharedPointer<CControl3SynopticItemModel> model,
                                                                 int uid)
    : CControlCommDeviceSynopticItemController(model.isNull() ? QSharedPointer<CControl3SynopticItemModel>::create()
                                                              : model)
{
    Initialize(uid, CONTROL_3, SYNOPTIC_ITEM_CATEGORY_DEVICE);
}

CControl3SynopticItemController::~CControl3SynopticItemController() = default;

CONTROL_MODEL_TABLE CControl3SynopticItemController::Table()
{
    return {CONTROL_3_TABLE, 1};
}

void CControl3SynopticItemController::InitializeObjectData()
{
    SetDataBaseTable(CONTROL_3_TABLE, 1);
    SetHwAudioConfigurationTable(HW);
    SetProductRevision(1);
}

void CControl3SynopticItemController::SetParametersToDevice()
{
    ManageGetVersionCommand();
}

void CControl3SynopticItemController::GetParametersFromDevice()
{
    ManageGetVersionCommand();
}

CControl5SynopticItemController::CControl5SynopticItemController(QSharedPointer<CControl5SynopticItemModel> model,
                                                                 int uid)
    : CControlCommDeviceSynopticItemController(model.isNull() ? QSharedPointer<CControl5SynopticItemModel>::create()
                                                              : model)
{
    Initialize(uid, CONTROL_5, SYNOPTIC_ITEM_CATEGORY_DEVICE);
}

CControl5SynopticItemController::~CControl5SynopticItemController() = default;

CONTROL_MODEL_TABLE CControl5SynopticItemController::Table()
{
    return {CONTROL_5_TABLE, 1};
}

void CControl5SynopticItemController::InitializeObjectData()
{
    SetDataBaseTable(CONTROL_5_TABLE, 1);
    SetHwAudioConfigurationTable(HW);
    SetProductRevision(1);
}

void CControl5SynopticItemController::SetParametersToDevice()
{
    ManageGetVersionCommand();
    ManageGetParameterCommand();
    ManageSetNameCommand();
}

void CControl5SynopticItemController::GetParametersFromDevice()
{
    ManageGetVersionCommand();
    ManageGetParameterCommand();
    ManageGetNameCommand();
}
