#pragma once

#include "global/SynopticItemsProduct.h"

#include <QList>
#include <QString>

#include <atomic>

// Answers whether the hidden non-official products mode is on. The settings register theirs at
// start-up; until then the mode is off.
class CNotOfficialProductsProvider
{
public:
    virtual ~CNotOfficialProductsProvider() = default;
    virtual bool GetNotOfficialProductsEnabled() const = 0;
};

// The catalogue of every product the system knows. Built while the program loads, read-only
// afterwards: queries take no lock and may run on any thread.
//
// Product values can come from project files, devices and the network: a value that is no
// product gets the neutral answer (no record, empty text, false, UNDEF_PRODUCT) without a report.
class CSynopticItemsInformations
{
public:
    static CSynopticItemsInformations* GetInstance();

    static void SetNotOfficialProductsProvider(const CNotOfficialProductsProvider* provider);

    const ItemsInformations::DEVICES_DESCRIPTION* FindProduct(SYNOPTIC_ITEM_PRODUCT product) const;
    bool ProductExist(unsigned int brand_id, unsigned int id) const;
    QList<ItemsInformations::DEVICES_DESCRIPTION> GetAvailableDevices() const;
    void GetSynopticItemsInformationListByFamilyAndBrandList(ItemsInformations::SYNOPTIC_ITEM_PRODUCT_FAMILY family,
                                                             const QList<quint16>& brand_list,
                                                             QList<ItemsInformations::DEVICES_DESCRIPTION>& out) const;
    QString GetTextByItemProduct(SYNOPTIC_ITEM_PRODUCT product, ItemsInformations::DEVICE_IDENTIFIERS_KEYS key) const;
    QString GetFamilyName(ItemsInformations::SYNOPTIC_ITEM_PRODUCT_FAMILY family) const;
    ItemsInformations::SYNOPTIC_ITEM_PRODUCT_FAMILY GetFamilyByProduct(SYNOPTIC_ITEM_PRODUCT product) const;

    bool IsProductY4LorControl(SYNOPTIC_ITEM_PRODUCT product) const;
    bool IsProductKivonControl(SYNOPTIC_ITEM_PRODUCT product) const;
    bool IsProductDanteControl(SYNOPTIC_ITEM_PRODUCT product) const;
    bool IsProductKivonDevice(SYNOPTIC_ITEM_PRODUCT product) const;
    bool IsProductKivonProcessor(SYNOPTIC_ITEM_PRODUCT product) const;

    bool IsCapabilityEnabled(SYNOPTIC_ITEM_PRODUCT product, quint64 product_revision, quint32 capability) const;
    bool IsProductCompatibleWithHub(SYNOPTIC_ITEM_PRODUCT product,
                                    ItemsInformations::SYNOPTIC_ITEM_PRODUCT_FAMILY hub_family) const;
    bool IsProductCompatibleWithHub(SYNOPTIC_ITEM_PRODUCT product, SYNOPTIC_ITEM_PRODUCT hub_product) const;
    void GetSynopticItemsProductListByProduct(SYNOPTIC_ITEM_PRODUCT hub_product,
                                              QList<SYNOPTIC_ITEM_PRODUCT>& out) const;

    int GetKivonControlLineNumber(SYNOPTIC_ITEM_PRODUCT product) const;
    int GetKivonControlMaxChannelsNumber() const { return 32; }
    int GetDanteControlMaxChannelsNumber() const { return 10; }
    int GetMaxItemsInProject() const { return 200; }
    int GetKivonControlMaxNumber() const { return 32; }
    int GetKivonControlMaxUSBDevice() const { return 32; }

    SYNOPTIC_ITEM_PRODUCT GetDanteProductFromKivon(SYNOPTIC_ITEM_PRODUCT product) const;
    SYNOPTIC_ITEM_PRODUCT GetY4LorProductFromKivon(SYNOPTIC_ITEM_PRODUCT product) const;
    bool IsProductDanteDevice(SYNOPTIC_ITEM_PRODUCT product) const;
    bool IsProductY4LorDevice(SYNOPTIC_ITEM_PRODUCT product) const;
    bool IsProductY4LorKivonDevice(SYNOPTIC_ITEM_PRODUCT product) const;

    bool IsKivonCommandAvailable(const QString& firmware_version, const QString& minimum_version) const;
    void RemoveFirmwareTag(QString& version) const;

    QString GetDanteIDName(int line_index) const;
    QString GetBrandName(SYNOPTIC_ITEM_PRODUCT product) const;
    QString GetBrandName(quint16 brand_id) const;

private:
    CSynopticItemsInformations() = default;
    ~CSynopticItemsInformations() = default;

    const ItemsInformations::DEVICES_DESCRIPTION* FindInTable(SYNOPTIC_ITEM_PRODUCT product) const;
    bool IsNotOfficialModeOn() const;
};
