// The devices behind a control unit: its lines, the items on each, their logic ids and names,
// unbinding before a discovery, and matching's end and abort for the unit's own discovery.
#include "synoptic_items/controller/ControlCommDeviceSynopticItemController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "communication_data/DeviceInfoKivonControlBase.h"
#include "global/SynopticItemsInformations.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

void CControlCommDeviceSynopticItemController::AllocateChnsInfo()
{
    MODEL* model = ControlModel();
    if (model == nullptr)
        return;
    const auto identity = GetCommDeviceIdentityController();
    CASSERT_OR(identity != NULL)
    {
        return;
    }
    const int lines = CSynopticItemsInformations::GetInstance()->GetKivonControlLineNumber(identity->GetProduct());
    CASSERT_OR(lines > 0)
    {
        return;
    }
    model->AllocateChnsInfo(lines);
}

void CControlCommDeviceSynopticItemController::ClearChnsInfo()
{
    if (MODEL* model = ControlModel())
        model->ClearChnsInfo();
}

QList<QSharedPointer<CCommDeviceSynopticItemController>>
CControlCommDeviceSynopticItemController::ItemsBehind(SYNOPTIC_ITEM_TYPE type) const
{
    QList<QSharedPointer<CCommDeviceSynopticItemController>> behind;
    const auto identity = GetCommDeviceIdentityController();
    CSynopticItemsRegistryInterface* registry = ItemServices::GetItemsRegistry();
    if (identity.isNull() || registry == nullptr)
    {
        QLOG_INFO() << "No item registry or identity to find the items behind control unit item" << GetUID();
        return behind;
    }
    // The unit's own item names its own control uid: it is not behind itself.
    for (const auto& item : registry->GetCommItemsByControlUID(identity->GetControlUID(), type))
    {
        if (!item.isNull() && item.data() != this)
            behind.append(item);
    }
    return behind;
}

int CControlCommDeviceSynopticItemController::GetConnectedSynoptiItemToChannel(int channel_index) const
{
    const auto it = _Channel_Synoptic_Items_Map.constFind(static_cast<unsigned long>(channel_index));
    if (it == _Channel_Synoptic_Items_Map.constEnd())
        return 0;
    CSynopticItemsRegistryInterface* registry = ItemServices::GetItemsRegistry();
    if (registry == nullptr)
        return 0;
    int connected = 0;
    for (const int uid : it.value())
    {
        if (uid < 0)
            continue;
        const auto item = registry->GetSynopticItemControllerByType(uid, SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM)
                              .dynamicCast<CCommDeviceSynopticItemController>();
        if (!item.isNull() && item->IsDeviceConnected())
            ++connected;
    }
    return connected;
}

void CControlCommDeviceSynopticItemController::ManageControlChannel()
{
    const boost::shared_ptr<DeviceInfoBase> endpoint = GetDeviceInfoInterface();
    auto* control = dynamic_cast<DeviceInfoKivonControlBase*>(endpoint.get());
    CASSERT_OR(control != NULL)
    {
        return;
    }
    if (control->GetType() == DeviceInfoBase::KIVON_DANTE_CONTROL)
    {
        DeviceInfoKivonControlBase::ETHERNET_MAP map;
        control->GetDeviceEthernetMap(&map);
        QList<int> uids;
        for (const auto& entry : map)
            uids.append(entry.second ? static_cast<int>(entry.second->GetSynopticItemUid()) : -1);
        _Channel_Synoptic_Items_Map[0] = uids;
        return;
    }
    DeviceInfoKivonControlBase::SUBNET_MAP map;
    control->GetDeviceMap(&map);
    for (const auto& line : map)
    {
        // A line without a device stores an empty list.
        QList<int> uids;
        for (const auto& device : line.second)
            uids.append(device ? static_cast<int>(device->GetSynopticItemUid()) : -1);
        _Channel_Synoptic_Items_Map[line.first] = uids;
    }
}

void CControlCommDeviceSynopticItemController::RecalcLogicId()
{
    CASSERT_OR(GetCommDeviceIdentityController() != NULL)
    {
        return;
    }
    int logic_id = 1;
    for (const auto& item : ItemsBehind(SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM))
        item->SetLogicId(logic_id++);
}

QList<int> CControlCommDeviceSynopticItemController::GetLogicIDs() const
{
    QList<int> ids;
    for (const auto& item : ItemsBehind(SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM))
        ids.append(item->GetLogicId());
    return ids;
}

QStringList CControlCommDeviceSynopticItemController::GetMCUUIds() const
{
    QStringList ids;
    for (const auto& item : ItemsBehind(SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM))
        ids.append(item->GetMcuUidValue());
    return ids;
}

bool CControlCommDeviceSynopticItemController::FindName(const QString& name, int excluded_uid,
                                                        SYNOPTIC_ITEM_TYPE type) const
{
    CASSERT_OR(GetCommDeviceIdentityController() != NULL)
    {
        return false;
    }
    const QString wanted = name.toLower();
    for (const auto& item : ItemsBehind(type))
    {
        if (excluded_uid != -1 && item->GetUID() == excluded_uid)
            continue;
        if (item->GetCustomName().toLower() == wanted)
            return true;
    }
    return false;
}

bool CControlCommDeviceSynopticItemController::FindItemName(const QString& name, int excluded_uid) const
{
    return FindName(name, excluded_uid, SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM);
}

bool CControlCommDeviceSynopticItemController::FindDeviceName(const QString& name, int excluded_uid) const
{
    return FindName(name, excluded_uid, SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM);
}

void CControlCommDeviceSynopticItemController::GetUnderConnectionDeviceList(
    QList<QSharedPointer<CCommDeviceSynopticItemController>>& list, bool only_on_line)
{
    for (const auto& item : ItemsBehind(SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM))
    {
        if (!only_on_line || item->IsDeviceOnLine())
            list.append(item);
    }
}

void CControlCommDeviceSynopticItemController::DetachItemsFromCommunicationDriver()
{
    const boost::shared_ptr<DeviceInfoBase> endpoint = GetDeviceInfoInterface();
    auto* control = dynamic_cast<DeviceInfoKivonControlBase*>(endpoint.get());
    CASSERT_OR(control != NULL)
    {
        return;
    }
    std::vector<unsigned long> uids;
    control->GetDevicesCommunicationUid(&uids);
    CSynopticItemsRegistryInterface* registry = ItemServices::GetItemsRegistry();
    for (const unsigned long uid : uids)
    {
        CASSERT_OR(uid != UNDEFINED_COMMUNICATION_UID)
        {
            continue;
        }
        const boost::shared_ptr<DeviceInfoBase> device = control->GetDevice(uid);
        CASSERT_OR(device != NULL)
        {
            continue;
        }
        const SYNOPTIC_ITEM_UID item_uid = device->GetSynopticItemUid();
        if (item_uid == -1 || registry == nullptr)
            continue;
        const auto item =
            registry->GetSynopticItemControllerByType(static_cast<int>(item_uid), SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM)
                .dynamicCast<CCommDeviceSynopticItemController>();
        CASSERT_OR(item != NULL)
        {
            continue;
        }
        item->DetachCommunicationDriver(true);
    }
    control->RemoveAllDevices();
}

void CControlCommDeviceSynopticItemController::ManageMatchingPolicyFinished(COMMUNICATION_UID device_unique_id)
{
    if (GetCommunicationUID() == UNDEFINED_COMMUNICATION_UID || device_unique_id != GetCommunicationUID())
        return;
    RecalcLogicId();
    ManageControlChannel();
    if (_Online_Command_Pending)
    {
        ManageRealOnlineCommand();
        _Online_Command_Pending = false;
    }
    SetSynopticItemDiscoveryStatus(MODEL::DISCOVERY_IDLE);
    ResetLedStatus();
    JoinAnimation(false);
    JoinRefresh(true);
}

void CControlCommDeviceSynopticItemController::ManageMatchingPolicyAborted()
{
    if (!GetDeviceInfoInterface() || GetSynopticItemDiscoveryStatus() != MODEL::DISCOVERY_IN_PROGRESS)
        return;
    SetKivonControlDeviceSynopticItemStatus(ControlInterface::CONTROL_ITEM_OFFLINE);
    SetSynopticItemDiscoveryStatus(MODEL::DISCOVERY_IDLE);
    ResetLedStatus();
    JoinAnimation(false);
}
