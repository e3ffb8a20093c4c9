#pragma once

#include "global/SynopticItemsProduct.h"
#include "main/src/model/ItemDataTypes.h"

#include <QList>
#include <QString>

#include <cstdint>

// The kind of a matching node.
enum class ITEM_DATA_TYPE : int32_t
{
    KIVON_DEVICE_ITEM = 0,
    KIVON_CONTROL_ITEM = 1,
    USB_DEVICE_ITEM = 2,
    DANTE_CONTROL_ITEM = 3
};

// The connection state of a node's endpoint; UNDEF until evaluated, shown as not connected.
enum ITEM_DATA_CONNECTION_STATUS : int32_t
{
    ITEM_DATA_CONNECTED = 0,
    ITEM_DATA_DISCONNECTED = 1,
    ITEM_DATA_CONNECTION_UNDEF = 2
};

// No sub-net or no slave: all bits set.
inline constexpr uint64_t UNDEFINED_CONTROL_ROUTING_ID = ~uint64_t(0);

// A pairing identifier read from one block of a device (NFC tag or infrared receiver).
class CNfcItemDataModel
{
public:
    CNfcItemDataModel() = default;
    CNfcItemDataModel(int block_id, const QString& uid) : _Block_Id(block_id), _Uid(uid) {}
    int GetBlockId() const { return _Block_Id; }
    const QString& GetUid() const { return _Uid; }

private:
    int _Block_Id = -1;
    QString _Uid;
};

class CInfraredItemDataModel
{
public:
    CInfraredItemDataModel() = default;
    CInfraredItemDataModel(int block_id, const QString& uid) : _Block_Id(block_id), _Uid(uid) {}
    int GetBlockId() const { return _Block_Id; }
    const QString& GetUid() const { return _Uid; }

private:
    int _Block_Id = -1;
    QString _Uid;
};

// The record behind one node of the matching topologies: a control unit, a device behind it, the
// Dante control or a USB device. Assignment keeps the target's own uid, connection status,
// collapsed status and control uid; everything else is taken.
struct CItemDataBaseModel
{
    CItemDataBaseModel() = default;
    CItemDataBaseModel(const CItemDataBaseModel& other) = default;
    CItemDataBaseModel& operator=(const CItemDataBaseModel& from);

    // Logic id 0 and an empty MCU id: the device's advanced-matching identity is unknown.
    void ResetAdvancedMatching();

    ITEM_DATA_UID uid = UNDEFINED_ITEM_DATA_UID;
    ITEM_DATA_UID matched_item_uid = UNDEFINED_ITEM_DATA_UID;
    QString name;
    SYNOPTIC_ITEM_PRODUCT product = UNDEF_PRODUCT;
    int32_t device_info_type = 7; // names no endpoint kind
    uint64_t communication_uid = ~uint64_t(0);
    int32_t synoptic_item_uid = -1;
    bool locked_status = false;
    ITEM_DATA_CONNECTION_STATUS connected_status = ITEM_DATA_CONNECTION_UNDEF;
    bool matching_in_progress = false;
    bool collapsed_status = false;
    uint64_t product_revision = 0;
    QString ip_address;
    QString mac_address;
    uint64_t control_uid = ~uint64_t(0);
    QString usb_port;
    QString usb_serial_number;
    int32_t logic_id = 0;
    QString mcu_id;
    QList<CNfcItemDataModel> nfc_uids;
    QList<CInfraredItemDataModel> ir_uids;
    uint64_t subnet_information = UNDEFINED_CONTROL_ROUTING_ID;
    uint64_t slave_information = UNDEFINED_CONTROL_ROUTING_ID;
    bool flash_led_status = false;
    bool identify_status = false;
    int32_t system_lock_status = 0;
    int32_t system_lock_configuration = 0;
    int32_t standby_status = 0;
    QString firmware_name;
    QString firmware_version;
    int32_t firmware_block_id = -1;
    bool coupled_status = false;
};
