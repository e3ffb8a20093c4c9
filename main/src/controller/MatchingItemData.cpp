#include "main/src/controller/MatchingItemData.h"

#include "common/utils/DbgAssert.h"
#include "communication_data/DeviceInfoBase.h"
#include "utility/JSonHelper.h"

#include "QsLogging/QsLog.h"

#include <QJsonArray>

#include <exception>

CMatchignItemDataBase::CMatchignItemDataBase(CMatchignItemDataBaseInstanceTracker* tracker) : _Tracker(tracker) {}

void CMatchignItemDataBase::ClearAll()
{
    _Items[SOFTWARE_TOPOLOGY].clear();
    _Items[DETECTED_TOPOLOGY].clear();
    _Crc.clear();
}

ITEM_DATA CMatchignItemDataBase::CopyNode(const ITEM_DATA& source)
{
    ITEM_DATA copy_data;
    switch (source->GetType())
    {
    case ITEM_DATA_TYPE::KIVON_CONTROL_ITEM:
    {
        auto copy = QSharedPointer<CItemDataKivonControlController>::create();
        *copy = *source.staticCast<CItemDataKivonControlController>();
        copy_data = copy;
        break;
    }
    case ITEM_DATA_TYPE::USB_DEVICE_ITEM:
    {
        auto copy = QSharedPointer<CItemDataUSBDeviceController>::create();
        *copy = *source.staticCast<CItemDataUSBDeviceController>();
        copy_data = copy;
        break;
    }
    case ITEM_DATA_TYPE::DANTE_CONTROL_ITEM:
    {
        auto copy = QSharedPointer<CItemDataDanteControlController>::create();
        *copy = *source.staticCast<CItemDataDanteControlController>();
        copy_data = copy;
        break;
    }
    default: CASSERT_FALSE(); break;
    }
    return copy_data;
}

CMatchignItemDataBase& CMatchignItemDataBase::operator=(const CMatchignItemDataBase& from)
{
    if (this == &from)
        return *this;
    ClearAll();
    try
    {
        for (int topology : {SOFTWARE_TOPOLOGY, DETECTED_TOPOLOGY})
        {
            for (const ITEM_DATA& data_controller : from._Items[topology])
            {
                CASSERT_OR(data_controller != NULL)
                {
                    continue;
                }
                const ITEM_DATA copy_data = CopyNode(data_controller);
                if (copy_data != nullptr)
                    _Items[topology].push_back(copy_data);
            }
        }
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
    }
    return *this;
}

ITEM_DATA CMatchignItemDataBase::Add(MATCHING_ITEMS_TOPOLOGY topology, ITEM_DATA node)
{
    CASSERT_OR(node != NULL)
    {
        return node;
    }
    _Items[topology].push_back(node);
    QLOG_DEBUG() << qPrintable(
        QStringLiteral("Matching Phase - Add ") +
        (topology == DETECTED_TOPOLOGY ? QStringLiteral("detected") : QStringLiteral("software")) +
        node->DumpInformation());
    return node;
}

ITEM_DATA CMatchignItemDataBase::AddKivonControl(MATCHING_ITEMS_TOPOLOGY tolopogy, CItemDataBaseController::MODEL data)
{
    CASSERT_OR(tolopogy != MATCHING_ITEMS_TOPOLOGY::MAX_TOPOLOGY)
    {
        return ITEM_DATA();
    }
    return Add(tolopogy, QSharedPointer<CItemDataKivonControlController>::create(std::move(data)));
}

ITEM_DATA CMatchignItemDataBase::AddUsbControl(MATCHING_ITEMS_TOPOLOGY tolopogy, CItemDataBaseController::MODEL data)
{
    CASSERT_OR(tolopogy != MATCHING_ITEMS_TOPOLOGY::MAX_TOPOLOGY)
    {
        return ITEM_DATA();
    }
    return Add(tolopogy, QSharedPointer<CItemDataUSBDeviceController>::create(std::move(data)));
}

ITEM_DATA CMatchignItemDataBase::AddDanteControl(MATCHING_ITEMS_TOPOLOGY tolopogy, CItemDataBaseController::MODEL data)
{
    CASSERT_OR(tolopogy != MATCHING_ITEMS_TOPOLOGY::MAX_TOPOLOGY)
    {
        return ITEM_DATA();
    }
    return Add(tolopogy, QSharedPointer<CItemDataDanteControlController>::create(std::move(data)));
}

ITEM_DATA CMatchignItemDataBase::GetDeviceByUid(MATCHING_ITEMS_TOPOLOGY topology, ITEM_DATA_UID uid,
                                                MATCHING_ITEMS_TOPOLOGY* found_topology) const
{
    CASSERT_OR(uid != UNDEFINED_ITEM_DATA_UID)
    {
        return ITEM_DATA();
    }
    for (int walked : {SOFTWARE_TOPOLOGY, DETECTED_TOPOLOGY})
    {
        if (topology != MAX_TOPOLOGY && topology != walked)
            continue;
        for (const ITEM_DATA& data : _Items[walked])
        {
            if (data != nullptr && data->GetUid() == uid)
            {
                if (found_topology != nullptr)
                    *found_topology = static_cast<MATCHING_ITEMS_TOPOLOGY>(walked);
                return data;
            }
        }
    }
    return ITEM_DATA();
}

unsigned long CMatchignItemDataBase::GetCommunicationUid(MATCHING_ITEMS_TOPOLOGY topology, ITEM_DATA_UID uid) const
{
    const ITEM_DATA device = GetDeviceByUid(topology, uid);
    CASSERT_OR(device != NULL)
    {
        return ~0ul;
    }
    return device->GetCommunicationUid();
}

ITEM_DATA CMatchignItemDataBase::GetDeviceByCommUid(MATCHING_ITEMS_TOPOLOGY topology, unsigned long uid) const
{
    CASSERT_OR(topology < MATCHING_ITEMS_TOPOLOGY::MAX_TOPOLOGY)
    {
        return ITEM_DATA();
    }
    CASSERT_OR(uid != UNDEFINED_ITEM_DATA_UID)
    {
        return ITEM_DATA();
    }
    for (const ITEM_DATA& data : _Items[topology])
    {
        if (data != nullptr && data->GetCommunicationUid() == uid)
            return data;
    }
    return ITEM_DATA();
}

std::vector<ITEM_DATA> CMatchignItemDataBase::GetDevicesByTopology(MATCHING_ITEMS_TOPOLOGY topology) const
{
    CASSERT_OR(topology < MATCHING_ITEMS_TOPOLOGY::MAX_TOPOLOGY)
    {
        return {};
    }
    return _Items[topology];
}

std::vector<ITEM_DATA> CMatchignItemDataBase::GetDevicesByType(MATCHING_ITEMS_TOPOLOGY topology,
                                                               ITEM_DATA_TYPE type) const
{
    CASSERT_OR(topology < MATCHING_ITEMS_TOPOLOGY::MAX_TOPOLOGY)
    {
        return {};
    }
    std::vector<ITEM_DATA> result;
    for (const ITEM_DATA& item : _Items[topology])
    {
        if (item != nullptr && item->GetType() == type)
            result.push_back(item);
    }
    return result;
}

int CMatchignItemDataBase::NumDevice(MATCHING_ITEMS_TOPOLOGY topology) const
{
    return static_cast<int>(GetDevicesByTopology(topology).size());
}

int CMatchignItemDataBase::NumDeviceByType(MATCHING_ITEMS_TOPOLOGY topology, ITEM_DATA_TYPE type) const
{
    return static_cast<int>(GetDevicesByType(topology, type).size());
}

bool CMatchignItemDataBase::IsEmpty() const
{
    return _Items[DETECTED_TOPOLOGY].empty() || _Items[SOFTWARE_TOPOLOGY].empty();
}

bool CMatchignItemDataBase::IsMatched(MATCHING_ITEMS_TOPOLOGY topology) const
{
    CASSERT_OR(topology != MATCHING_ITEMS_TOPOLOGY::MAX_TOPOLOGY)
    {
        return false;
    }
    for (const ITEM_DATA& data_controller : _Items[topology])
    {
        if (data_controller != nullptr && !data_controller->IsMatched(true))
            return false;
    }
    return true;
}

bool CMatchignItemDataBase::IsConnected(MATCHING_ITEMS_TOPOLOGY topology) const
{
    CASSERT_OR(topology != MATCHING_ITEMS_TOPOLOGY::MAX_TOPOLOGY)
    {
        return false;
    }
    for (const ITEM_DATA& data_controller : _Items[topology])
    {
        if (data_controller != nullptr && data_controller->GetConnectedStatus(true) == ITEM_DATA_DISCONNECTED)
            return false;
    }
    return true;
}

void CMatchignItemDataBase::StoreCrc(MATCHING_ITEMS_TOPOLOGY topology)
{
    CASSERT_OR(topology < MATCHING_ITEMS_TOPOLOGY::MAX_TOPOLOGY)
    {
        return;
    }
    QJsonArray array;
    for (const ITEM_DATA& item : _Items[topology])
    {
        QJsonObject json;
        item->SaveToJSon(json, true);
        array.append(json);
    }
    QJsonObject all;
    all.insert("data_base_array", array);
    CJSonHelper helper;
    _Crc = helper.CalculateMD5JSon(all);
    for (const ITEM_DATA& item : _Items[topology])
    {
        item->SetInternalCrc(item->CalculateOwnCrc());
        if (item->GetType() == ITEM_DATA_TYPE::KIVON_CONTROL_ITEM ||
            item->GetType() == ITEM_DATA_TYPE::DANTE_CONTROL_ITEM)
            item.staticCast<CItemDataBaseControlController>()->SaveInternalCrc();
    }
}

bool CMatchignItemDataBase::IsProjectChanged() const
{
    for (const ITEM_DATA& data_controller : _Items[SOFTWARE_TOPOLOGY])
    {
        if (data_controller != nullptr && data_controller->GetDataChangedStatus(true))
            return true;
    }
    return false;
}

ITEM_DATA CMatchignItemDataBase::FindDevice(MATCHING_ITEMS_TOPOLOGY topology, SYNOPTIC_ITEM_PRODUCT product, int,
                                            const QString& ip_address, const QString& usb_serial_number,
                                            bool unmatched_only, int logic_id, const QString& mcu_id) const
{
    CASSERT_OR(topology < MATCHING_ITEMS_TOPOLOGY::MAX_TOPOLOGY)
    {
        return ITEM_DATA();
    }
    for (const ITEM_DATA& data : _Items[topology])
    {
        CASSERT_OR(data != NULL)
        {
            continue;
        }
        if (data->GetProduct() != product)
            continue;
        bool candidate = false;
        switch (data->GetDeviInfoType())
        {
        case DeviceInfoBase::KIVON_DANTE_CONTROL: candidate = true; break;
        case DeviceInfoBase::KIVON_ETH_CONTROL: candidate = data->GetIpAddress() == ip_address; break;
        case DeviceInfoBase::KIVON_USB_CONTROL:
            if (product == CONTROL_5)
                candidate = data->GetIpAddress() == ip_address;
            else if (product == CONTROL_3 || product == CONTROL_57_C || product == ZKAVO_CONTROL_9)
                candidate = true;
            else
                CASSERT_FALSE();
            break;
        case DeviceInfoBase::KIVON_USB_DEVICE:
            if (!mcu_id.isEmpty())
                candidate = data->GetMCUId() == mcu_id;
            else if (logic_id != 0)
                candidate = data->GetLogicId() == logic_id;
            else
                candidate = data->GetUSBSerialNumber() == usb_serial_number;
            break;
        default: CASSERT_FALSE(); break;
        }
        if (candidate && (!unmatched_only || data->GetMatchedItemUid() == UNDEFINED_ITEM_DATA_UID))
            return data;
    }
    return ITEM_DATA();
}

unsigned long CMatchignItemDataBase::GetNextKivonControlUid(MATCHING_ITEMS_TOPOLOGY topology) const
{
    bool any = false;
    unsigned long highest = 0;
    for (ITEM_DATA_TYPE type : {ITEM_DATA_TYPE::KIVON_CONTROL_ITEM, ITEM_DATA_TYPE::DANTE_CONTROL_ITEM})
    {
        for (const ITEM_DATA& data_controller : GetDevicesByType(topology, type))
        {
            const unsigned long control_uid = data_controller->GetControlUid();
            // An undefined control uid names no control: it never decides the next one.
            if (control_uid == ~0ul)
                continue;
            if (!any || control_uid > highest)
                highest = control_uid;
            any = true;
        }
    }
    return any ? highest + 1 : 0;
}

void CMatchignItemDataBase::CopyData(MATCHING_ITEMS_TOPOLOGY from, MATCHING_ITEMS_TOPOLOGY to, ITEM_DATA_TYPE type)
{
    CASSERT_OR(from < MAX_TOPOLOGY && to < MAX_TOPOLOGY)
    {
        return;
    }
    try
    {
        const std::vector<ITEM_DATA> sources = _Items[from];
        for (const ITEM_DATA& source : sources)
        {
            if (source == nullptr || source->GetType() != type)
                continue;
            const ITEM_DATA copy_data = CopyNode(source);
            CASSERT_OR(copy_data != NULL)
            {
                continue;
            }
            // Each copied control gets a control uid of its own, so the items validation creates
            // for it and its devices find each other at the next load.
            if (type != ITEM_DATA_TYPE::USB_DEVICE_ITEM)
                copy_data->SetControlUid(GetNextKivonControlUid(to));
            source->SetMatchedItemUid(copy_data->GetUid());
            copy_data->SetMatchedItemUid(source->GetUid());
            _Items[to].push_back(copy_data);
        }
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
    }
}

void CMatchignItemDataBase::CopyDataFromDetectedToSw(ITEM_DATA_TYPE type, ITEM_DATA_UID uid_copy_from)
{
    CASSERT_OR(uid_copy_from != UNDEFINED_ITEM_DATA_UID)
    {
        return;
    }
    try
    {
        for (const ITEM_DATA& data_controller : _Items[SOFTWARE_TOPOLOGY])
        {
            if (data_controller->GetType() == type && data_controller->GetMatchedItemUid() == uid_copy_from)
                data_controller->SetMatchedItemUid(UNDEFINED_ITEM_DATA_UID);
        }
        ITEM_DATA detected;
        for (const ITEM_DATA& data : _Items[DETECTED_TOPOLOGY])
        {
            if (data->GetType() == type && data->GetUid() == uid_copy_from)
            {
                detected = data;
                break;
            }
        }
        if (detected == nullptr)
            return;
        const ITEM_DATA copy_data = CopyNode(detected);
        CASSERT_OR(copy_data != NULL)
        {
            return;
        }
        if (type != ITEM_DATA_TYPE::USB_DEVICE_ITEM)
            copy_data->SetControlUid(GetNextKivonControlUid(SOFTWARE_TOPOLOGY));
        detected->SetMatchedItemUid(copy_data->GetUid());
        copy_data->SetMatchedItemUid(detected->GetUid());
        copy_data->RefreshChildsMatch(detected);
        _Items[SOFTWARE_TOPOLOGY].push_back(copy_data);
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
    }
}

void CMatchignItemDataBase::MatchItems(ITEM_DATA_UID detected_uid, ITEM_DATA_UID software_uid)
{
    const ITEM_DATA device_detected = GetDeviceByUid(DETECTED_TOPOLOGY, detected_uid);
    CASSERT_OR(device_detected != NULL)
    {
        return;
    }
    const ITEM_DATA device_software = GetDeviceByUid(SOFTWARE_TOPOLOGY, software_uid);
    CASSERT_OR(device_software != NULL)
    {
        return;
    }
    CASSERT_OR(device_detected->GetType() == device_software->GetType())
    {
        return;
    }
    if (device_detected->GetMatchedItemUid() != UNDEFINED_ITEM_DATA_UID)
    {
        const ITEM_DATA device_to_detach = GetDeviceByUid(SOFTWARE_TOPOLOGY, device_detected->GetMatchedItemUid());
        CASSERT(device_to_detach != NULL);
        if (device_to_detach != nullptr)
            device_to_detach->SetMatchedItemUid(UNDEFINED_ITEM_DATA_UID);
    }
    if (device_software->GetMatchedItemUid() != UNDEFINED_ITEM_DATA_UID)
    {
        const ITEM_DATA device_to_detach = GetDeviceByUid(DETECTED_TOPOLOGY, device_software->GetMatchedItemUid());
        CASSERT(device_to_detach != NULL);
        if (device_to_detach != nullptr)
            device_to_detach->SetMatchedItemUid(UNDEFINED_ITEM_DATA_UID);
    }
    device_detected->SetMatchedItemUid(device_software->GetUid());
    device_software->SetMatchedItemUid(device_detected->GetUid());
    device_software->RefreshChildsMatch(device_detected);
    switch (device_software->GetType())
    {
    case ITEM_DATA_TYPE::KIVON_CONTROL_ITEM:
    case ITEM_DATA_TYPE::DANTE_CONTROL_ITEM:
        device_software->SetIpAddress(device_detected->GetIpAddress());
        device_software->SetMacAdress(device_detected->GetMacAdress());
        break;
    case ITEM_DATA_TYPE::USB_DEVICE_ITEM:
        device_software->SetUSBPort(device_detected->GetUSBPort());
        device_software->SetUSBSerialNumber(device_detected->GetUSBSerialNumber());
        break;
    default: CASSERT_FALSE(); break;
    }
}

void CMatchignItemDataBase::RefreshPairing(const QSharedPointer<CItemDataBaseControlController>& control,
                                           ITEM_DATA_TYPE type)
{
    if (!control->IsMatched(false))
    {
        control->ResetAllMatchedUidsChilds();
        return;
    }
    MATCHING_ITEMS_TOPOLOGY found = MAX_TOPOLOGY;
    const ITEM_DATA partner = GetDeviceByUid(MAX_TOPOLOGY, control->GetMatchedItemUid(), &found);
    CASSERT_OR(partner != NULL && partner->GetType() == type)
    {
        return;
    }
    if (found == DETECTED_TOPOLOGY)
        control->RefreshChildsMatch(partner);
    else
        partner->RefreshChildsMatch(control);
}

QList<ITEM_DATA_UID> CMatchignItemDataBase::MoveChilds(ITEM_DATA_TYPE type, MATCHING_ITEMS_TOPOLOGY from_topology,
                                                       ITEM_DATA_UID kivon_control_uid_from,
                                                       const QList<unsigned long>& items_from,
                                                       MATCHING_ITEMS_TOPOLOGY to_topology,
                                                       ITEM_DATA_UID kivon_control_uid_to, unsigned long drop_subnet_id,
                                                       unsigned long drop_slave_id, DROP_MODE_ACTION mode)
{
    QList<ITEM_DATA_UID> refreshed;
    CASSERT_OR(kivon_control_uid_from != UNDEFINED_ITEM_DATA_UID)
    {
        return refreshed;
    }
    const ITEM_DATA from = GetDeviceByUid(from_topology, kivon_control_uid_from);
    const ITEM_DATA to = GetDeviceByUid(to_topology, kivon_control_uid_to);
    CASSERT_OR(from != NULL && from->GetType() == type && to != NULL && to->GetType() == type)
    {
        return refreshed;
    }
    const auto kivon_control_from = from.staticCast<CItemDataBaseControlController>();
    const auto kivon_control_to = to.staticCast<CItemDataBaseControlController>();
    if (to_topology == SOFTWARE_TOPOLOGY && (from_topology == DETECTED_TOPOLOGY || from_topology == SOFTWARE_TOPOLOGY))
        kivon_control_to->ReplaceUids(from_topology, kivon_control_from, items_from, mode, drop_subnet_id,
                                      drop_slave_id);
    else
        CASSERT_FALSE();
    RefreshPairing(kivon_control_from, type);
    RefreshPairing(kivon_control_to, type);
    const bool network = type == ITEM_DATA_TYPE::KIVON_CONTROL_ITEM;
    const auto append = [&refreshed, network](ITEM_DATA_UID uid)
    {
        if (uid != UNDEFINED_ITEM_DATA_UID && (!network || !refreshed.contains(uid)))
            refreshed.append(uid);
    };
    append(from->GetUid());
    if (network)
        append(from->GetMatchedItemUid());
    append(to->GetUid());
    if (network)
        append(to->GetMatchedItemUid());
    return refreshed;
}

QList<ITEM_DATA_UID>
CMatchignItemDataBase::MoveKivonChilds(MATCHING_ITEMS_TOPOLOGY from_topology, ITEM_DATA_UID kivon_control_uid_from,
                                       const QList<unsigned long>& items_from, MATCHING_ITEMS_TOPOLOGY to_topology,
                                       ITEM_DATA_UID kivon_control_uid_to, unsigned long drop_subnet_id,
                                       unsigned long drop_slave_id, DROP_MODE_ACTION mode)
{
    CASSERT_OR(items_from.count() > 0)
    {
        return {};
    }
    return MoveChilds(ITEM_DATA_TYPE::KIVON_CONTROL_ITEM, from_topology, kivon_control_uid_from, items_from,
                      to_topology, kivon_control_uid_to, drop_subnet_id, drop_slave_id, mode);
}

QList<ITEM_DATA_UID>
CMatchignItemDataBase::MoveDanteChilds(MATCHING_ITEMS_TOPOLOGY from_topology, ITEM_DATA_UID kivon_control_uid_from,
                                       const QList<unsigned long>& items_from, MATCHING_ITEMS_TOPOLOGY to_topology,
                                       ITEM_DATA_UID kivon_control_uid_to, ITEM_DATA_UID, unsigned long drop_subnet_id,
                                       unsigned long drop_slave_id, DROP_MODE_ACTION mode)
{
    return MoveChilds(ITEM_DATA_TYPE::DANTE_CONTROL_ITEM, from_topology, kivon_control_uid_from, items_from,
                      to_topology, kivon_control_uid_to, drop_subnet_id, drop_slave_id, mode);
}

void CMatchignItemDataBase::DumpInformation() const
{
    for (int topology : {SOFTWARE_TOPOLOGY, DETECTED_TOPOLOGY})
    {
        QLOG_DEBUG() << "************************************ " << topology << " ************************************";
        for (const ITEM_DATA& data_controller : _Items[topology])
        {
            if (data_controller != nullptr)
            {
                QLOG_DEBUG() << qPrintable(data_controller->DumpInformation());
            }
        }
        QLOG_DEBUG() << QString(89, QLatin1Char('*'));
    }
}

void CMatchignItemDataBase::StoreInstance()
{
    if (_Tracker != nullptr)
        _Tracker->StoreInstance();
}

// ---- the tracker

CMatchignItemDataBaseInstanceTracker::CMatchignItemDataBaseInstanceTracker() : _Data_Base(this) {}

void CMatchignItemDataBaseInstanceTracker::Clear()
{
    _Data_Base.ClearAll();
    _History.clear();
    _Index = -1;
}

void CMatchignItemDataBaseInstanceTracker::StoreInstance()
{
    try
    {
        auto copy = std::make_unique<CMatchignItemDataBase>();
        *copy = _Data_Base;
        while (!_History.empty() && _Index != static_cast<int>(_History.size()) - 1)
            _History.pop_back();
        _History.push_back(std::move(copy));
        _Index = static_cast<int>(_History.size()) - 1;
    }
    catch (const std::exception& exception)
    {
        CASSERT_EXCEPTION(exception);
    }
}

void CMatchignItemDataBaseInstanceTracker::Undo()
{
    if (_History.empty() || _Index < 0)
        return;
    --_Index;
    if (_Index < 0)
    {
        const CMatchignItemDataBase empty;
        _Data_Base = empty;
    }
    else
        _Data_Base = *_History[static_cast<size_t>(_Index)];
}

void CMatchignItemDataBaseInstanceTracker::Redo()
{
    if (_History.empty() || _Index >= static_cast<int>(_History.size()) - 1)
        return;
    ++_Index;
    _Data_Base = *_History[static_cast<size_t>(_Index)];
}
