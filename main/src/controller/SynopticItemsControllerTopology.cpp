// Network-control topology: the devices under a control unit, by subnet, NFC chain or IR column,
// and the renumbering of slave ids.
#include "main/src/controller/SynopticItemsController.h"

#include "device_data_object/model/ObjectBlockType.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include <QSet>

#include <algorithm>

namespace
{
const QString NO_IR_NEIGHBOUR = QStringLiteral("000000000000000000000000");
constexpr auto OWN_NFC = static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(98);
constexpr auto FIRST_NFC_SLAVE = static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(96);
constexpr auto SECOND_NFC_SLAVE = static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(97);
constexpr auto IR_ABOVE = static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(176);
constexpr auto IR_LEFT = static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(177);
constexpr auto IR_RIGHT = static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(178);
constexpr auto IR_BELOW = static_cast<ObjectBlockType::OBJ_BLOCK_TYPE_ID>(179);

using COMM = QSharedPointer<CCommDeviceSynopticItemController>;

QString IrValue(const COMM& device, ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, bool* present)
{
    const int block_id = device->GetBlockID(block_type);
    *present = block_id != INVALID_BLOCK_ID;
    return *present ? device->GetIRUidValue(block_id) : QString();
}
}

void CSynopticItemsController::GetSynopticItemsControllerByKivonControlUID(unsigned long control_uid,
                                                                           QList<SYNOPTIC_ITEM_TYPE> types,
                                                                           ITEM_LIST& list) const
{
    list.clear();
    for (const ITEM& candidate : Snapshot())
    {
        for (const SYNOPTIC_ITEM_TYPE type : types)
        {
            if (!TypeAccepted(candidate, type))
                continue;
            const auto identity =
                candidate.staticCast<CCommDeviceSynopticItemController>()->GetCommDeviceIdentityController();
            CASSERT_OR(identity != NULL)
            {
                continue;
            }
            if (identity->GetControlUID() == control_uid)
                list.append(candidate);
        }
    }
}

QList<QSharedPointer<CCommDeviceSynopticItemController>>
CSynopticItemsController::GetCommItemsByControlUID(unsigned long control_uid, SYNOPTIC_ITEM_TYPE type)
{
    ITEM_LIST items;
    GetSynopticItemsControllerByKivonControlUID(control_uid, {type}, items);
    QList<QSharedPointer<CCommDeviceSynopticItemController>> found;
    for (const ITEM& item : items)
        found.append(item.staticCast<CCommDeviceSynopticItemController>());
    std::sort(found.begin(), found.end(),
              [](const QSharedPointer<CCommDeviceSynopticItemController>& a,
                 const QSharedPointer<CCommDeviceSynopticItemController>& b) { return a->GetUID() < b->GetUID(); });
    return found;
}

void CSynopticItemsController::GetSynopticItemsControllerBySubnetByKivonControlUID(unsigned long control_uid,
                                                                                   QList<SYNOPTIC_ITEM_TYPE> types,
                                                                                   ITEM_GROUPING& grouping) const
{
    grouping.clear();
    ITEM_LIST items;
    GetSynopticItemsControllerByKivonControlUID(control_uid, types, items);
    for (const ITEM& item : items)
    {
        const unsigned long subnet =
            item.staticCast<CCommDeviceSynopticItemController>()->GetCommDeviceIdentityController()->GetSubNetId();
        grouping[subnet].append(item);
    }
}

bool CSynopticItemsController::GetSynopticItemsControllerByPositioningByKivonControlUID(
    CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE mode, unsigned long control_uid,
    QList<SYNOPTIC_ITEM_TYPE> types, ITEM_GROUPING& grouping) const
{
    switch (static_cast<int>(mode))
    {
    case 1: GetSynopticItemsControllerBySubnetByKivonControlUID(control_uid, types, grouping); return true;
    case 2: GetSynopticItemsControllerByNfcGroupByKivonControlUID(control_uid, types, grouping); return true;
    case 3: GetSynopticItemsControllerByIRGroupByKivonControlUID(control_uid, types, grouping); return true;
    default: CASSERT_FALSE(); return false;
    }
}

QSharedPointer<CCommDeviceSynopticItemController>
CSynopticItemsController::GetNfcPairedDevice(QHash<QString, QSharedPointer<CCommDeviceSynopticItemController>>& devices,
                                             const QSharedPointer<CCommDeviceSynopticItemController>& device,
                                             int block_id) const
{
    if (block_id == INVALID_BLOCK_ID || device.isNull())
        return {};
    const QString uid = device->GetNfcUidValue(block_id);
    if (uid.isEmpty())
        return {};
    return devices.value(uid);
}

void CSynopticItemsController::GetSynopticItemsControllerByNfcGroupByKivonControlUID(unsigned long control_uid,
                                                                                     QList<SYNOPTIC_ITEM_TYPE> types,
                                                                                     ITEM_GROUPING& grouping) const
{
    grouping.clear();
    QHash<QString, COMM> own_map;
    QHash<QString, COMM> slave_map;
    QList<COMM> heads;
    ITEM_LIST items;
    GetSynopticItemsControllerByKivonControlUID(control_uid, types, items);
    for (const ITEM& item : items)
    {
        const COMM device = item.staticCast<CCommDeviceSynopticItemController>();
        const int own_block = device->GetBlockID(OWN_NFC);
        if (own_block == INVALID_BLOCK_ID)
            continue;
        const QString own = device->GetNfcUidValue(own_block);
        const int first_block = device->GetBlockID(FIRST_NFC_SLAVE);
        const int second_block = device->GetBlockID(SECOND_NFC_SLAVE);
        const QString first = first_block != INVALID_BLOCK_ID ? device->GetNfcUidValue(first_block) : QString();
        const QString second = second_block != INVALID_BLOCK_ID ? device->GetNfcUidValue(second_block) : QString();
        if (first.isEmpty() && second.isEmpty())
            continue;
        if (!own.isEmpty())
            own_map.insert(own, device);
        else
            heads.append(device);
        if (!first.isEmpty())
            slave_map.insert(first, device);
        if (!second.isEmpty())
            slave_map.insert(second, device);
    }
    for (auto own = own_map.cbegin(); own != own_map.cend(); ++own)
    {
        if (!slave_map.contains(own.key()))
            heads.append(own.value());
    }
    unsigned long group_number = 0;
    for (const COMM& head : heads)
    {
        ITEM_LIST group;
        group.append(head);
        // A chain that comes back to a device of its group ends there.
        QSet<CCommDeviceSynopticItemController*> visited{head.data()};
        COMM current = head;
        while (!current.isNull())
        {
            const int nfc_slave_block_id = current->GetBlockID(FIRST_NFC_SLAVE);
            CASSERT(nfc_slave_block_id != INVALID_BLOCK_ID);
            COMM paired = GetNfcPairedDevice(own_map, current, nfc_slave_block_id);
            if (paired.isNull())
                paired = GetNfcPairedDevice(own_map, current, current->GetBlockID(SECOND_NFC_SLAVE));
            if (!paired.isNull())
            {
                if (visited.contains(paired.data()))
                    break;
                visited.insert(paired.data());
                group.append(paired);
            }
            current = paired;
        }
        std::reverse(group.begin(), group.end());
        grouping.insert(group_number++, group);
    }
}

QSharedPointer<CCommDeviceSynopticItemController> CSynopticItemsController::GetItemByMCU(const QString& mcu_uid) const
{
    ITEM_LIST items;
    GetSynopticItemsControllerByItemTypes(items, QList<SYNOPTIC_ITEM_TYPE>()
                                                     << SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM
                                                     << SYNOPTIC_ITEM_TYPE::PROCESSOR_COMM_DEVICE_ITEM
                                                     << SYNOPTIC_ITEM_TYPE::AMPLIFIER_COMM_DEVICE_ITEM);
    // Ascending uid first, then the type order, as the registry walks.
    std::stable_sort(items.begin(), items.end(),
                     [](const ITEM& a, const ITEM& b) { return a->GetUID() < b->GetUID(); });
    for (const ITEM& item : items)
    {
        const COMM device = item.staticCast<CCommDeviceSynopticItemController>();
        if (device->GetMcuUidValue() == mcu_uid)
            return device;
    }
    return {};
}

void CSynopticItemsController::GetFindDownIRValid(const QString& mcu_uid, QList<QString>& column) const
{
    QString current = mcu_uid;
    QSet<QString> visited{mcu_uid};
    // Bounded by the items: a link back to a device already in the column ends the walk.
    while (true)
    {
        const COMM device = GetItemByMCU(current);
        if (device.isNull())
            return;
        bool present = false;
        const QString below = IrValue(device, IR_BELOW, &present);
        if (!present || below == NO_IR_NEIGHBOUR || visited.contains(below))
            return;
        const COMM next = GetItemByMCU(below);
        if (next.isNull())
            return;
        column.append(next->GetMcuUidValue());
        visited.insert(below);
        current = below;
    }
}

QList<QString> CSynopticItemsController::GetRightColumn(const QString& mcu_uid,
                                                        const QMap<int, QList<QString>>& columns) const
{
    for (const QList<QString>& column : columns)
    {
        if (!column.isEmpty() && column.first() == mcu_uid)
            return column;
    }
    return {};
}

void CSynopticItemsController::GetSynopticItemsControllerByIRGroupByKivonControlUID(unsigned long control_uid,
                                                                                    QList<SYNOPTIC_ITEM_TYPE> types,
                                                                                    ITEM_GROUPING& grouping) const
{
    grouping.clear();
    QMap<int, QList<QString>> columns;
    int n = 0;
    ITEM_LIST items;
    GetSynopticItemsControllerByKivonControlUID(control_uid, types, items);
    for (const ITEM& item : items)
    {
        const COMM device = item.staticCast<CCommDeviceSynopticItemController>();
        bool present = false;
        if (IrValue(device, IR_ABOVE, &present) == NO_IR_NEIGHBOUR && present)
            columns.insert(n++, QList<QString>() << device->GetMcuUidValue());
    }
    for (auto column = columns.begin(); column != columns.end(); ++column)
        GetFindDownIRValid(column.value().first(), column.value());

    QMap<int, QList<QString>> ordered;
    for (const QList<QString>& column : columns)
    {
        COMM record = GetItemByMCU(column.first());
        CASSERT_OR(record != NULL)
        {
            continue;
        }
        bool has_left = false;
        bool has_right = false;
        const QString left = IrValue(record, IR_LEFT, &has_left);
        const QString right = IrValue(record, IR_RIGHT, &has_right);
        if (!has_left || !has_right || left != NO_IR_NEIGHBOUR || right == NO_IR_NEIGHBOUR)
            continue;
        int next_key = 0;
        ordered.insert(next_key++, column);
        QSet<QString> reached{column.first()};
        // A chain that comes back to a column already taken ends there.
        while (true)
        {
            bool present = false;
            const QString neighbour = IrValue(record, IR_RIGHT, &present);
            if (!present || neighbour == NO_IR_NEIGHBOUR || reached.contains(neighbour))
                break;
            const QList<QString> next = GetRightColumn(neighbour, columns);
            if (next.isEmpty())
                break;
            ordered.insert(next_key++, next);
            reached.insert(neighbour);
            record = GetItemByMCU(next.first());
            CASSERT_OR(record != NULL)
            {
                break;
            }
        }
        break;
    }
    if (ordered.isEmpty())
        ordered = columns;
    unsigned long group_number = 0;
    for (const QList<QString>& column : ordered)
    {
        ITEM_LIST group;
        for (const QString& mcu : column)
        {
            const COMM record_map = GetItemByMCU(mcu);
            CASSERT_OR(record_map != NULL)
            {
                continue;
            }
            group.append(record_map);
        }
        grouping.insert(group_number++, group);
    }
}

void CSynopticItemsController::GetSynopticItemsControllerByDeviceInfoType(QList<SYNOPTIC_ITEM_TYPE> types,
                                                                          DeviceInfoBase::TYPE type,
                                                                          ITEM_LIST& list) const
{
    list.clear();
    for (const ITEM& candidate : Snapshot())
    {
        for (const SYNOPTIC_ITEM_TYPE item_type : types)
        {
            if (!TypeAccepted(candidate, item_type) ||
                candidate->GetSynopticItemType() < SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM)
                continue;
            const auto identity =
                candidate.staticCast<CCommDeviceSynopticItemController>()->GetCommDeviceIdentityController();
            if (!identity.isNull() && identity->GetDeviceInfoType() == type)
                list.append(candidate);
        }
    }
}

void CSynopticItemsController::RefreshRoutingId(const QList<unsigned long>* items_control_uid)
{
    CASSERT_OR(items_control_uid != NULL)
    {
        return;
    }
    const QList<SYNOPTIC_ITEM_TYPE> types = QList<SYNOPTIC_ITEM_TYPE>()
                                            << SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM
                                            << SYNOPTIC_ITEM_TYPE::PROCESSOR_COMM_DEVICE_ITEM
                                            << SYNOPTIC_ITEM_TYPE::AMPLIFIER_COMM_DEVICE_ITEM;
    for (const unsigned long control_uid : *items_control_uid)
    {
        ITEM_GROUPING subnets;
        GetSynopticItemsControllerBySubnetByKivonControlUID(control_uid, types, subnets);
        for (const ITEM_LIST& devices : subnets)
        {
            unsigned long slave = 1;
            for (const ITEM& device : devices)
            {
                const auto comm = device.staticCast<CCommDeviceSynopticItemController>();
                CASSERT_OR(comm->GetCommDeviceIdentityController() != NULL)
                {
                    continue;
                }
                comm->GetCommDeviceIdentityController()->SetSlaveId(slave++);
            }
        }
    }
}
