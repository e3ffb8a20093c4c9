// The drag-and-drop edits of the matching panel on a project control: moving devices to a
// position, parking them in the warehouse, bringing detected devices in as copies, and making the
// map keys and the routing fields agree afterwards.
#include "main/src/controller/ItemDataControlController.h"

#include "common/utils/DbgAssert.h"

namespace
{
struct MOVE_PLAN_ENTRY
{
    KIVON_DEVICE_ITEM_DATA item;
    KIVON_DEVICE_ITEM_DATA occupant;
    unsigned long subnet_id;
    unsigned long slave_id;
};

// Copies the dragged node's data without its advanced-matching identity.
CItemDataBaseController::MODEL CopyWithoutIdentity(const KIVON_DEVICE_ITEM_DATA& item)
{
    CItemDataBaseController::MODEL model = CItemDataBaseController::MODEL::create();
    item->CopyData(model);
    model->ResetAdvancedMatching();
    return model;
}

void Transfer(const KIVON_DEVICE_ITEM_DATA& from, const KIVON_DEVICE_ITEM_DATA& to, bool with_name)
{
    if (to == nullptr)
        return;
    to->SetLogicId(from->GetLogicId());
    to->SetMCUId(from->GetMCUId());
    if (with_name)
        to->SetName(from->GetName());
}
}

KIVON_DEVICE_ITEM_DATA CItemDataBaseControlController::RemoveUid(const unsigned long& uid)
{
    KIVON_DEVICE_ITEM_DATA removed;
    for (auto subnet = _Subnet_Devices.begin(); subnet != _Subnet_Devices.end(); ++subnet)
    {
        ITEM_DATA_SLAVE_MAP kept;
        bool found = false;
        unsigned long number = FirstSlave();
        for (const KIVON_DEVICE_ITEM_DATA& item : subnet.value())
        {
            CASSERT_OR(item != NULL)
            {
                continue;
            }
            if (item->GetUid() == uid)
            {
                removed = item;
                found = true;
                continue;
            }
            kept.insert(number++, item);
        }
        if (found)
            subnet.value() = kept;
    }
    return removed;
}

void CItemDataBaseControlController::MoveItemToWarehouse(const KIVON_DEVICE_ITEM_DATA& item)
{
    CASSERT_OR(item != NULL)
    {
        return;
    }
    const KIVON_DEVICE_ITEM_DATA item_to_move = RemoveUid(item->GetUid());
    CASSERT(item_to_move == item);
    item->ResetAdvancedMatching();
    const bool dante = GetType() == ITEM_DATA_TYPE::DANTE_CONTROL_ITEM;
    ITEM_DATA_SLAVE_MAP& warehouse = _Subnet_Devices[WarehouseSubnetId()];
    const unsigned long key = warehouse.isEmpty() ? FirstSlave() : warehouse.lastKey() + 1;
    warehouse.insert(key, item);
    if (dante)
    {
        item->SetIpAddress(QString());
        item->SetSubnetInformation(WarehouseSubnetId());
        item->SetSlaveInformation(key);
    }
}

void CItemDataBaseControlController::MoveItem(CItemDataBaseControlController* kivon_control_from,
                                              const KIVON_DEVICE_ITEM_DATA& item,
                                              CItemDataBaseControlController* kivon_control_to, unsigned long subnet_id,
                                              unsigned long slave_id, DROP_MODE_ACTION mode)
{
    CASSERT_OR(item != NULL && subnet_id != UNDEFINED_CONTROL_ROUTING_ID && slave_id != UNDEFINED_CONTROL_ROUTING_ID &&
               kivon_control_from != NULL && kivon_control_to != NULL)
    {
        return;
    }
    const KIVON_DEVICE_ITEM_DATA item_to_move = kivon_control_from->RemoveUid(item->GetUid());
    CASSERT(item_to_move == item);
    ITEM_DATA_SLAVE_MAP& slaves = kivon_control_to->_Subnet_Devices[subnet_id];
    if (kivon_control_to->GetType() == ITEM_DATA_TYPE::KIVON_CONTROL_ITEM)
    {
        QList<KIVON_DEVICE_ITEM_DATA> ordered = slaves.values();
        const int position =
            std::min(static_cast<int>(std::max<unsigned long>(slave_id, 1) - 1), static_cast<int>(ordered.size()));
        item->ResetAdvancedMatching();
        item->SetSubnetInformation(subnet_id);
        item->SetSlaveInformation(static_cast<unsigned long>(position + 1));
        ordered.insert(position, item);
        slaves.clear();
        unsigned long number = 1;
        for (const KIVON_DEVICE_ITEM_DATA& device : ordered)
            slaves.insert(number++, device);
        return;
    }
    if (mode != INSERT_DROP_MODE && mode != REPLACE_DROP_MODE)
    {
        CASSERT_FALSE();
        return;
    }
    item->SetSubnetInformation(subnet_id);
    item->SetSlaveInformation(slave_id);
    ITEM_DATA_SLAVE_MAP rebuilt;
    rebuilt.insert(slave_id, item);
    for (const KIVON_DEVICE_ITEM_DATA& device : slaves)
    {
        if (device == item)
            continue;
        unsigned long key = device->GetSlaveInformation();
        if (mode == INSERT_DROP_MODE && key >= slave_id)
            device->SetSlaveInformation(++key);
        if (!rebuilt.contains(key))
            rebuilt.insert(key, device);
    }
    slaves = rebuilt;
}

void CItemDataBaseControlController::ExchangeRouting(const KIVON_DEVICE_ITEM_DATA& item_1,
                                                     const KIVON_DEVICE_ITEM_DATA& item_2)
{
    CASSERT_OR(item_1 != NULL && item_2 != NULL)
    {
        return;
    }
    const unsigned long subnet_id = item_1->GetSubnetInformation();
    if (GetType() == ITEM_DATA_TYPE::KIVON_CONTROL_ITEM)
    {
        CASSERT_OR(subnet_id == item_2->GetSubnetInformation())
        {
            return;
        }
    }
    const unsigned long slave_1 = item_1->GetSlaveInformation();
    const unsigned long slave_2 = item_2->GetSlaveInformation();
    item_1->ResetAdvancedMatching();
    item_1->SetSubnetInformation(item_2->GetSubnetInformation());
    item_1->SetSlaveInformation(slave_2);
    item_2->ResetAdvancedMatching();
    item_2->SetSubnetInformation(subnet_id);
    item_2->SetSlaveInformation(slave_1);
    ITEM_DATA_SLAVE_MAP rebuilt;
    unsigned long position = FirstSlave();
    for (const KIVON_DEVICE_ITEM_DATA& device : _Subnet_Devices.value(subnet_id))
    {
        if (position == slave_1)
            rebuilt.insert(position, item_2);
        else if (position == slave_2)
            rebuilt.insert(position, item_1);
        else
        {
            device->ResetAdvancedMatching();
            rebuilt.insert(position, device);
        }
        ++position;
    }
    _Subnet_Devices.insert(subnet_id, rebuilt);
}

void CItemDataBaseControlController::RecalcRouting()
{
    for (auto subnet = _Subnet_Devices.begin(); subnet != _Subnet_Devices.end(); ++subnet)
    {
        if (GetType() == ITEM_DATA_TYPE::KIVON_CONTROL_ITEM)
        {
            unsigned long rank = 1;
            for (const KIVON_DEVICE_ITEM_DATA& device : subnet.value())
            {
                device->SetSubnetInformation(subnet.key());
                device->SetSlaveInformation(rank++);
            }
            continue;
        }
        ITEM_DATA_SLAVE_MAP rebuilt;
        for (const KIVON_DEVICE_ITEM_DATA& device : subnet.value())
            rebuilt.insert(device->GetSlaveInformation(), device);
        subnet.value() = rebuilt;
    }
}

void CItemDataBaseControlController::ReplaceUids(
    MATCHING_ITEMS_TOPOLOGY source_topology, const QSharedPointer<CItemDataBaseControlController>& kivon_control_from,
    const QList<unsigned long>& items_from, DROP_MODE_ACTION mode, unsigned long drop_subnet_id,
    unsigned long drop_slave_id)
{
    CASSERT_OR(items_from.count() != 0)
    {
        return;
    }
    CASSERT_OR(kivon_control_from != NULL)
    {
        return;
    }
    const bool network = GetType() == ITEM_DATA_TYPE::KIVON_CONTROL_ITEM;
    const unsigned long warehouse = WarehouseSubnetId();
    CItemDataBaseControlController* const source = kivon_control_from.data();

    // Every target and its occupant before anything moves, so the dragged devices keep their layout.
    QList<MOVE_PLAN_ENTRY> plan;
    bool offsets_known = false;
    int32_t subnet_offset = 0;
    int32_t slave_offset = 0;
    for (const KIVON_DEVICE_ITEM_DATA& item : kivon_control_from->GetKivonDeviceByUids(items_from))
    {
        if (item == nullptr)
            continue;
        const unsigned long subnet_id = item->GetSubnetInformation();
        const unsigned long slave_id = item->GetSlaveInformation();
        CASSERT_OR(subnet_id != UNDEFINED_CONTROL_ROUTING_ID && slave_id != UNDEFINED_CONTROL_ROUTING_ID)
        {
            continue;
        }
        if (!offsets_known && drop_subnet_id != UNDEFINED_CONTROL_ROUTING_ID &&
            drop_slave_id != UNDEFINED_CONTROL_ROUTING_ID)
        {
            subnet_offset = static_cast<int32_t>(drop_subnet_id - subnet_id);
            slave_offset = static_cast<int32_t>(drop_slave_id - slave_id);
        }
        offsets_known = true;
        const unsigned long target_subnet = subnet_id + static_cast<unsigned long>(static_cast<long>(subnet_offset));
        const unsigned long target_slave = slave_id + static_cast<unsigned long>(static_cast<long>(slave_offset));
        plan.append({item, FindKivonItemDeviceByRouting(target_subnet, target_slave), target_subnet, target_slave});
    }

    const auto add_copy =
        [this, network](unsigned long subnet_id, unsigned long slave_id, const KIVON_DEVICE_ITEM_DATA& item)
    { return PlaceChild(subnet_id, slave_id, CopyWithoutIdentity(item), network ? 1 : 0); };
    // A Dante project device of the dragged device's identity gives it up.
    const auto release_identity = [this, network](const KIVON_DEVICE_ITEM_DATA& item)
    {
        if (network)
            return;
        const auto found = static_cast<CItemDataDanteControlController*>(this)->FindKivonItemDevice(
            item->GetProduct(), item->GetIpAddress(), item->GetLogicId(), item->GetMCUId());
        if (found != nullptr)
        {
            found->ResetAdvancedMatching();
            found->SetIpAddress(QString());
        }
    };

    for (const MOVE_PLAN_ENTRY& entry : plan)
    {
        const KIVON_DEVICE_ITEM_DATA& item = entry.item;
        const KIVON_DEVICE_ITEM_DATA& occupant = entry.occupant;
        const unsigned long ts = entry.subnet_id;
        const unsigned long tl = entry.slave_id;
        const unsigned long own_subnet = item->GetSubnetInformation();
        const unsigned long own_slave = item->GetSlaveInformation();
        if (ts > LastPositionSubnet() || tl > LastPositionSlave())
        {
            // A: outside the positions, the warehouse takes a copy.
            add_copy(warehouse,
                     mode == REPLACE_DROP_MODE ? static_cast<unsigned long>(_Subnet_Devices.value(warehouse).size())
                                               : tl,
                     item);
            if (source_topology == SOFTWARE_TOPOLOGY)
                source->RemoveUid(item->GetUid());
            continue;
        }
        if (source_topology == SOFTWARE_TOPOLOGY)
        {
            // B: a move inside the project.
            if (occupant != nullptr && mode == REPLACE_DROP_MODE)
            {
                MoveItemToWarehouse(occupant);
                MoveItem(source, item, this, ts, tl, REPLACE_DROP_MODE);
            }
            else if (mode == INSERT_DROP_MODE && (network || occupant == nullptr))
                MoveItem(source, item, this, ts, network ? tl + 1 : tl, INSERT_DROP_MODE);
            else if (occupant == nullptr)
                MoveItem(source, item, this, ts, tl, REPLACE_DROP_MODE);
            continue;
        }
        if (source_topology != DETECTED_TOPOLOGY)
        {
            CASSERT_FALSE();
            continue;
        }
        if (mode == INSERT_DROP_MODE)
        {
            // E: the copy goes to the dragged device's own place.
            release_identity(item);
            Transfer(item, add_copy(own_subnet, network ? own_slave - 1 : own_slave, item), false);
            continue;
        }
        const KIVON_DEVICE_ITEM_DATA at_own = FindKivonItemDeviceByRouting(own_subnet, own_slave);
        if (occupant != nullptr)
        {
            // C: the drop lands on a project device.
            if (occupant->GetProduct() != item->GetProduct())
            {
                MoveItemToWarehouse(occupant);
                Transfer(item, add_copy(own_subnet, network ? own_slave - 1 : own_slave, item), false);
            }
            else if (network && occupant->GetSubnetInformation() == own_subnet &&
                     occupant->GetSlaveInformation() == own_slave)
            {
                occupant->ResetAdvancedMatching();
                item->ResetAdvancedMatching();
            }
            else if (at_own == nullptr || at_own == occupant ||
                     (!network && at_own->GetProduct() == occupant->GetProduct() &&
                      at_own->GetSubnetInformation() == occupant->GetSubnetInformation() &&
                      at_own->GetSlaveInformation() == occupant->GetSlaveInformation()))
            {
                MoveItem(this, occupant, this, own_subnet, own_slave, REPLACE_DROP_MODE);
                Transfer(item, occupant, !network);
            }
            else if (network && at_own->GetProduct() == occupant->GetProduct() &&
                     at_own->GetSubnetInformation() == occupant->GetSubnetInformation())
                ExchangeRouting(occupant, at_own);
            else
            {
                MoveItemToWarehouse(at_own);
                MoveItem(this, occupant, this, own_subnet, own_slave, REPLACE_DROP_MODE);
                Transfer(item, occupant, !network);
            }
            continue;
        }
        // D: the drop lands on a free position.
        if (at_own == nullptr)
        {
            release_identity(item);
            Transfer(item, add_copy(ts, tl, item), false);
        }
        else if (at_own->GetProduct() == item->GetProduct() && at_own->GetSubnetInformation() == own_subnet &&
                 (network || at_own->GetSlaveInformation() == own_slave))
        {
            const KIVON_DEVICE_ITEM_DATA copy = add_copy(ts, tl, item);
            if (copy != nullptr)
                ExchangeRouting(copy, at_own);
        }
        else
        {
            MoveItemToWarehouse(at_own);
            Transfer(item, add_copy(ts, tl, item), false);
        }
    }
    RecalcRouting();
}
