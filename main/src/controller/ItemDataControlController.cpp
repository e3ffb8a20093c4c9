// Control nodes: structure, membership, saved form, the status they answer for their children,
// the pairing of their children and the Dante routing check.
#include "main/src/controller/ItemDataControlController.h"

#include "common/utils/DbgAssert.h"
#include "interface/IPv4.h"
#include "kivon/ControlInterface.h"
#include "kivon/KivonLogText.h"

#include "QsLogging/QsLog.h"

#include <QJsonArray>

#include <exception>

// ---- shared by both controls

void CItemDataBaseControlController::Clear()
{
    _Subnet_Devices.clear();
}

ITEM_DATA_SLAVE_MAP CItemDataBaseControlController::GetItemsBySubnetId(unsigned long subnet_id) const
{
    return _Subnet_Devices.value(subnet_id);
}

QList<KIVON_DEVICE_ITEM_DATA> CItemDataBaseControlController::GetKivonDevices() const
{
    QList<KIVON_DEVICE_ITEM_DATA> devices;
    for (const ITEM_DATA_SLAVE_MAP& slaves : _Subnet_Devices)
    {
        for (const KIVON_DEVICE_ITEM_DATA& item : slaves)
        {
            CASSERT_OR(item != NULL)
            {
                continue;
            }
            devices.append(item);
        }
    }
    return devices;
}

KIVON_DEVICE_ITEM_DATA CItemDataBaseControlController::FindKivonItemDeviceByRouting(unsigned long subnet_id,
                                                                                    unsigned long slave_id) const
{
    return _Subnet_Devices.value(subnet_id).value(slave_id);
}

KIVON_DEVICE_ITEM_DATA CItemDataBaseControlController::GetKivonDeviceByUid(unsigned long uid) const
{
    for (const KIVON_DEVICE_ITEM_DATA& item : GetKivonDevices())
    {
        if (item->GetUid() == uid)
            return item;
    }
    return KIVON_DEVICE_ITEM_DATA();
}

QList<KIVON_DEVICE_ITEM_DATA>
CItemDataBaseControlController::GetKivonDeviceByUids(const QList<unsigned long>& uids) const
{
    QList<KIVON_DEVICE_ITEM_DATA> devices;
    for (unsigned long uid : uids)
        devices.append(GetKivonDeviceByUid(uid));
    return devices;
}

QList<KIVON_DEVICE_ITEM_DATA> CItemDataBaseControlController::GetWareHouse() const
{
    return _Subnet_Devices.value(WarehouseSubnetId()).values();
}

void CItemDataBaseControlController::SaveInternalCrc()
{
    for (const KIVON_DEVICE_ITEM_DATA& item : GetKivonDevices())
        item->SetInternalCrc(item->CalculateOwnCrc());
}

bool CItemDataBaseControlController::IsMatched(bool children)
{
    if (!CItemDataBaseController::IsMatched(false))
        return false;
    if (!children)
        return true;
    for (const KIVON_DEVICE_ITEM_DATA& item : GetKivonDevices())
    {
        if (!item->IsMatched(true))
            return false;
    }
    return true;
}

bool CItemDataBaseControlController::GetDataChangedStatus(bool children)
{
    if (!children)
        return CItemDataBaseController::GetDataChangedStatus(false);
    for (const KIVON_DEVICE_ITEM_DATA& item : GetKivonDevices())
    {
        if (item->CalculateOwnCrc() != item->GetInternalCrc())
            return true;
    }
    return false;
}

bool CItemDataBaseControlController::IsCommandPending()
{
    for (const KIVON_DEVICE_ITEM_DATA& item : GetKivonDevices())
    {
        if (item->IsCommandPending())
            return true;
    }
    return false;
}

bool CItemDataBaseControlController::ManageResponseChanged(ResponseInterface::RESPONSE response,
                                                           unsigned long response_length)
{
    // A reply names one endpoint and one packet id: at most one child takes it.
    for (const KIVON_DEVICE_ITEM_DATA& item : GetKivonDevices())
    {
        if (item->ManageResponseChanged(response, response_length))
            return true;
    }
    return false;
}

int CItemDataBaseControlController::AbandonPendingCommands()
{
    int count = 0;
    for (const KIVON_DEVICE_ITEM_DATA& item : GetKivonDevices())
        count += item->AbandonPendingCommands();
    return count;
}

void CItemDataBaseControlController::ResetAllMatchedUidsChilds()
{
    for (const KIVON_DEVICE_ITEM_DATA& item : GetKivonDevices())
        item->SetMatchedItemUid(UNDEFINED_ITEM_DATA_UID);
}

bool CItemDataBaseControlController::CopyChildrenConnection(
    const std::function<KIVON_DEVICE_ITEM_DATA(const KIVON_DEVICE_ITEM_DATA&)>& counterpart_of, bool dissolve)
{
    bool changed = false;
    for (const KIVON_DEVICE_ITEM_DATA& project : GetKivonDevices())
    {
        if (!project->IsMatched(false))
            continue;
        const KIVON_DEVICE_ITEM_DATA detected = counterpart_of(project);
        if (detected == nullptr)
            continue;
        const ITEM_DATA_CONNECTION_STATUS status = detected->GetConnectedStatus(false);
        if (status == project->GetConnectedStatus(false))
            continue;
        project->SetConnectedStatus(status);
        changed = true;
        if (dissolve && status == ITEM_DATA_DISCONNECTED)
        {
            project->SetMatchedItemUid(UNDEFINED_ITEM_DATA_UID);
            detected->SetMatchedItemUid(UNDEFINED_ITEM_DATA_UID);
        }
    }
    return changed;
}

ITEM_DATA_SUBNET_MAP CItemDataBaseControlController::GetKivonDeviceByItemMode(ITEM_MODE mode)
{
    ITEM_DATA_SUBNET_MAP result;
    switch (static_cast<uint32_t>(mode))
    {
    case ROUTING_ITEM_MODE: GetSynopticItemsControllerByRouting(result); break;
    case NFC_ITEM_MODE: GetSynopticItemsControllerByNfc(result); break;
    case IR_ITEM_MODE: GetSynopticItemsControllerByIR(result); break;
    default: CASSERT_FALSE(); break;
    }
    return result;
}

void CItemDataBaseControlController::CopyChildrenFrom(const CItemDataBaseControlController& from)
{
    _Subnet_Devices.clear();
    for (auto subnet = from._Subnet_Devices.constBegin(); subnet != from._Subnet_Devices.constEnd(); ++subnet)
    {
        ITEM_DATA_SLAVE_MAP slaves;
        for (auto slave = subnet.value().constBegin(); slave != subnet.value().constEnd(); ++slave)
        {
            const KIVON_DEVICE_ITEM_DATA& item_data_controller = slave.value();
            CASSERT_OR(item_data_controller != NULL)
            {
                continue;
            }
            MODEL model = MODEL::create();
            item_data_controller->CopyData(model);
            const auto copy_data = KIVON_DEVICE_ITEM_DATA::create(model);
            slaves.insert(slave.key(), copy_data);
        }
        _Subnet_Devices.insert(subnet.key(), slaves);
    }
}

KIVON_DEVICE_ITEM_DATA CItemDataBaseControlController::PlaceChild(unsigned long subnet_id, unsigned long slave_id,
                                                                  MODEL model, unsigned long first_slave)
{
    KIVON_DEVICE_ITEM_DATA ret_value;
    try
    {
        ret_value = KIVON_DEVICE_ITEM_DATA::create(std::move(model));
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
    }
    CASSERT_OR(ret_value != NULL)
    {
        return ret_value;
    }
    ITEM_DATA_SLAVE_MAP slaves = _Subnet_Devices.value(subnet_id);
    if (!slaves.contains(slave_id))
    {
        ret_value->SetSubnetInformation(subnet_id);
        ret_value->SetSlaveInformation(slave_id);
        slaves.insert(slave_id, ret_value);
    }
    else
    {
        QList<KIVON_DEVICE_ITEM_DATA> ordered = slaves.values();
        const int position =
            slave_id >= static_cast<unsigned long>(ordered.size()) ? ordered.size() : static_cast<int>(slave_id);
        ordered.insert(position, ret_value);
        slaves.clear();
        unsigned long number = first_slave;
        for (const KIVON_DEVICE_ITEM_DATA& item : ordered)
        {
            item->SetSubnetInformation(subnet_id);
            item->SetSlaveInformation(number);
            slaves.insert(number, item);
            ++number;
        }
    }
    _Subnet_Devices.insert(subnet_id, slaves);
    return ret_value;
}

// ---- the network control

CItemDataKivonControlController::CItemDataKivonControlController(MODEL model) : CItemDataBaseControlController(MODEL())
{
    TakeModelAndNewUid(std::move(model));
}

CItemDataKivonControlController& CItemDataKivonControlController::operator=(const CItemDataKivonControlController& from)
{
    try
    {
        _Subnet_Devices.clear();
        CItemDataBaseController::operator=(from);
        CopyChildrenFrom(from);
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
    }
    return *this;
}

void CItemDataKivonControlController::SaveToJSon(QJsonObject& json, bool children)
{
    CItemDataBaseController::SaveToJSon(json, children);
    if (!children)
        return;
    QJsonArray array;
    for (const KIVON_DEVICE_ITEM_DATA& item : GetKivonDevices())
    {
        QJsonObject child;
        item->SaveToJSon(child, true);
        array.append(child);
    }
    json.insert("data_base_array", array);
}

QString CItemDataKivonControlController::DumpInformation()
{
    return CItemDataBaseController::DumpInformation() + QStringLiteral(" Items Number: ") +
           QString::number(GetNumDevice());
}

int CItemDataKivonControlController::GetNumDevice() const
{
    int count = 0;
    for (const ITEM_DATA_SLAVE_MAP& slaves : _Subnet_Devices)
        count += slaves.size();
    return count;
}

bool CItemDataKivonControlController::CheckIpAddress(QString address) const
{
    IP_v4 given;
    IP_v4 own;
    const QString stored = GetIpAddress();
    IPv4::GetInstance()->From_QString(&address, &given);
    IPv4::GetInstance()->From_QString(&stored, &own);
    return given == own;
}

KIVON_DEVICE_ITEM_DATA CItemDataKivonControlController::AddKivonDevice(unsigned long subnet_id, unsigned long slave_id,
                                                                       MODEL model)
{
    return PlaceChild(subnet_id, slave_id, std::move(model), 1);
}

void CItemDataKivonControlController::CopyKivonDevices(QSharedPointer<CItemDataBaseController> from)
{
    CASSERT_OR(from != NULL)
    {
        return;
    }
    const auto source = from.dynamicCast<CItemDataKivonControlController>();
    CASSERT_OR(source != NULL)
    {
        return;
    }
    _Subnet_Devices.clear();
    try
    {
        for (const KIVON_DEVICE_ITEM_DATA& item : source->GetKivonDevices())
        {
            MODEL model = MODEL::create();
            item->CopyData(model);
            const KIVON_DEVICE_ITEM_DATA item_to =
                AddKivonDevice(item->GetSubnetInformation(), item->GetSlaveInformation(), model);
            CASSERT_OR(item_to != NULL)
            {
                continue;
            }
            item->SetMatchedItemUid(item_to->GetUid());
            item_to->SetMatchedItemUid(item->GetUid());
        }
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
    }
}

KIVON_DEVICE_ITEM_DATA
CItemDataKivonControlController::FindKivonItemDevice(SYNOPTIC_ITEM_PRODUCT product, unsigned long subnet_id,
                                                     unsigned long slave_id, int logic_id, const QString& mcu_id,
                                                     FIND_ITEM_MODE* mode,
                                                     QList<KIVON_DEVICE_ITEM_DATA>* candidates) const
{
    KIVON_DEVICE_ITEM_DATA result;
    FIND_ITEM_MODE found_by = ROUTING_FIND_MODE;
    if (!mcu_id.isEmpty() || logic_id != 0)
    {
        found_by = !mcu_id.isEmpty() ? MCU_ID_FIND_MODE : LOGIC_ID_FIND_MODE;
        QList<KIVON_DEVICE_ITEM_DATA> found;
        // Walked in place (no list of the children is built): pairing calls this for every child.
        for (const ITEM_DATA_SLAVE_MAP& slaves : _Subnet_Devices)
        {
            for (const KIVON_DEVICE_ITEM_DATA& item : slaves)
            {
                const CItemDataBaseModel& model = *item->GetModel();
                if (model.product != product)
                    continue;
                if (found_by == MCU_ID_FIND_MODE ? model.mcu_id == mcu_id : model.logic_id == logic_id)
                    found.append(item);
            }
        }
        if (found.size() == 1)
            result = found.first();
        else
        {
            for (const KIVON_DEVICE_ITEM_DATA& item : found)
            {
                if (item->GetSubnetInformation() == subnet_id && item->GetSlaveInformation() == slave_id)
                {
                    result = item;
                    break;
                }
            }
        }
        if (candidates != nullptr)
            *candidates = found;
    }
    else
    {
        const KIVON_DEVICE_ITEM_DATA item = FindKivonItemDeviceByRouting(subnet_id, slave_id);
        if (item != nullptr && item->GetProduct() == product)
            result = item;
    }
    if (mode != nullptr && result != nullptr)
        *mode = found_by;
    return result;
}

KIVON_DEVICE_ITEM_DATA CItemDataKivonControlController::GetKivonItemDeviceByUID(unsigned long uid) const
{
    CASSERT_OR(uid != UNDEFINED_ITEM_DATA_UID)
    {
        return KIVON_DEVICE_ITEM_DATA();
    }
    return GetKivonDeviceByUid(uid);
}

void CItemDataKivonControlController::SetMatchedItemUid(ITEM_DATA_UID uid)
{
    CItemDataBaseController::SetMatchedItemUid(uid);
    if (uid == UNDEFINED_ITEM_DATA_UID)
        ResetAllMatchedUidsChilds();
}

void CItemDataKivonControlController::SetCommunicationUid(unsigned long uid)
{
    CItemDataBaseController::SetCommunicationUid(uid);
    if (uid != ~0ul)
        return;
    for (const KIVON_DEVICE_ITEM_DATA& item : GetKivonDevices())
        item->SetCommunicationUid(~0ul);
}

void CItemDataKivonControlController::SetConnectedStatus(ITEM_DATA_CONNECTION_STATUS status)
{
    CItemDataBaseController::SetConnectedStatus(status);
    if (status != ITEM_DATA_DISCONNECTED)
        return;
    for (const KIVON_DEVICE_ITEM_DATA& item : GetKivonDevices())
        item->SetConnectedStatus(ITEM_DATA_DISCONNECTED);
}

bool CItemDataKivonControlController::IsMatchingInProgress(bool children)
{
    if (!children)
        return CItemDataBaseController::IsMatchingInProgress(false);
    for (const KIVON_DEVICE_ITEM_DATA& item : GetKivonDevices())
    {
        if (item->IsMatchingInProgress(false))
            return true;
    }
    return false;
}

void CItemDataKivonControlController::SetMatchingInProgress(bool value, bool children)
{
    CItemDataBaseController::SetMatchingInProgress(value, false);
    if (!children)
        return;
    for (const KIVON_DEVICE_ITEM_DATA& item : GetKivonDevices())
        item->SetMatchingInProgress(value, false);
}

ITEM_DATA_CONNECTION_STATUS CItemDataKivonControlController::GetConnectedStatus(bool children)
{
    const ITEM_DATA_CONNECTION_STATUS own = CItemDataBaseController::GetConnectedStatus(false);
    if (!children || own != ITEM_DATA_CONNECTED)
        return own;
    for (const KIVON_DEVICE_ITEM_DATA& item : GetKivonDevices())
    {
        if (item->GetConnectedStatus(true) == ITEM_DATA_DISCONNECTED)
            return ITEM_DATA_DISCONNECTED;
    }
    return ITEM_DATA_CONNECTED;
}

namespace
{
void PairChildren(const KIVON_DEVICE_ITEM_DATA& project, const KIVON_DEVICE_ITEM_DATA& detected)
{
    detected->SetMatchedItemUid(project->GetUid());
    detected->SetMatchingInProgress(true, false);
    project->SetLogicId(detected->GetLogicId());
    project->SetMCUId(detected->GetMCUId());
    project->SetMatchedItemUid(detected->GetUid());
    project->SetMatchingInProgress(true, false);
}

void ReleaseChild(const KIVON_DEVICE_ITEM_DATA& project)
{
    project->SetMatchedItemUid(UNDEFINED_ITEM_DATA_UID);
    project->ResetAdvancedMatching();
    project->SetMatchingInProgress(true, false);
}

// A detected child that another project child took earlier in the same walk stays with it: one
// device endpoint is never handed to two items.
bool TakenByAnother(const KIVON_DEVICE_ITEM_DATA& detected, const KIVON_DEVICE_ITEM_DATA& project)
{
    const ITEM_DATA_UID holder = detected->GetMatchedItemUid();
    return holder != UNDEFINED_ITEM_DATA_UID && holder != project->GetUid();
}

void PairOrRelease(const KIVON_DEVICE_ITEM_DATA& project, const KIVON_DEVICE_ITEM_DATA& detected)
{
    if (TakenByAnother(detected, project))
        ReleaseChild(project);
    else
        PairChildren(project, detected);
}
}

void CItemDataKivonControlController::RefreshChildsMatch(QSharedPointer<CItemDataBaseController> to)
{
    CASSERT_OR(to != NULL)
    {
        return;
    }
    CASSERT_OR(to->GetType() == ITEM_DATA_TYPE::KIVON_CONTROL_ITEM)
    {
        return;
    }
    const auto to_controller = to.dynamicCast<CItemDataKivonControlController>();
    CASSERT_OR(to_controller != NULL)
    {
        return;
    }
    ResetAllMatchedUidsChilds();
    to_controller->ResetAllMatchedUidsChilds();
    for (const KIVON_DEVICE_ITEM_DATA& project : GetKivonDevices())
    {
        FIND_ITEM_MODE mode = ROUTING_FIND_MODE;
        const KIVON_DEVICE_ITEM_DATA detected = to_controller->FindKivonItemDevice(
            project->GetProduct(), project->GetSubnetInformation(), project->GetSlaveInformation(),
            project->GetLogicId(), project->GetMCUId(), &mode, nullptr);
        if (detected == nullptr)
        {
            ReleaseChild(project);
            continue;
        }
        if (mode == ROUTING_FIND_MODE)
        {
            FIND_ITEM_MODE back_mode = ROUTING_FIND_MODE;
            FindKivonItemDevice(detected->GetProduct(), detected->GetSubnetInformation(),
                                detected->GetSlaveInformation(), detected->GetLogicId(), detected->GetMCUId(),
                                &back_mode, nullptr);
            if (back_mode == MCU_ID_FIND_MODE || back_mode == LOGIC_ID_FIND_MODE)
                ReleaseChild(project); // another project child claims the device's identity
            else
                PairOrRelease(project, detected);
            continue;
        }
        QList<KIVON_DEVICE_ITEM_DATA> candidates;
        FindKivonItemDevice(detected->GetProduct(), detected->GetSubnetInformation(), detected->GetSlaveInformation(),
                            detected->GetLogicId(), detected->GetMCUId(), nullptr, &candidates);
        if (candidates.size() <= 1)
        {
            PairOrRelease(project, detected);
            continue;
        }
        bool paired = false;
        for (const KIVON_DEVICE_ITEM_DATA& candidate : candidates)
        {
            if (!paired && candidate->GetSubnetInformation() == detected->GetSubnetInformation() &&
                candidate->GetSlaveInformation() == detected->GetSlaveInformation() &&
                !TakenByAnother(detected, candidate))
            {
                PairChildren(candidate, detected);
                paired = true;
            }
            else
                ReleaseChild(candidate);
        }
        if (!paired)
            ReleaseChild(project);
    }
}

bool CItemDataKivonControlController::RefreshChildsConnection(QSharedPointer<CItemDataBaseController> to, bool dissolve)
{
    CASSERT_OR(to != NULL)
    {
        return false;
    }
    CASSERT_OR(to->GetType() == ITEM_DATA_TYPE::KIVON_CONTROL_ITEM)
    {
        return false;
    }
    const auto to_kivon_control = to.dynamicCast<CItemDataKivonControlController>();
    CASSERT_OR(to_kivon_control != NULL)
    {
        return false;
    }
    return CopyChildrenConnection([&](const KIVON_DEVICE_ITEM_DATA& project)
                                  { return to_kivon_control->GetKivonDeviceByUid(project->GetMatchedItemUid()); },
                                  dissolve);
}

// ---- the Dante control

CItemDataDanteControlController::CItemDataDanteControlController(MODEL model) : CItemDataBaseControlController(MODEL())
{
    TakeModelAndNewUid(std::move(model));
}

CItemDataDanteControlController::~CItemDataDanteControlController() = default;

CItemDataDanteControlController& CItemDataDanteControlController::operator=(const CItemDataDanteControlController& from)
{
    try
    {
        _Subnet_Devices.clear();
        CItemDataBaseController::operator=(from);
        CopyChildrenFrom(from);
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
    }
    return *this;
}

KIVON_DEVICE_ITEM_DATA CItemDataDanteControlController::AddKivonDevice(MODEL data)
{
    CASSERT_OR(data != NULL)
    {
        return KIVON_DEVICE_ITEM_DATA();
    }
    // The next free slave of sub-net 0, so an append never replaces a child.
    const ITEM_DATA_SLAVE_MAP slaves = _Subnet_Devices.value(0);
    unsigned long slave = static_cast<unsigned long>(slaves.size());
    while (slaves.contains(slave))
        ++slave;
    return PlaceChild(0, slave, std::move(data), 0);
}

KIVON_DEVICE_ITEM_DATA CItemDataDanteControlController::InsertKivonDevice(unsigned long subnet_id,
                                                                          unsigned long slave_id, MODEL model)
{
    return PlaceChild(subnet_id, slave_id, std::move(model), 0);
}

void CItemDataDanteControlController::CopyKivonDevices(QSharedPointer<CItemDataBaseController> from)
{
    CASSERT_OR(from != NULL)
    {
        return;
    }
    const auto source = from.dynamicCast<CItemDataDanteControlController>();
    CASSERT_OR(source != NULL)
    {
        return;
    }
    _Subnet_Devices.clear();
    try
    {
        for (const KIVON_DEVICE_ITEM_DATA& item : source->GetKivonDevices())
        {
            MODEL model = MODEL::create();
            item->CopyData(model);
            const KIVON_DEVICE_ITEM_DATA item_to = AddKivonDevice(model);
            CASSERT_OR(item_to != NULL)
            {
                continue;
            }
            item->SetMatchedItemUid(item_to->GetUid());
            item_to->SetMatchedItemUid(item->GetUid());
        }
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
    }
}

KIVON_DEVICE_ITEM_DATA CItemDataDanteControlController::FindKivonItemDevice(SYNOPTIC_ITEM_PRODUCT product,
                                                                            const QString& ip_address, int logic_id,
                                                                            const QString& mcu_id) const
{
    if (!mcu_id.isEmpty() || logic_id != 0)
    {
        QList<KIVON_DEVICE_ITEM_DATA> found;
        for (const KIVON_DEVICE_ITEM_DATA& item : GetKivonDevices())
        {
            if (item->GetProduct() != product)
                continue;
            if (!mcu_id.isEmpty() ? item->GetMCUId() == mcu_id : item->GetLogicId() == logic_id)
                found.append(item);
        }
        if (found.size() == 1)
            return found.first();
        for (const KIVON_DEVICE_ITEM_DATA& item : found)
        {
            if (item->GetIpAddress() == ip_address)
                return item;
        }
        return KIVON_DEVICE_ITEM_DATA();
    }
    KIVON_DEVICE_ITEM_DATA result;
    for (const ITEM_DATA_SLAVE_MAP& slaves : _Subnet_Devices)
    {
        for (const KIVON_DEVICE_ITEM_DATA& item : slaves)
        {
            if (item != nullptr && item->GetProduct() == product && item->GetIpAddress() == ip_address)
            {
                result = item;
                break;
            }
        }
    }
    return result;
}

void CItemDataDanteControlController::RefreshChildsMatch(QSharedPointer<CItemDataBaseController> to)
{
    CASSERT_OR(to != NULL)
    {
        return;
    }
    CASSERT_OR(to->GetType() == ITEM_DATA_TYPE::DANTE_CONTROL_ITEM)
    {
        return;
    }
    const auto to_controller = to.dynamicCast<CItemDataDanteControlController>();
    CASSERT_OR(to_controller != NULL)
    {
        return;
    }
    ResetAllMatchedUidsChilds();
    to_controller->ResetAllMatchedUidsChilds();
    for (const KIVON_DEVICE_ITEM_DATA& project : GetKivonDevices())
    {
        if (project->GetSubnetInformation() == DANTE_WAREHOUSE_SUBNET_ID)
            continue;
        const KIVON_DEVICE_ITEM_DATA detected = to_controller->FindKivonItemDevice(
            project->GetProduct(), project->GetIpAddress(), project->GetLogicId(), project->GetMCUId());
        if (detected == nullptr || TakenByAnother(detected, project))
            continue;
        detected->SetMatchedItemUid(project->GetUid());
        detected->SetMatchingInProgress(true, false);
        project->SetMatchedItemUid(detected->GetUid());
        project->SetMatchingInProgress(true, false);
    }
}

bool CItemDataDanteControlController::RefreshChildsConnection(QSharedPointer<CItemDataBaseController> to, bool dissolve)
{
    CASSERT_OR(to != NULL)
    {
        return false;
    }
    CASSERT_OR(to->GetType() == ITEM_DATA_TYPE::DANTE_CONTROL_ITEM)
    {
        return false;
    }
    const auto to_kivon_control = to.dynamicCast<CItemDataDanteControlController>();
    CASSERT_OR(to_kivon_control != NULL)
    {
        return false;
    }
    return CopyChildrenConnection(
        [&](const KIVON_DEVICE_ITEM_DATA& project)
        {
            const KIVON_DEVICE_ITEM_DATA found = to_kivon_control->FindKivonItemDevice(
                project->GetProduct(), project->GetIpAddress(), project->GetLogicId(), project->GetMCUId());
            if (found == nullptr)
            {
                // The device left the Dante network between two ticks: nothing to copy from.
                KIVON_LOG(QsLogging::LevelDebug, "Matching Phase - Dante device of item %d has no counterpart",
                          project->GetSynopticItemUid());
            }
            return found;
        },
        dissolve);
}

void CItemDataDanteControlController::GoOnline()
{
    const unsigned long uid = GetCommunicationUid();
    if (_Control_Communication.GetDeviceStatus(uid) == ControlInterface::OFFLINE_STATUS)
        _Control_Communication.OnlineCommand(uid, 1);
}

bool CItemDataDanteControlController::CheckValidRouting() const
{
    const QList<KIVON_DEVICE_ITEM_DATA> devices = GetKivonDevices();
    for (const KIVON_DEVICE_ITEM_DATA& item : devices)
    {
        if (item->GetSubnetInformation() == UNDEFINED_CONTROL_ROUTING_ID ||
            item->GetSlaveInformation() == UNDEFINED_CONTROL_ROUTING_ID)
            return false;
    }
    for (const KIVON_DEVICE_ITEM_DATA& x : devices)
    {
        for (const KIVON_DEVICE_ITEM_DATA& y : devices)
        {
            if (x != y && x->GetSubnetInformation() == y->GetSubnetInformation() &&
                x->GetSlaveInformation() == y->GetSlaveInformation())
                return false;
        }
    }
    return true;
}

ITEM_DATA_SUBNET_MAP
CItemDataDanteControlController::ReorderItemsRouting(const QList<KIVON_DEVICE_ITEM_DATA>& devices) const
{
    ITEM_DATA_SUBNET_MAP result;
    for (const KIVON_DEVICE_ITEM_DATA& item : devices)
    {
        CASSERT_OR(item != NULL)
        {
            continue;
        }
        CASSERT_OR(item->GetSubnetInformation() != UNDEFINED_CONTROL_ROUTING_ID)
        {
            continue;
        }
        CASSERT_OR(item->GetSlaveInformation() != UNDEFINED_CONTROL_ROUTING_ID)
        {
            continue;
        }
        result[item->GetSubnetInformation()].insert(item->GetSlaveInformation(), item);
    }
    return result;
}

void CItemDataDanteControlController::ValidateID()
{
    const QList<KIVON_DEVICE_ITEM_DATA> devices = GetKivonDevices();
    if (!CheckValidRouting())
    {
        unsigned long number = 0;
        for (const KIVON_DEVICE_ITEM_DATA& item : devices)
        {
            item->SetSubnetInformation(0);
            item->SetSlaveInformation(number++);
        }
    }
    _Subnet_Devices = ReorderItemsRouting(devices);
}
