// The arrangements of a control's children for the matching views (by routing, NFC chains, IR
// columns) and the identifier lists in routing order. The pairing data come from the devices, so
// every walk keeps a visited set: a ring of pairings ends at the first device or column seen.
#include "main/src/controller/ItemDataControlController.h"

#include "common/utils/DbgAssert.h"

#include <QSet>

#include <algorithm>

namespace
{
using BT = ObjectBlockType::OBJ_BLOCK_TYPE_ID;
constexpr BT NFC_SLAVE_1 = static_cast<BT>(96);
constexpr BT NFC_SLAVE_2 = static_cast<BT>(97);
constexpr BT NFC_TRANSCEIVER = static_cast<BT>(98);
constexpr BT IR_UP = static_cast<BT>(176);
constexpr BT IR_LEFT = static_cast<BT>(177);
constexpr BT IR_RIGHT = static_cast<BT>(178);
constexpr BT IR_DOWN = static_cast<BT>(179);
const QString NO_IR_NEIGHBOUR(24, QLatin1Char('0'));

QString NfcText(const KIVON_DEVICE_ITEM_DATA& device, BT type)
{
    const int block = device->GetBlockID(type);
    return block == -1 ? QString() : device->GetNfcUidValue(block);
}

QString IrText(const KIVON_DEVICE_ITEM_DATA& device, BT type)
{
    const int block = device->GetBlockID(type);
    return block == -1 ? QString() : device->GetIRUidValue(block);
}

int Total(const ITEM_DATA_SUBNET_MAP& result)
{
    int total = 0;
    for (const ITEM_DATA_SLAVE_MAP& group : result)
        total += group.size();
    return total;
}
}

void CItemDataBaseControlController::GroupByNfcAlgorithm(const QList<KIVON_DEVICE_ITEM_DATA>& devices,
                                                         ITEM_DATA_SUBNET_MAP& result)
{
    result.clear();
    QHash<QString, KIVON_DEVICE_ITEM_DATA> transceivers;
    QHash<QString, KIVON_DEVICE_ITEM_DATA> slaves;
    QList<KIVON_DEVICE_ITEM_DATA> heads;
    for (const KIVON_DEVICE_ITEM_DATA& device : devices)
    {
        CASSERT_OR(device != NULL)
        {
            continue;
        }
        if (device->GetBlockID(NFC_TRANSCEIVER) == -1)
            continue;
        const QString transceiver = NfcText(device, NFC_TRANSCEIVER);
        const QString slave_1 = NfcText(device, NFC_SLAVE_1);
        const QString slave_2 = NfcText(device, NFC_SLAVE_2);
        if (slave_1.isEmpty() && slave_2.isEmpty())
            continue;
        if (transceiver.isEmpty())
            heads.append(device);
        else
            transceivers.insert(transceiver, device);
        if (!slave_1.isEmpty())
            slaves.insert(slave_1, device);
        if (!slave_2.isEmpty())
            slaves.insert(slave_2, device);
    }
    for (auto it = transceivers.constBegin(); it != transceivers.constEnd(); ++it)
    {
        if (!slaves.contains(it.key()))
            heads.append(it.value());
    }
    unsigned long group_index = 0;
    for (const KIVON_DEVICE_ITEM_DATA& head : heads)
    {
        QList<KIVON_DEVICE_ITEM_DATA> chain{head};
        QSet<CItemDataKivonDeviceController*> visited{head.data()};
        KIVON_DEVICE_ITEM_DATA current = head;
        while (current != nullptr)
        {
            KIVON_DEVICE_ITEM_DATA next = GetNfcPairedDevice(transceivers, current, current->GetBlockID(NFC_SLAVE_1));
            if (next == nullptr)
                next = GetNfcPairedDevice(transceivers, current, current->GetBlockID(NFC_SLAVE_2));
            if (next == nullptr || visited.contains(next.data()))
                break;
            visited.insert(next.data());
            chain.append(next);
            current = next;
        }
        std::reverse(chain.begin(), chain.end());
        ITEM_DATA_SLAVE_MAP group;
        for (int position = 0; position < chain.size(); ++position)
            group.insert(static_cast<unsigned long>(position), chain[position]);
        result.insert(group_index++, group);
    }
}

KIVON_DEVICE_ITEM_DATA
CItemDataBaseControlController::GetNfcPairedDevice(const QHash<QString, KIVON_DEVICE_ITEM_DATA>& transceivers,
                                                   const KIVON_DEVICE_ITEM_DATA& device, int block_id) const
{
    if (block_id == -1 || device == nullptr)
        return KIVON_DEVICE_ITEM_DATA();
    const QString text = device->GetNfcUidValue(block_id);
    if (text.isEmpty())
        return KIVON_DEVICE_ITEM_DATA();
    return transceivers.value(text);
}

KIVON_DEVICE_ITEM_DATA CItemDataBaseControlController::GetItemByMCU(const QString& mcu_id,
                                                                    const QList<KIVON_DEVICE_ITEM_DATA>& devices) const
{
    for (const KIVON_DEVICE_ITEM_DATA& device : devices)
    {
        if (device != nullptr && device->GetMCUId() == mcu_id)
            return device;
    }
    return KIVON_DEVICE_ITEM_DATA();
}

void CItemDataBaseControlController::GetFindDownIRValid(const QString& mcu_id, QList<QString>& column,
                                                        const QList<KIVON_DEVICE_ITEM_DATA>& devices) const
{
    // Iterative, so a down link that leads back into the column ends the walk.
    QString current = mcu_id;
    for (int guard = 0; guard <= devices.size(); ++guard)
    {
        const KIVON_DEVICE_ITEM_DATA device = GetItemByMCU(current, devices);
        if (device == nullptr || device->GetBlockID(IR_DOWN) == -1)
            return;
        const QString down = IrText(device, IR_DOWN);
        if (down == NO_IR_NEIGHBOUR || column.contains(down))
            return;
        const KIVON_DEVICE_ITEM_DATA below = GetItemByMCU(down, devices);
        if (below == nullptr)
            return;
        column.append(below->GetMCUId());
        current = down;
    }
}

QList<QString> CItemDataBaseControlController::GetRightColumn(const QString& mcu_id,
                                                              const QMap<int, QList<QString>>& columns) const
{
    for (const QList<QString>& column : columns)
    {
        if (!column.isEmpty() && column.first() == mcu_id)
            return column;
    }
    return QList<QString>();
}

void CItemDataBaseControlController::GroupByIRAlgorithm(const QList<KIVON_DEVICE_ITEM_DATA>& devices,
                                                        ITEM_DATA_SUBNET_MAP& result)
{
    result.clear();
    QMap<int, QList<QString>> columns;
    int next_column = 0;
    for (const KIVON_DEVICE_ITEM_DATA& device : devices)
    {
        CASSERT_OR(device != NULL)
        {
            continue;
        }
        if (device->GetBlockID(IR_UP) != -1 && IrText(device, IR_UP) == NO_IR_NEIGHBOUR)
            columns.insert(next_column++, QList<QString>{device->GetMCUId()});
    }
    for (auto it = columns.begin(); it != columns.end(); ++it)
        GetFindDownIRValid(it.value().first(), it.value(), devices);

    QMap<int, QList<QString>> ordered;
    int leftmost = -1;
    for (auto it = columns.constBegin(); it != columns.constEnd(); ++it)
    {
        const KIVON_DEVICE_ITEM_DATA top = GetItemByMCU(it.value().first(), devices);
        if (top != nullptr && top->GetBlockID(IR_LEFT) != -1 && top->GetBlockID(IR_RIGHT) != -1 &&
            IrText(top, IR_LEFT) == NO_IR_NEIGHBOUR && IrText(top, IR_RIGHT) != NO_IR_NEIGHBOUR)
        {
            leftmost = it.key();
            break;
        }
    }
    if (leftmost != -1)
    {
        ordered.insert(0, columns.value(leftmost));
        QSet<QString> placed{columns.value(leftmost).first()};
        QString right = IrText(GetItemByMCU(columns.value(leftmost).first(), devices), IR_RIGHT);
        for (int key = 1; key <= columns.size() && right != NO_IR_NEIGHBOUR; ++key)
        {
            const QList<QString> column = GetRightColumn(right, columns);
            if (column.isEmpty() || placed.contains(column.first()))
                break;
            placed.insert(column.first());
            ordered.insert(key, column);
            const KIVON_DEVICE_ITEM_DATA top = GetItemByMCU(column.first(), devices);
            if (top == nullptr || top->GetBlockID(IR_RIGHT) == -1)
                break;
            right = IrText(top, IR_RIGHT);
        }
    }
    else
        ordered = columns;

    unsigned long group_index = 0;
    for (const QList<QString>& column : ordered)
    {
        ITEM_DATA_SLAVE_MAP group;
        unsigned long position = 0;
        for (const QString& mcu_id : column)
        {
            const KIVON_DEVICE_ITEM_DATA device = GetItemByMCU(mcu_id, devices);
            if (device != nullptr)
                group.insert(position++, device);
        }
        result.insert(group_index++, group);
    }
}

void CItemDataKivonControlController::GetSynopticItemsControllerByRouting(ITEM_DATA_SUBNET_MAP& result)
{
    result = _Subnet_Devices;
}

void CItemDataKivonControlController::GetSynopticItemsControllerByNfc(ITEM_DATA_SUBNET_MAP& result)
{
    const QList<KIVON_DEVICE_ITEM_DATA> devices = GetKivonDevices();
    GroupByNfcAlgorithm(devices, result);
    if (Total(result) != devices.size())
        GetSynopticItemsControllerByRouting(result);
}

void CItemDataKivonControlController::GetSynopticItemsControllerByIR(ITEM_DATA_SUBNET_MAP& result)
{
    const QList<KIVON_DEVICE_ITEM_DATA> devices = GetKivonDevices();
    GroupByIRAlgorithm(devices, result);
    if (Total(result) != devices.size())
        GetSynopticItemsControllerByRouting(result);
}

void CItemDataDanteControlController::GetSynopticItemsControllerByRouting(ITEM_DATA_SUBNET_MAP& result)
{
    result = _Subnet_Devices;
}

void CItemDataDanteControlController::GetSynopticItemsControllerByNfc(ITEM_DATA_SUBNET_MAP& result)
{
    GroupByNfcAlgorithm(GetKivonDevices(), result);
}

void CItemDataDanteControlController::GetSynopticItemsControllerByIR(ITEM_DATA_SUBNET_MAP& result)
{
    // The Dante control shows its NFC chains for both.
    GroupByNfcAlgorithm(GetKivonDevices(), result);
}

// ---- identifier lists

QList<KIVON_DEVICE_ITEM_DATA>
CItemDataBaseControlController::GetUidsWithRoutingInformation(const QList<unsigned long>& uids) const
{
    QList<KIVON_DEVICE_ITEM_DATA> result;
    for (const KIVON_DEVICE_ITEM_DATA& item : GetKivonDevices())
    {
        if (uids.contains(item->GetUid()))
            result.append(item);
    }
    return result;
}

QList<KIVON_DEVICE_ITEM_DATA> CItemDataBaseControlController::GetUids(const QList<unsigned long>& uids) const
{
    return GetUidsWithRoutingInformation(uids);
}

QList<int> CItemDataBaseControlController::GetSynopticItemUids() const
{
    QList<int> result;
    for (const KIVON_DEVICE_ITEM_DATA& item : GetKivonDevices())
    {
        if (item->GetSynopticItemUid() != -1)
            result.append(item->GetSynopticItemUid());
    }
    return result;
}

QList<int> CItemDataBaseControlController::GetLogicIDs() const
{
    QList<int> result;
    for (const KIVON_DEVICE_ITEM_DATA& item : GetKivonDevices())
        result.append(item->GetLogicId());
    return result;
}

QList<QString> CItemDataBaseControlController::GetMCUUIds() const
{
    QList<QString> result;
    for (const KIVON_DEVICE_ITEM_DATA& item : GetKivonDevices())
        result.append(item->GetMCUId());
    return result;
}

unsigned int CItemDataBaseControlController::GetMaximumChannelIndex() const
{
    int maximum = 0;
    for (const ITEM_DATA_SLAVE_MAP& slaves : _Subnet_Devices)
        maximum = std::max(maximum, slaves.size());
    return static_cast<unsigned int>(maximum);
}
