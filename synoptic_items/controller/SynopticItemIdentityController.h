#pragma once

#include "synoptic_items/model/SynopticItemIdentityModel.h"

#include <QJsonObject>
#include <QObject>
#include <QSharedPointer>

// The identity of a device item: product, per-product counter, category, revision. Event-loop
// thread only.
class CSynopticItemIdentityController : public QObject
{
    Q_OBJECT

public:
    explicit CSynopticItemIdentityController(QSharedPointer<CSynopticItemIdentityModel> model);

    SYNOPTIC_ITEM_CATEGORY GetCategory() const;
    void SetCategory(SYNOPTIC_ITEM_CATEGORY category);
    SYNOPTIC_ITEM_PRODUCT GetProduct() const;
    // Writes only a different product; emits nothing.
    void SetProduct(SYNOPTIC_ITEM_PRODUCT product);
    int GetDeviceUserCounter() const;
    void SetDeviceUserCounter(int counter);
    uint64_t GetProductRevision() const;
    void SetProductRevision(const unsigned long& revision);
    // The longest custom name, in characters.
    int GetSynopticItemNameMaxTextLenght() const { return 16; }

signals:
    void SynopticItemProductChanged();

protected:
    // The model, or null after reporting it missing.
    CSynopticItemIdentityModel* IdentityModel() const;

private:
    QSharedPointer<CSynopticItemIdentityModel> _Model;
};

// Adds the product's display name.
class CDeviceSynopticItemIdentityController : public CSynopticItemIdentityController
{
    Q_OBJECT

public:
    explicit CDeviceSynopticItemIdentityController(QSharedPointer<CDeviceSynopticItemIdentityModel> model);

    QString GetProductName() const;
    // Stores and always emits.
    void SetProductName(const QString& product_name);

signals:
    void ProductNameChanged(QString product_name);

protected:
    CDeviceSynopticItemIdentityModel* DeviceIdentityModel() const;

private:
    QSharedPointer<CDeviceSynopticItemIdentityModel> _Model;
};

// How a communicating item's device is reached, and its part of the project file.
class CCommDeviceSynopticItemIdentityController : public CDeviceSynopticItemIdentityController
{
    Q_OBJECT

public:
    explicit CCommDeviceSynopticItemIdentityController(QSharedPointer<CCommDeviceSynopticItemIdentityModel> model);

    void SetDeviceInfoType(DeviceInfoBase::TYPE type);
    DeviceInfoBase::TYPE GetDeviceInfoType() const;
    void SetUsbSerialNumber(const QString& value);
    QString GetUsbSerialNumber() const;
    void SetMacAddress(const QString& value);
    QString GetMacAddress() const;
    void SetIpAddress(const QString& value);
    QString GetIpAddress() const;
    void SetSubNetId(const unsigned long& value);
    unsigned long GetSubNetId() const;
    void SetSlaveId(const unsigned long& value);
    unsigned long GetSlaveId() const;
    void SetControlUID(const unsigned long& value);
    unsigned long GetControlUID() const;

    // The ids go to the file as their low 32 bits, signed, and come back sign-extended, so "none"
    // (all ones) reads back as none.
    void SaveData(QJsonObject& json) const;
    void ReadData(QJsonObject& json);

private:
    CCommDeviceSynopticItemIdentityModel* CommIdentityModel() const;

    QSharedPointer<CCommDeviceSynopticItemIdentityModel> _Model;
};
