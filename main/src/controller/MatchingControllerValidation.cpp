// Validation: every matched project node that is due gets its item (created when missing), the
// action it runs when its device comes on line, the detected node's endpoint and identity values.
// Endpoints and partners come from the links: one that is gone is logged and its node skipped.
#include "main/src/controller/MatchingControllerAdv.h"

#include "common/utils/DbgAssert.h"
#include "communication_data/CommunicationData.h"
#include "main/src/controller/SynopticItemsController.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"
#include "synoptic_items/controller/RegistryItemInterfaces.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include "QsLogging/QsLog.h"

namespace
{
using COMM_ITEM = QSharedPointer<CCommDeviceSynopticItemController>;
constexpr auto SET_PARAMETERS = CCommDeviceSynopticItemController::SET_PARAMETERS_ACTION;
constexpr auto GET_PARAMETERS = CCommDeviceSynopticItemController::GET_PARAMETERS_ACTION;

bool IsCoupledSeries(SYNOPTIC_ITEM_PRODUCT product)
{
    return CItemDataKivonDeviceController::IsSetupProduct(product);
}

// The firmware, NFC and IR uids, standby and lock that the detected node read from its device.
void HandIdentity(const COMM_ITEM& item, const ITEM_DATA& from, bool with_pairing)
{
    QString name;
    QString version;
    int block_id = -1;
    from->GetFirmwareVer(name, version, block_id);
    if (block_id != -1)
        item->SetFirmwareVersionValue(version, block_id);
    if (with_pairing)
    {
        for (const CNfcItemDataModel& record : from->GetNfcUidValues())
            item->SetNfcUidValue(record.GetUid(), record.GetBlockId());
        for (const CInfraredItemDataModel& record : from->GetIRUidValues())
            item->SetIRUidValue(record.GetUid(), record.GetBlockId());
    }
    item->SetStandby(from->GetStandbyStatus());
    item->SetSystemLock(from->GetSystemLockStatus(), from->GetSystemLockConfiguration());
}

void LogSkipped(const char* what, const ITEM_DATA& node)
{
    QLOG_DEBUG() << "Matching Phase - validation skips" << what << "of item" << node->GetSynopticItemUid();
}
}

COMM_ITEM CMatchingControllerAdv::ItemOf(const ITEM_DATA& node) const
{
    if (node == nullptr || node->GetSynopticItemUid() == -1)
        return COMM_ITEM();
    const auto item =
        _Registry->GetSynopticItemControllerByType(node->GetSynopticItemUid(), SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM);
    if (item.isNull())
        return COMM_ITEM();
    return item.staticCast<CCommDeviceSynopticItemController>();
}

void CMatchingControllerAdv::ValidateMatching()
{
    const bool was_busy = _Busy;
    _Busy = true;
    _Communication->StopCommunicationTask();
    if (_Go_Online_To_All_Status)
    {
        for (ITEM_DATA_TYPE type : {ITEM_DATA_TYPE::KIVON_CONTROL_ITEM, ITEM_DATA_TYPE::DANTE_CONTROL_ITEM})
        {
            for (const ITEM_DATA& node : DataBase()->GetDevicesByType(SOFTWARE_TOPOLOGY, type))
            {
                if (!node->GetLockedStatus())
                    node->SetMatchingInProgress(true, true);
            }
        }
    }
    QList<COMMUNICATION_UID> uids;
    ValidateMatchingKivonControl(uids);
    ValidateMatchingDanteControl(uids);
    ValidateMatchingUsbDevice(uids);
    RemoveKivonControlCommunicationInterface();
    _Go_Online_To_All_Status = false;
    _Communication->StartCommunicationTask();
    _Busy = was_busy;
    for (COMMUNICATION_UID uid : uids)
        emit MatchingPolicyFinished(uid);
}

void CMatchingControllerAdv::ArmGoOnline(const ITEM_DATA& project, const ITEM_DATA& detected, COMMUNICATION_UID& uid)
{
    if (project->GetLockedStatus() || !project->IsMatched(false) || detected == nullptr)
        return;
    const auto endpoint = _Communication->GetDeviceInfoBase(detected->GetCommunicationUid());
    if (!endpoint || endpoint->GetSynopticItemUid() == -1)
        return;
    const auto item = _Registry->GetSynopticItemControllerByType(endpoint->GetSynopticItemUid(),
                                                                 SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM);
    auto* online = dynamic_cast<CKivonControlOnlineCommandInterface*>(item.data());
    if (online == nullptr)
        return;
    if (online->IsOnlineCommandPending() || _Go_Online_To_All_Status)
    {
        online->SetOnlineCommandPending(
            !project.staticCast<CItemDataBaseControlController>()->GetKivonDevices().isEmpty());
        uid = detected->GetCommunicationUid();
    }
}

void CMatchingControllerAdv::ValidateMatchingKivonControl(QList<COMMUNICATION_UID>& uids)
{
    for (const ITEM_DATA& node : DataBase()->GetDevicesByType(SOFTWARE_TOPOLOGY, ITEM_DATA_TYPE::KIVON_CONTROL_ITEM))
    {
        const auto project = node.staticCast<CItemDataKivonControlController>();
        COMMUNICATION_UID uid = UNDEFINED_COMMUNICATION_UID;
        QSharedPointer<CItemDataKivonControlController> detected;
        boost::shared_ptr<DeviceInfoBase> endpoint;
        const auto find_partner = [&]() -> bool
        {
            const ITEM_DATA partner = DataBase()->GetDeviceByUid(DETECTED_TOPOLOGY, project->GetMatchedItemUid());
            if (partner == nullptr || partner->GetType() != ITEM_DATA_TYPE::KIVON_CONTROL_ITEM)
                return false;
            detected = partner.staticCast<CItemDataKivonControlController>();
            endpoint = _Communication->GetDeviceInfoBase(detected->GetCommunicationUid());
            return endpoint && (endpoint->GetType() == DeviceInfoBase::KIVON_USB_CONTROL ||
                                endpoint->GetType() == DeviceInfoBase::KIVON_ETH_CONTROL);
        };
        bool validate_devices = true;
        if (project->GetDataChangedStatus(false))
        {
            if (!project->IsMatched(false))
                validate_devices = false;
            else if (!find_partner())
            {
                LogSkipped("a network control without endpoint", project);
                continue;
            }
            else
            {
                COMM_ITEM item = ItemOf(project);
                if (item.isNull())
                {
                    const auto control = boost::static_pointer_cast<DeviceInfoKivonControlBase>(endpoint);
                    QPointF position(-1, -1);
                    const auto created = _Registry->AddKivonControlDevices(
                        control->GetModel(), project->GetProduct(), 1, QString(), project->GetIpAddress(),
                        project->GetMacAdress(), project->GetControlUid(), &position);
                    CASSERT_OR(created.size() == 1)
                    {
                        continue;
                    }
                    item = created.first().staticCast<CCommDeviceSynopticItemController>();
                    item->AppendAction(GET_PARAMETERS);
                    item->SetKivonControlDeviceInfo(endpoint, true);
                }
                else
                {
                    item->AppendAction(SET_PARAMETERS);
                    item->SetKivonControlDeviceInfo(endpoint, false);
                }
                uid = detected->GetCommunicationUid();
            }
        }
        else if (project->IsMatchingInProgress(false))
        {
            if (!project->IsMatched(false))
                validate_devices = false;
            else if (!find_partner())
            {
                LogSkipped("a network control without endpoint", project);
                continue;
            }
            else
            {
                const COMM_ITEM item = ItemOf(project);
                CASSERT_OR(item != NULL)
                {
                    continue;
                }
                item->AppendAction(SET_PARAMETERS);
                item->SetKivonControlDeviceInfo(endpoint, false);
                uid = detected->GetCommunicationUid();
            }
        }
        else if (project->GetDataChangedStatus(true) || project->IsMatchingInProgress(true))
        {
            if (project->IsMatched(false) && find_partner())
                uid = detected->GetCommunicationUid();
        }
        else
            validate_devices = false;
        if (validate_devices)
            ValidatedMatchingKivonItems(project, detected);
        if (project->IsMatched(false) && (detected != nullptr || find_partner()))
            ArmGoOnline(project, detected, uid);
        if (uid != UNDEFINED_COMMUNICATION_UID)
            uids.append(uid);
    }
}

void CMatchingControllerAdv::ValidatedMatchingKivonItems(QSharedPointer<CItemDataKivonControlController> project,
                                                         QSharedPointer<CItemDataKivonControlController> detected)
{
    CASSERT_OR(project != NULL)
    {
        return;
    }
    const bool changed = project->GetDataChangedStatus(true);
    for (unsigned long subnet_id : project->GetSubnetIdKeys())
    {
        for (const KIVON_DEVICE_ITEM_DATA& device : project->GetItemsBySubnetId(subnet_id))
        {
            COMM_ITEM item = ItemOf(device);
            if (subnet_id == CItemDataKivonControlController::KIVON_WAREHOUSE_SUBNET_ID)
            {
                if (item.isNull())
                    continue;
                item->DetachCommunicationDriver(true);
                const auto identity = item->GetCommDeviceIdentityController();
                identity->SetSubNetId(~0ul);
                identity->SetSlaveId(~0ul);
                identity->SetControlUID(~0ul);
                continue;
            }
            if (changed && !device->IsMatched(false))
            {
                if (item.isNull())
                    continue;
                item->DetachCommunicationDriver(true);
                item->SetMcuUidValue(device->GetMCUId());
                item->SetLogicId(device->GetLogicId());
                item->SetStandby(device->GetStandbyStatus());
                item->SetSystemLock(device->GetSystemLockStatus(), device->GetSystemLockConfiguration());
                const auto identity = item->GetCommDeviceIdentityController();
                identity->SetSubNetId(device->GetSubnetInformation());
                identity->SetSlaveId(device->GetSlaveInformation());
                identity->SetControlUID(project->GetControlUid());
                continue;
            }
            const bool in_progress = !changed && device->IsMatched(false) && device->IsMatchingInProgress(false);
            if (!(changed && device->IsMatched(false)) && !in_progress)
                continue;
            const KIVON_DEVICE_ITEM_DATA match = detected != nullptr
                                                     ? detected->GetKivonDeviceByUid(device->GetMatchedItemUid())
                                                     : KIVON_DEVICE_ITEM_DATA();
            const auto endpoint =
                match != nullptr ? _Communication->GetDeviceInfoBase(match->GetCommunicationUid()) : nullptr;
            if (!endpoint || endpoint->GetType() != DeviceInfoBase::KIVON_SERIAL_DEVICE)
            {
                LogSkipped("a device whose endpoint is gone", device);
                continue;
            }
            if (item.isNull())
            {
                if (in_progress)
                {
                    LogSkipped("a device in progress without item", device);
                    continue;
                }
                QPointF position(-1, -1);
                const auto created = _Registry->AddDevices(device->GetProduct(), 1, QString(), &position, -1);
                CASSERT_OR(created.size() == 1)
                {
                    continue;
                }
                item = created.first().staticCast<CCommDeviceSynopticItemController>();
                item->AppendAction(GET_PARAMETERS);
            }
            else
                item->AppendAction(SET_PARAMETERS);
            item->SetKivonDeviceInfo(endpoint, project->GetControlUid());
            item->SetProductRevision(match->GetProductRevision());
            item->SetMcuUidValue(in_progress ? match->GetMCUId() : device->GetMCUId());
            item->SetLogicId(in_progress ? match->GetLogicId() : device->GetLogicId());
            HandIdentity(item, match, true);
            if (match->GetProduct() == HALVORI_HV9T)
            {
                if (auto* coupled = dynamic_cast<CHV9TCoupledInterface*>(item.data()))
                    coupled->SetCoupledStatus(match->GetCoupledStatus(), true);
            }
            else if (IsCoupledSeries(match->GetProduct()))
            {
                if (auto* coupled = dynamic_cast<CHalvoriCoupledInterface*>(item.data()))
                    coupled->SetCoupledStatus(match->GetCoupledStatus());
            }
        }
    }
}

void CMatchingControllerAdv::ValidateMatchingDanteControl(QList<COMMUNICATION_UID>& uids)
{
    for (const ITEM_DATA& node : DataBase()->GetDevicesByType(SOFTWARE_TOPOLOGY, ITEM_DATA_TYPE::DANTE_CONTROL_ITEM))
    {
        const auto project = node.staticCast<CItemDataDanteControlController>();
        COMMUNICATION_UID uid = UNDEFINED_COMMUNICATION_UID;
        QSharedPointer<CItemDataDanteControlController> detected;
        boost::shared_ptr<DeviceInfoBase> endpoint;
        const auto find_partner = [&]() -> bool
        {
            const ITEM_DATA partner = DataBase()->GetDeviceByUid(DETECTED_TOPOLOGY, project->GetMatchedItemUid());
            if (partner == nullptr || partner->GetType() != ITEM_DATA_TYPE::DANTE_CONTROL_ITEM)
                return false;
            detected = partner.staticCast<CItemDataDanteControlController>();
            endpoint = _Communication->GetDeviceInfoBase(detected->GetCommunicationUid());
            return endpoint && endpoint->GetType() == DeviceInfoBase::KIVON_DANTE_CONTROL;
        };
        bool validate_devices = true;
        const bool own_changed = project->GetDataChangedStatus(false);
        if (own_changed || project->IsMatchingInProgress(false))
        {
            if (!project->IsMatched(false))
                validate_devices = false;
            else if (!find_partner())
            {
                LogSkipped("a Dante control without endpoint", project);
                continue;
            }
            else
            {
                COMM_ITEM item = ItemOf(project);
                if (item.isNull() && own_changed)
                {
                    QPointF position(-1, -1);
                    const auto created = _Registry->AddDanteControlDevices(project->GetProduct(), 1, QString(),
                                                                           project->GetControlUid(), &position);
                    CASSERT_OR(created.size() == 1)
                    {
                        continue;
                    }
                    item = created.first().staticCast<CCommDeviceSynopticItemController>();
                    item->AppendAction(GET_PARAMETERS);
                    item->SetDanteControlDeviceInfo(endpoint, true);
                }
                else
                {
                    CASSERT_OR(item != NULL)
                    {
                        continue;
                    }
                    item->AppendAction(SET_PARAMETERS);
                    item->SetDanteControlDeviceInfo(endpoint, false);
                }
                uid = detected->GetCommunicationUid();
            }
        }
        else if (project->GetDataChangedStatus(true) || project->IsMatchingInProgress(true))
        {
            if (project->IsMatched(false) && find_partner())
                uid = detected->GetCommunicationUid();
        }
        else
            validate_devices = false;
        if (validate_devices)
            ValidatedMatchingDanteItems(project, detected);
        if (project->IsMatched(false) && (detected != nullptr || find_partner()))
            ArmGoOnline(project, detected, uid);
        if (uid != UNDEFINED_COMMUNICATION_UID)
            uids.append(uid);
    }
}

void CMatchingControllerAdv::ValidatedMatchingDanteItems(QSharedPointer<CItemDataDanteControlController> project,
                                                         QSharedPointer<CItemDataDanteControlController> detected)
{
    CASSERT_OR(project != NULL)
    {
        return;
    }
    const bool changed = project->GetDataChangedStatus(true);
    for (const KIVON_DEVICE_ITEM_DATA& device : project->GetKivonDevices())
    {
        COMM_ITEM item = ItemOf(device);
        if (changed && !device->IsMatched(false))
        {
            if (item.isNull())
                continue;
            item->DetachCommunicationDriver(true);
            item->SetMcuUidValue(device->GetMCUId());
            item->SetLogicId(device->GetLogicId());
            item->SetStandby(device->GetStandbyStatus());
            item->SetSystemLock(device->GetSystemLockStatus(), device->GetSystemLockConfiguration());
            const auto identity = item->GetCommDeviceIdentityController();
            identity->SetControlUID(project->GetControlUid());
            identity->SetIpAddress(project->GetIpAddress());
            if (device->GetSubnetInformation() == CItemDataDanteControlController::DANTE_WAREHOUSE_SUBNET_ID)
            {
                identity->SetSubNetId(~0ul);
                identity->SetSlaveId(~0ul);
                identity->SetControlUID(~0ul);
            }
            else
            {
                identity->SetSubNetId(device->GetSubnetInformation());
                identity->SetSlaveId(device->GetSlaveInformation());
            }
            continue;
        }
        const bool in_progress = !changed && device->IsMatched(false) && device->IsMatchingInProgress(false);
        if (!(changed && device->IsMatched(false)) && !in_progress)
            continue;
        const KIVON_DEVICE_ITEM_DATA match =
            detected != nullptr ? detected->GetKivonDeviceByUid(device->GetMatchedItemUid()) : KIVON_DEVICE_ITEM_DATA();
        const auto endpoint =
            match != nullptr ? _Communication->GetDeviceInfoBase(match->GetCommunicationUid()) : nullptr;
        if (!endpoint || endpoint->GetType() != DeviceInfoBase::KIVON_DANTE_DEVICE)
        {
            LogSkipped("a Dante device whose endpoint is gone", device);
            continue;
        }
        if (item.isNull())
        {
            if (in_progress)
            {
                LogSkipped("a Dante device in progress without item", device);
                continue;
            }
            QPointF position(-1, -1);
            const auto created = _Registry->AddDevices(device->GetProduct(), 1, QString(), &position, -1);
            CASSERT_OR(created.size() == 1)
            {
                continue;
            }
            item = created.first().staticCast<CCommDeviceSynopticItemController>();
            item->AppendAction(GET_PARAMETERS);
        }
        else
            item->AppendAction(SET_PARAMETERS);
        if (in_progress)
        {
            item->SetDanteDeviceInfo(endpoint, device->GetProductRevision(), project->GetControlUid(),
                                     device->GetSubnetInformation(), device->GetSlaveInformation());
            item->SetMcuUidValue(device->GetMCUId());
            item->SetLogicId(device->GetLogicId());
            item->GetCommDeviceIdentityController()->SetIpAddress(device->GetIpAddress());
        }
        else
        {
            item->SetDanteDeviceInfo(endpoint, device->GetProductRevision(), project->GetControlUid(),
                                     match->GetSubnetInformation(), match->GetSlaveInformation());
            item->SetCustomName(device->GetName());
            item->SetMcuUidValue(device->GetMCUId());
            item->SetLogicId(device->GetLogicId());
        }
        HandIdentity(item, match, true);
    }
}

void CMatchingControllerAdv::ValidateMatchingUsbDevice(QList<COMMUNICATION_UID>& uids)
{
    for (const ITEM_DATA& node : DataBase()->GetDevicesByType(SOFTWARE_TOPOLOGY, ITEM_DATA_TYPE::USB_DEVICE_ITEM))
    {
        const bool changed = node->GetDataChangedStatus(false);
        const bool in_progress = !changed && node->IsMatchingInProgress(false);
        if (!node->IsMatched(false) || (!changed && !in_progress))
            continue;
        const ITEM_DATA match = DataBase()->GetDeviceByUid(DETECTED_TOPOLOGY, node->GetMatchedItemUid());
        const auto endpoint =
            match != nullptr ? _Communication->GetDeviceInfoBase(match->GetCommunicationUid()) : nullptr;
        if (!endpoint || endpoint->GetType() != DeviceInfoBase::KIVON_USB_DEVICE)
        {
            LogSkipped("a USB device whose endpoint is gone", node);
            continue;
        }
        COMM_ITEM item = ItemOf(node);
        bool hand_firmware = true;
        if (item.isNull())
        {
            if (in_progress)
            {
                LogSkipped("a USB device in progress without item", node);
                continue;
            }
            QPointF position(-1, -1);
            const auto created = _Registry->AddUsbDevices(node->GetProduct(), 1, QString(), &position, -1);
            CASSERT_OR(created.size() == 1)
            {
                continue;
            }
            item = created.first().staticCast<CCommDeviceSynopticItemController>();
            item->AppendAction(GET_PARAMETERS);
        }
        else
        {
            item->AppendAction(SET_PARAMETERS);
            hand_firmware = in_progress;
        }
        item->SetKivonUsbDeviceInfo(endpoint);
        item->SetStandby(match->GetStandbyStatus());
        item->SetSystemLock(match->GetSystemLockStatus(), match->GetSystemLockConfiguration());
        item->SetMcuUidValue(match->GetMCUId());
        if (hand_firmware)
        {
            QString name;
            QString version;
            int block_id = -1;
            match->GetFirmwareVer(name, version, block_id);
            if (block_id != -1)
                item->SetFirmwareVersionValue(version, block_id);
        }
        uids.append(endpoint->GetCommunicationUid());
    }
}

void CMatchingControllerAdv::RemoveKivonControlCommunicationInterface()
{
    for (COMMUNICATION_UID uid : _Communication->GetCommunicationUIDKeys())
    {
        const auto endpoint = _Communication->GetDeviceInfoBase(uid);
        if (!endpoint)
            continue;
        if (endpoint->GetType() != DeviceInfoBase::KIVON_USB_CONTROL &&
            endpoint->GetType() != DeviceInfoBase::KIVON_ETH_CONTROL)
            continue;
        if (endpoint->GetSynopticItemUid() == -1)
            endpoint->Remove();
    }
}
