#include "main/src/model/ItemDataBaseModel.h"

CItemDataBaseModel& CItemDataBaseModel::operator=(const CItemDataBaseModel& from)
{
    if (this == &from)
        return *this;
    // The node's own identity within its topology and its view state stay with the target.
    const ITEM_DATA_UID own_uid = uid;
    const ITEM_DATA_CONNECTION_STATUS own_status = connected_status;
    const bool own_collapsed = collapsed_status;
    const uint64_t own_control_uid = control_uid;
    matched_item_uid = from.matched_item_uid;
    name = from.name;
    product = from.product;
    device_info_type = from.device_info_type;
    communication_uid = from.communication_uid;
    synoptic_item_uid = from.synoptic_item_uid;
    locked_status = from.locked_status;
    matching_in_progress = from.matching_in_progress;
    product_revision = from.product_revision;
    ip_address = from.ip_address;
    mac_address = from.mac_address;
    usb_port = from.usb_port;
    usb_serial_number = from.usb_serial_number;
    logic_id = from.logic_id;
    mcu_id = from.mcu_id;
    nfc_uids.clear();
    for (const CNfcItemDataModel& record : from.nfc_uids)
        nfc_uids.append(CNfcItemDataModel(record.GetBlockId(), record.GetUid()));
    ir_uids.clear();
    for (const CInfraredItemDataModel& record : from.ir_uids)
        ir_uids.append(CInfraredItemDataModel(record.GetBlockId(), record.GetUid()));
    subnet_information = from.subnet_information;
    slave_information = from.slave_information;
    flash_led_status = from.flash_led_status;
    identify_status = from.identify_status;
    system_lock_status = from.system_lock_status;
    system_lock_configuration = from.system_lock_configuration;
    standby_status = from.standby_status;
    firmware_name = from.firmware_name;
    firmware_version = from.firmware_version;
    firmware_block_id = from.firmware_block_id;
    coupled_status = from.coupled_status;
    uid = own_uid;
    connected_status = own_status;
    collapsed_status = own_collapsed;
    control_uid = own_control_uid;
    return *this;
}

void CItemDataBaseModel::ResetAdvancedMatching()
{
    logic_id = 0;
    mcu_id.clear();
}
