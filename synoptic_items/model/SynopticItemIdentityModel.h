#pragma once

#include "communication_data/DeviceInfoBase.h"
#include "global/SynopticItemsProduct.h"
#include "synoptic_items/model/SynopticItemDefinitions.h"

#include <QString>

#include <cstdint>

// Which product an item stands for, its per-product counter, category and revision.
class CSynopticItemIdentityModel
{
public:
    virtual ~CSynopticItemIdentityModel() = default;

    SYNOPTIC_ITEM_CATEGORY GetCategory() const { return _Category; }
    void SetCategory(SYNOPTIC_ITEM_CATEGORY category) { _Category = category; }
    SYNOPTIC_ITEM_PRODUCT GetProduct() const { return _Product; }
    void SetProduct(SYNOPTIC_ITEM_PRODUCT product) { _Product = product; }
    int GetDeviceUserCounter() const { return _Device_User_Counter; }
    void SetDeviceUserCounter(int counter) { _Device_User_Counter = counter; }
    uint64_t GetProductRevision() const { return _Product_Revision; }
    void SetProductRevision(const uint64_t& revision) { _Product_Revision = revision; }

private:
    SYNOPTIC_ITEM_CATEGORY _Category = SYNOPTIC_ITEM_CATEGORY_UNDEF;
    SYNOPTIC_ITEM_PRODUCT _Product = static_cast<SYNOPTIC_ITEM_PRODUCT>(-1); // none yet
    int _Device_User_Counter = 0;
    uint64_t _Product_Revision = 0;
};

// Adds the product's display name.
class CDeviceSynopticItemIdentityModel : public CSynopticItemIdentityModel
{
public:
    QString GetProductName() const { return _Product_Name; }
    void SetProductName(const QString& name) { _Product_Name = name; }

private:
    QString _Product_Name;
};

// How the device of a communicating item is reached; kept after the binding ends, so a saved
// project remembers the last device of each item. Ids of all ones mean none.
class CCommDeviceSynopticItemIdentityModel : public CDeviceSynopticItemIdentityModel
{
public:
    DeviceInfoBase::TYPE GetDeviceInfoType() const { return _Device_Info_Type; }
    void SetDeviceInfoType(DeviceInfoBase::TYPE type) { _Device_Info_Type = type; }
    QString GetUsbSerialNumber() const { return _Usb_Serial_Number; }
    void SetUsbSerialNumber(const QString& value) { _Usb_Serial_Number = value; }
    QString GetMacAddress() const { return _Mac_Address; }
    void SetMacAddress(const QString& value) { _Mac_Address = value; }
    QString GetIpAddress() const { return _Ip_Address; }
    void SetIpAddress(const QString& value) { _Ip_Address = value; }
    uint64_t GetSubNetId() const { return _Sub_Net_Id; }
    void SetSubNetId(const uint64_t& value) { _Sub_Net_Id = value; }
    uint64_t GetSlaveId() const { return _Slave_Id; }
    void SetSlaveId(const uint64_t& value) { _Slave_Id = value; }
    uint64_t GetControlUID() const { return _Control_UID; }
    void SetControlUID(const uint64_t& value) { _Control_UID = value; }

private:
    DeviceInfoBase::TYPE _Device_Info_Type = DeviceInfoBase::TYPE_NUMBER;
    QString _Usb_Serial_Number;
    QString _Mac_Address = QStringLiteral("");
    QString _Ip_Address = QStringLiteral("");
    uint64_t _Sub_Net_Id = UINT64_MAX;
    uint64_t _Slave_Id = UINT64_MAX;
    uint64_t _Control_UID = UINT64_MAX;
};
