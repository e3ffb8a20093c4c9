#include "synoptic_items/controller/ControlUnitModels.h"

#include "common/utils/DbgAssert.h"
#include "communication_data/DeviceInfoKivonDanteControl.h"
#include "device_data_object/model/StringDataObjModel.h"
#include "global/SynopticItemsInformations.h"

namespace
{
const ConfigurationRecord TABLE[] = {
    ConfigurationRecord(ObjectBlockType::NAME_BLOCK_TYPE_ID, NAME_OBJ_TYPE_ID, 0, CStringDataObjModel(QString(), 20),
                        true, false, NO_LOCK_CONTEXT),
};
const HW_CONFIGURATION HW{DANTE_CONTROL, 0.0};
const QString ALLOWED = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz-");
}

CControlDanteSynopticItemController::CControlDanteSynopticItemController(
    QSharedPointer<CControlDanteSynopticItemModel> model, int uid)
    : CControlCommDeviceSynopticItemController(model.isNull() ? QSharedPointer<CControlDanteSynopticItemModel>::create()
                                                              : model)
{
    Initialize(uid, CONTROL_DANTE, SYNOPTIC_ITEM_CATEGORY_DEVICE);
}

CControlDanteSynopticItemController::~CControlDanteSynopticItemController() = default;

CONTROL_MODEL_TABLE CControlDanteSynopticItemController::Table()
{
    return {TABLE, 1};
}

void CControlDanteSynopticItemController::InitializeObjectData()
{
    SetDataBaseTable(TABLE, 1);
    SetHwAudioConfigurationTable(HW);
}

void CControlDanteSynopticItemController::AllocateChnsInfo()
{
    if (MODEL* model = ControlModel())
        model->AllocateChnsInfo(1);
}

QString CControlDanteSynopticItemController::GetSystemFirmware()
{
    return CSynopticItemsInformations::GetInstance()->GetTextByItemProduct(
        CONTROL_DANTE, static_cast<ItemsInformations::DEVICE_IDENTIFIERS_KEYS>(0));
}

void CControlDanteSynopticItemController::GetParametersFromDevice() {}

void CControlDanteSynopticItemController::KivonControlGoToOffLine()
{
    CControlCommDeviceSynopticItemController::KivonControlGoToOffLine();
    const boost::shared_ptr<DeviceInfoBase> endpoint = GetDeviceInfoInterface();
    if (auto* dante = dynamic_cast<DeviceInfoKivonDanteControl*>(endpoint.get()))
        dante->StopBrowserMonitoring();
}

void CControlDanteSynopticItemController::ManageControlRefreshTask()
{
    if (GetCommunicationUID() == UNDEFINED_COMMUNICATION_UID)
        return;
    CASSERT_OR(GetDeviceInfoInterface() != NULL)
    {
        return;
    }
    if (IsDeviceKivonControlDisconnected())
    {
        ClearChnsInfo();
    }
    else
    {
        const int connected = GetConnectedSynoptiItemToChannel(0);
        CHANNEL_INFO info;
        info._Connected_Items = static_cast<uint16_t>(connected);
        info._Channel_State = connected >= 1 ? 1 : 2;
        SetChannelInfo(info, 0);
    }
    emit ControlRefreshTask();
}

void CControlDanteSynopticItemController::ManageControlDiscoveryTask()
{
    CHANNEL_INFO info = GetChannelInfo(0);
    info._Channel_State = info._Channel_State == 2 ? 1 : 2;
    SetChannelInfo(info, 0);
    emit ControlRefreshTask();
}

int CControlDanteSynopticItemController::CheckDanteItemNameCongruence(const QString& name)
{
    // The Dante name field holds 32 bytes; every allowed character is one byte.
    if (name.isEmpty() || name.size() > DANTE_NAME_MAX_LENGTH)
        return NAME_NOT_VALID;
    for (int i = 0; i < name.size(); ++i)
    {
        const QChar c = name.at(i).toLower();
        if (c == QLatin1Char('-'))
        {
            if (i == 0 || i == name.size() - 1)
                return NAME_NOT_VALID;
            continue;
        }
        if (!ALLOWED.contains(c))
            return NAME_NOT_VALID;
    }
    return NAME_ACCEPTED;
}

int CControlDanteSynopticItemController::CheckDanteItemName(const QString& name, int uid) const
{
    // Every device behind the control shares the Dante network's names, not loudspeakers only.
    if (FindDeviceName(name, uid))
        return NAME_ALREADY_USED;
    return CheckDanteItemNameCongruence(name);
}
