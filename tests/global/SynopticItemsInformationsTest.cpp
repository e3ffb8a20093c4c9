#include "global/SynopticItemsInformations.h"
#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace ItemsInformations;

namespace
{
class NotOfficialMode : public CNotOfficialProductsProvider
{
public:
    bool on = false;
    bool GetNotOfficialProductsEnabled() const override { return on; }
};

class CatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override { CSynopticItemsInformations::SetNotOfficialProductsProvider(&_Mode); }
    void TearDown() override { CSynopticItemsInformations::SetNotOfficialProductsProvider(nullptr); }

    CSynopticItemsInformations* _Catalogue = CSynopticItemsInformations::GetInstance();
    NotOfficialMode _Mode;
};

SYNOPTIC_ITEM_PRODUCT P(quint32 value)
{
    return static_cast<SYNOPTIC_ITEM_PRODUCT>(value);
}

QList<SYNOPTIC_ITEM_PRODUCT> Products(const QList<DEVICES_DESCRIPTION>& records)
{
    QList<SYNOPTIC_ITEM_PRODUCT> products;
    for (const auto& r : records)
        products << r.Product;
    return products;
}
}

TEST_F(CatalogueTest, TableInvariants)
{
    const QList<DEVICES_DESCRIPTION> table = _Catalogue->GetAvailableDevices();
    ASSERT_EQ(table.size(), 96);
    QSet<quint32> values;
    const QSet<int> hub_families = {FAMILY_Y4LOR_HUB, FAMILY_KIVON_HUB, FAMILY_DANTE_HUB, FAMILY_USB_HUB};
    for (const DEVICES_DESCRIPTION& r : table)
    {
        SCOPED_TRACE(r.Enum_Name.toStdString());
        values.insert(r.Product);
        EXPECT_FALSE(r.Name.isEmpty());
        // Every family has an entry in the family-name map (one of them is the empty text).
        EXPECT_TRUE(r.Family == FAMILY_HALVORI_2 || !_Catalogue->GetFamilyName(r.Family).isEmpty());
        // The current revision is the highest one listed, and each names all four capabilities.
        ASSERT_FALSE(r.Capabilities.isEmpty());
        EXPECT_EQ(r.Product_Revision, r.Capabilities.lastKey());
        for (const CAPABILITY_FLAGS& flags : r.Capabilities)
            EXPECT_EQ(flags.keys(), QList<quint32>({1, 2, 4, 8}));
        // Hub lists name only hubs; hubs list none.
        for (SYNOPTIC_ITEM_PRODUCT hub : r.Compatible_Hubs)
        {
            auto it = std::find_if(table.begin(), table.end(), [hub](const auto& h) { return h.Product == hub; });
            ASSERT_NE(it, table.end());
            EXPECT_TRUE(hub_families.contains(it->Family));
        }
        if (hub_families.contains(r.Family))
        {
            EXPECT_TRUE(r.Compatible_Hubs.isEmpty());
        }
        // Dante and Y4Lor capabilities match the fixed product sets.
        EXPECT_EQ(_Catalogue->IsCapabilityEnabled(r.Product, r.Product_Revision, CAPABILITY_DANTE),
                  _Catalogue->IsProductDanteDevice(r.Product));
        EXPECT_EQ(_Catalogue->IsCapabilityEnabled(r.Product, r.Product_Revision, CAPABILITY_Y4LOR),
                  _Catalogue->IsProductY4LorDevice(r.Product));
    }
    EXPECT_EQ(values.size(), 96);
    for (quint32 unused : {0x0u, 0x6u, 0x9u, 0x24u, 0x38u, 0x52u, 0x53u, 0x57u})
    {
        EXPECT_FALSE(values.contains(unused));
        EXPECT_EQ(_Catalogue->FindProduct(P(unused)), nullptr);
    }
    EXPECT_EQ(table[47].Enum_Name, "ZYO_X734");
    EXPECT_EQ(table[48].Enum_Name, "ZYO_X734");
    EXPECT_EQ(table[48].Product, ZYO_X734_60_90);
    EXPECT_EQ(_Catalogue->GetTextByItemProduct(ZYO_X734_60_90, DEVICE_ENUM_NAME_KEY), "ZYO_X734");
    EXPECT_EQ(_Catalogue->GetFamilyName(FAMILY_HALVORI_2), QString());
    EXPECT_EQ(_Catalogue->GetFamilyName(static_cast<SYNOPTIC_ITEM_PRODUCT_FAMILY>(99)), QString());
}

TEST_F(CatalogueTest, VisibilityFollowsTheNonOfficialMode)
{
    EXPECT_NE(_Catalogue->FindProduct(HALVORI_HV6), nullptr);
    EXPECT_EQ(_Catalogue->FindProduct(ZKAVO_CONTROL_9), nullptr);
    EXPECT_EQ(_Catalogue->FindProduct(ATE_KIVON), nullptr);
    EXPECT_FALSE(_Catalogue->ProductExist(0, 0x58));
    EXPECT_EQ(_Catalogue->GetTextByItemProduct(ZKAVO_CONTROL_9, DEVICE_DISPLAY_NAME_KEY), QString());
    EXPECT_TRUE(_Catalogue->ProductExist(128, 4));
    EXPECT_TRUE(_Catalogue->ProductExist(128, 0x800004));

    QList<DEVICES_DESCRIPTION> hubs;
    _Catalogue->GetSynopticItemsInformationListByFamilyAndBrandList(FAMILY_KIVON_HUB, {}, hubs);
    EXPECT_EQ(Products(hubs), QList<SYNOPTIC_ITEM_PRODUCT>({CONTROL_3, CONTROL_5}));

    _Mode.on = true;
    EXPECT_NE(_Catalogue->FindProduct(ZKAVO_CONTROL_9), nullptr);
    _Catalogue->GetSynopticItemsInformationListByFamilyAndBrandList(FAMILY_KIVON_HUB, {}, hubs);
    EXPECT_EQ(Products(hubs), QList<SYNOPTIC_ITEM_PRODUCT>({CONTROL_3, CONTROL_5, ZKAVO_CONTROL_9}));

    // Without any provider the mode is off.
    CSynopticItemsInformations::SetNotOfficialProductsProvider(nullptr);
    EXPECT_EQ(_Catalogue->FindProduct(ATE_KIVON), nullptr);
    EXPECT_EQ(_Catalogue->GetAvailableDevices().size(), 96);

    QList<DEVICES_DESCRIPTION> sontavi;
    _Catalogue->GetSynopticItemsInformationListByFamilyAndBrandList(FAMILY_SONTAVI, {0}, sontavi);
    EXPECT_TRUE(sontavi.isEmpty());
    _Catalogue->GetSynopticItemsInformationListByFamilyAndBrandList(FAMILY_SONTAVI, {81}, sontavi);
    EXPECT_EQ(Products(sontavi), QList<SYNOPTIC_ITEM_PRODUCT>({STV1_75S, STV1_75T, STV1_35}));
}

TEST_F(CatalogueTest, CapabilitiesAreLookedUpByExactRevision)
{
    struct Case
    {
        quint32 product;
        quint64 revision;
        quint32 capability;
        bool expected;
    };
    const Case cases[] = {
        {0xF, 1, 4, false},     {0x2D, 1, 4, true},      {0x15, 1, 1, false},          {0x15, 2, 1, true},
        {0x800005, 0, 1, true}, {0x800005, 0, 2, false}, {0x11, 1, 6, false},          {0x30, 1, 1, false},
        {0x30, 1, 2, true},     {0x24, 1, 1, false},     {UNDEF_PRODUCT, 1, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(_Catalogue->IsCapabilityEnabled(P(c.product), c.revision, c.capability), c.expected)
            << std::hex << c.product << " rev " << c.revision << " cap " << c.capability;

    vktest::CExpectAssert expect("capability != product_capabilities::CAPABILITY_MAX");
    EXPECT_FALSE(_Catalogue->IsCapabilityEnabled(ZYO_L539, 1, CAPABILITY_MAX));
}

TEST_F(CatalogueTest, HubCompatibilityIsDecidedByFamily)
{
    EXPECT_TRUE(_Catalogue->IsProductCompatibleWithHub(ZYO_L573_DANTE, FAMILY_DANTE_HUB));
    EXPECT_FALSE(_Catalogue->IsProductCompatibleWithHub(ZYO_L573_DANTE, FAMILY_KIVON_HUB));
    EXPECT_TRUE(_Catalogue->IsProductCompatibleWithHub(ZYO_L539, CONTROL_5));
    EXPECT_FALSE(_Catalogue->IsProductCompatibleWithHub(CONTROL_5, FAMILY_KIVON_HUB));
    // A hidden hub is compatible with nothing; an unknown product with nothing either.
    EXPECT_FALSE(_Catalogue->IsProductCompatibleWithHub(ZYO_L539, ZKAVO_CONTROL_9));
    EXPECT_FALSE(_Catalogue->IsProductCompatibleWithHub(P(0x24), CONTROL_3));

    QList<SYNOPTIC_ITEM_PRODUCT> under_usb;
    _Catalogue->GetSynopticItemsProductListByProduct(CONTROL_USB, under_usb);
    EXPECT_EQ(under_usb, QList<SYNOPTIC_ITEM_PRODUCT>({EK48P, VQ861R, VQ861D, VQ7391R, VQ7391D}));
}

TEST_F(CatalogueTest, FamilyTestsAndFixedTables)
{
    EXPECT_TRUE(_Catalogue->IsProductKivonControl(CONTROL_3));
    EXPECT_TRUE(_Catalogue->IsProductDanteControl(CONTROL_DANTE));
    EXPECT_TRUE(_Catalogue->IsProductY4LorControl(CONTROL_57_C));
    EXPECT_TRUE(_Catalogue->IsProductKivonDevice(HALVORI_SUB_4));
    EXPECT_FALSE(_Catalogue->IsProductKivonDevice(HALVORI_KIVON));
    EXPECT_TRUE(_Catalogue->IsProductKivonProcessor(EK48P));
    // Values from files or devices that are no products get neutral answers, no report.
    EXPECT_FALSE(_Catalogue->IsProductKivonDevice(UNDEF_PRODUCT));
    EXPECT_EQ(_Catalogue->GetFamilyByProduct(P(0x38)), FAMILY_SOFTWARE);
    EXPECT_EQ(_Catalogue->GetKivonControlLineNumber(ZYO_L539), 0);
    EXPECT_EQ(_Catalogue->GetKivonControlLineNumber(CONTROL_DANTE), 10);
    EXPECT_EQ(_Catalogue->GetDanteProductFromKivon(ZYO_L539), UNDEF_PRODUCT);
    EXPECT_EQ(_Catalogue->GetDanteProductFromKivon(VQ7391D), VQ7391D);
    EXPECT_EQ(_Catalogue->GetY4LorProductFromKivon(ZYO_L539), ZYO_L539);
    EXPECT_TRUE(_Catalogue->IsProductY4LorKivonDevice(ZYO_W63));
    EXPECT_TRUE(_Catalogue->IsProductY4LorKivonDevice(ZYO_W63_Y4LOR));
    EXPECT_FALSE(_Catalogue->IsProductY4LorKivonDevice(ZYO_L539));
    EXPECT_EQ(_Catalogue->GetBrandName(UNDEF_PRODUCT), QString());

    // Every Dante/Y4Lor variant the conversions name is a catalogue product of that kind.
    for (const DEVICES_DESCRIPTION& r : _Catalogue->GetAvailableDevices())
    {
        const SYNOPTIC_ITEM_PRODUCT dante = _Catalogue->GetDanteProductFromKivon(r.Product);
        if (dante != UNDEF_PRODUCT)
        {
            EXPECT_TRUE(_Catalogue->IsProductDanteDevice(dante));
        }
        const SYNOPTIC_ITEM_PRODUCT y4lor = _Catalogue->GetY4LorProductFromKivon(r.Product);
        if (y4lor != r.Product)
        {
            EXPECT_TRUE(_Catalogue->IsProductY4LorDevice(y4lor));
        }
    }

    QString lines;
    for (int i = 0; i < 10; ++i)
        lines += _Catalogue->GetDanteIDName(i);
    EXPECT_EQ(lines, "ABCDEFGHIL");
}

TEST_F(CatalogueTest, BrandNames)
{
    EXPECT_EQ(_Catalogue->GetBrandName(STV1_75T), "Lorvinte");
    EXPECT_EQ(_Catalogue->GetBrandName(CONTROL_3), "JXO");
    EXPECT_EQ(_Catalogue->GetBrandName(CONTROL_USB), "Varkel");
    EXPECT_EQ(_Catalogue->GetBrandName(ZYO_L539), "Pellandro");
    vktest::CExpectAssert unknown("false"), empty("ret_val.isEmpty() == false");
    EXPECT_EQ(_Catalogue->GetBrandName(quint16(7)), QString());
}

TEST_F(CatalogueTest, FirmwareVersionsCompareAsText)
{
    struct Case
    {
        const char* firmware;
        const char* minimum;
        bool available;
    };
    const Case cases[] = {
        {"V1.2.3HS", "1.2.3", true}, {"1.10", "1.9", false},   {"", "1", false},
        {"1.2", "1.2", true},        {"v2.0LB", "V1.9", true}, {"1.2", "1.2.1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(_Catalogue->IsKivonCommandAvailable(c.firmware, c.minimum), c.available)
            << c.firmware << " vs " << c.minimum;

    QString text = "lhsb";
    _Catalogue->RemoveFirmwareTag(text);
    EXPECT_EQ(text, "lb");
}
