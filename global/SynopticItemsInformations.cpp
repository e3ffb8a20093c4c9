#include "global/SynopticItemsInformations.h"

#include "common/utils/DbgAssert.h"
#include "constants/Brands.h"
#include "global/ProductTable.h"

using namespace ItemsInformations;

namespace
{
const char* const SOURCE = "global/SynopticItemsInformations";

std::atomic<const CNotOfficialProductsProvider*> g_not_official_provider{nullptr};

quint16 BrandOf(quint32 product)
{
    return static_cast<quint16>(product >> 16);
}

bool IsHalvoriOfVarkel(quint32 product)
{
    return (product >= HALVORI_HV6 && product <= HALVORI_HV2) || (product >= HALVORI_HV6R && product <= HALVORI_HV2R);
}
}

CSynopticItemsInformations* CSynopticItemsInformations::GetInstance()
{
    static CSynopticItemsInformations instance;
    return &instance;
}

void CSynopticItemsInformations::SetNotOfficialProductsProvider(const CNotOfficialProductsProvider* provider)
{
    g_not_official_provider.store(provider);
}

bool CSynopticItemsInformations::IsNotOfficialModeOn() const
{
    const CNotOfficialProductsProvider* provider = g_not_official_provider.load();
    return provider != nullptr && provider->GetNotOfficialProductsEnabled();
}

const DEVICES_DESCRIPTION* CSynopticItemsInformations::FindInTable(SYNOPTIC_ITEM_PRODUCT product) const
{
    for (const DEVICES_DESCRIPTION& record : ProductTable::Rows())
        if (record.Product == product)
            return &record;
    return nullptr;
}

bool CSynopticItemsInformations::ProductExist(unsigned int brand_id, unsigned int id) const
{
    const quint32 wanted = brand_id == 128 ? (id | 0x800000u) : ((brand_id << 16) | id);
    const DEVICES_DESCRIPTION* record = FindInTable(static_cast<SYNOPTIC_ITEM_PRODUCT>(wanted));
    if (record == nullptr)
        return false;
    if (IsCapabilityEnabled(record->Product, record->Product_Revision, CAPABILITY_OFFICIAL))
        return true;
    return IsNotOfficialModeOn();
}

const DEVICES_DESCRIPTION* CSynopticItemsInformations::FindProduct(SYNOPTIC_ITEM_PRODUCT product) const
{
    // The Varkel-branded speakers are offered exactly when their software product is.
    const bool visible =
        IsHalvoriOfVarkel(product) ? ProductExist(0, HALVORI_KIVON) : ProductExist(BrandOf(product), product & 0xFFFFu);
    if (!visible)
        return nullptr;
    return FindInTable(product);
}

QList<DEVICES_DESCRIPTION> CSynopticItemsInformations::GetAvailableDevices() const
{
    return ProductTable::Rows();
}

void CSynopticItemsInformations::GetSynopticItemsInformationListByFamilyAndBrandList(
    SYNOPTIC_ITEM_PRODUCT_FAMILY family, const QList<quint16>& brand_list, QList<DEVICES_DESCRIPTION>& out) const
{
    out.clear();
    for (const DEVICES_DESCRIPTION& record : ProductTable::Rows())
    {
        if (FindProduct(record.Product) == nullptr || record.Family != family)
            continue;
        if (brand_list.isEmpty() || brand_list.contains(BrandOf(record.Product)))
            out.append(record);
    }
}

QString CSynopticItemsInformations::GetTextByItemProduct(SYNOPTIC_ITEM_PRODUCT product,
                                                         DEVICE_IDENTIFIERS_KEYS key) const
{
    const DEVICES_DESCRIPTION* record = FindProduct(product);
    if (record == nullptr)
        return QString();
    switch (key)
    {
    case DEVICE_DISPLAY_NAME_KEY: return record->Name;
    case DEVICE_ENUM_NAME_KEY: return record->Enum_Name;
    default: break;
    }
    CASSERT_REPORT(SOURCE, __LINE__, "false");
    return QString();
}

QString CSynopticItemsInformations::GetFamilyName(SYNOPTIC_ITEM_PRODUCT_FAMILY family) const
{
    return ProductTable::FamilyNames().value(family);
}

SYNOPTIC_ITEM_PRODUCT_FAMILY CSynopticItemsInformations::GetFamilyByProduct(SYNOPTIC_ITEM_PRODUCT product) const
{
    const DEVICES_DESCRIPTION* descriptor = FindProduct(product);
    // Neither a hub nor a device family: a value that is no product is never treated as one.
    return descriptor ? descriptor->Family : FAMILY_SOFTWARE;
}

bool CSynopticItemsInformations::IsProductY4LorControl(SYNOPTIC_ITEM_PRODUCT product) const
{
    return GetFamilyByProduct(product) == FAMILY_Y4LOR_HUB;
}

bool CSynopticItemsInformations::IsProductKivonControl(SYNOPTIC_ITEM_PRODUCT product) const
{
    return GetFamilyByProduct(product) == FAMILY_KIVON_HUB;
}

bool CSynopticItemsInformations::IsProductDanteControl(SYNOPTIC_ITEM_PRODUCT product) const
{
    return GetFamilyByProduct(product) == FAMILY_DANTE_HUB;
}

bool CSynopticItemsInformations::IsProductKivonDevice(SYNOPTIC_ITEM_PRODUCT product) const
{
    const SYNOPTIC_ITEM_PRODUCT_FAMILY family = GetFamilyByProduct(product);
    return family >= FAMILY_ZYO && family <= FAMILY_HALVORI_2;
}

bool CSynopticItemsInformations::IsProductKivonProcessor(SYNOPTIC_ITEM_PRODUCT product) const
{
    return GetFamilyByProduct(product) == FAMILY_PROCESSORS;
}

bool CSynopticItemsInformations::IsCapabilityEnabled(SYNOPTIC_ITEM_PRODUCT product, quint64 product_revision,
                                                     quint32 capability) const
{
    if (capability == CAPABILITY_MAX)
        CASSERT_REPORT(SOURCE, __LINE__, "capability != product_capabilities::CAPABILITY_MAX");
    const DEVICES_DESCRIPTION* record = FindInTable(product);
    if (record == nullptr)
        return false;
    const auto revision = record->Capabilities.constFind(product_revision);
    if (revision == record->Capabilities.constEnd())
        return false;
    return revision->value(capability, false);
}

bool CSynopticItemsInformations::IsProductCompatibleWithHub(SYNOPTIC_ITEM_PRODUCT product,
                                                            SYNOPTIC_ITEM_PRODUCT_FAMILY hub_family) const
{
    QList<DEVICES_DESCRIPTION> hubs;
    GetSynopticItemsInformationListByFamilyAndBrandList(hub_family, {}, hubs);
    const DEVICES_DESCRIPTION* dev = FindProduct(product);
    if (dev == nullptr)
        return false;
    for (const DEVICES_DESCRIPTION& hub : hubs)
        if (dev->Compatible_Hubs.contains(hub.Product))
            return true;
    return false;
}

bool CSynopticItemsInformations::IsProductCompatibleWithHub(SYNOPTIC_ITEM_PRODUCT product,
                                                            SYNOPTIC_ITEM_PRODUCT hub_product) const
{
    const DEVICES_DESCRIPTION* descriptor = FindProduct(hub_product);
    if (descriptor == nullptr)
        return false;
    return IsProductCompatibleWithHub(product, descriptor->Family);
}

void CSynopticItemsInformations::GetSynopticItemsProductListByProduct(SYNOPTIC_ITEM_PRODUCT hub_product,
                                                                      QList<SYNOPTIC_ITEM_PRODUCT>& out) const
{
    out.clear();
    for (const DEVICES_DESCRIPTION& record : ProductTable::Rows())
        if (record.Compatible_Hubs.contains(hub_product))
            out.append(record.Product);
}

int CSynopticItemsInformations::GetKivonControlLineNumber(SYNOPTIC_ITEM_PRODUCT product) const
{
    switch (product)
    {
    case CONTROL_57_C: return 2;
    case CONTROL_3: return 2;
    case ZKAVO_CONTROL_9: return 6;
    case CONTROL_5: return 8;
    case CONTROL_DANTE: return 10;
    default: return 0;
    }
}

SYNOPTIC_ITEM_PRODUCT CSynopticItemsInformations::GetDanteProductFromKivon(SYNOPTIC_ITEM_PRODUCT product) const
{
    switch (product)
    {
    case ZYO_S463: return ZYO_S463_DANTE;
    case ZYO_L573: return ZYO_L573_DANTE;
    case ZYO_S705: return ZYO_S705_DANTE;
    case ZYO_S463R: return ZYO_S463R_DANTE;
    case ZYO_C58: return ZYO_C58_DANTE;
    case ZYO_C93: return ZYO_C93_DANTE;
    case ZYO_C476: return ZYO_C476_DANTE;
    case ZYO_L3952: return ZYO_L3952_DANTE;
    case ZYO_W89: return ZYO_W89_DANTE;
    case VQ861D: return VQ861D;
    case ZYO_X852: return ZYO_X852_DANTE;
    case ZYO_X869: return ZYO_X869_DANTE;
    case VQ7391D: return VQ7391D;
    case ZYO_S705F: return ZYO_S705F_DANTE;
    case ZYO_W63: return ZYO_W63_DANTE;
    case ZYO_L3947: return ZYO_L3947_DANTE;
    default: return UNDEF_PRODUCT;
    }
}

SYNOPTIC_ITEM_PRODUCT CSynopticItemsInformations::GetY4LorProductFromKivon(SYNOPTIC_ITEM_PRODUCT product) const
{
    switch (product)
    {
    case ZYO_S463: return ZYO_S463_Y4LOR;
    case ZYO_L573: return ZYO_L573_Y4LOR;
    case ZYO_S705: return ZYO_S705_Y4LOR;
    case ZYO_S463R: return ZYO_S463R_Y4LOR;
    case ZYO_C58: return ZYO_C58_Y4LOR;
    case ZYO_C93: return ZYO_C93_Y4LOR;
    case ZYO_C476: return ZYO_C476_Y4LOR;
    case ZYO_L3952: return ZYO_L3952_Y4LOR;
    case ZYO_W89: return ZYO_W89_Y4LOR;
    case ZYO_X852: return ZYO_X852_Y4LOR;
    case ZYO_X869: return ZYO_X869_Y4LOR;
    case ZYO_S705F: return ZYO_S705F_Y4LOR;
    case ZYO_W63: return ZYO_W63_Y4LOR;
    case ZYO_L3947: return ZYO_L3947_Y4LOR;
    default: return product;
    }
}

bool CSynopticItemsInformations::IsProductDanteDevice(SYNOPTIC_ITEM_PRODUCT product) const
{
    switch (product)
    {
    case 0x2A:
    case 0x2D:
    case 0x2E:
    case 0x2F:
    case 0x31:
    case 0x32:
    case 0x33:
    case 0x34:
    case 0x36:
    case 0x3A:
    case 0x3E:
    case 0x3F:
    case 0x40:
    case 0x41:
    case 0x50:
    case 0x56: return true;
    default: return false;
    }
}

bool CSynopticItemsInformations::IsProductY4LorDevice(SYNOPTIC_ITEM_PRODUCT product) const
{
    return (product >= 0x43 && product <= 0x4E) || product == 0x51 || product == 0x55;
}

bool CSynopticItemsInformations::IsProductY4LorKivonDevice(SYNOPTIC_ITEM_PRODUCT product) const
{
    return IsProductY4LorDevice(GetY4LorProductFromKivon(product));
}

void CSynopticItemsInformations::RemoveFirmwareTag(QString& version) const
{
    version.remove(QStringLiteral("v"), Qt::CaseInsensitive);
    version.remove(QStringLiteral("lb"), Qt::CaseInsensitive);
    version.remove(QStringLiteral("hs"), Qt::CaseInsensitive);
}

bool CSynopticItemsInformations::IsKivonCommandAvailable(const QString& firmware_version,
                                                         const QString& minimum_version) const
{
    QString firmware = firmware_version.toLower();
    QString minimum = minimum_version.toLower();
    RemoveFirmwareTag(firmware);
    RemoveFirmwareTag(minimum);
    // Textual on purpose: devices and their minimums are written so that this order holds.
    return QString::compare(firmware, minimum, Qt::CaseSensitive) >= 0;
}

QString CSynopticItemsInformations::GetDanteIDName(int line_index) const
{
    const QChar letter = line_index == 9 ? QChar('L') : QChar(65 + line_index);
    return QStringLiteral("%1").arg(letter);
}

QString CSynopticItemsInformations::GetBrandName(SYNOPTIC_ITEM_PRODUCT product) const
{
    if (FindInTable(product) == nullptr)
        return QString();
    return GetBrandName(BrandOf(product));
}

QString CSynopticItemsInformations::GetBrandName(quint16 brand_id) const
{
    QString ret_val;
    switch (brand_id)
    {
    case BRAND_ID_PELLANDRO: ret_val = BRAND_NAME_PELLANDRO; break;
    case BRAND_ID_JXO: ret_val = BRAND_NAME_JXO; break;
    case BRAND_ID_LORVINTE: ret_val = BRAND_NAME_LORVINTE; break;
    case BRAND_ID_VARKEL: ret_val = BRAND_NAME_VARKEL; break;
    default: CASSERT_REPORT(SOURCE, __LINE__, "false"); break;
    }
    if (ret_val.isEmpty())
        CASSERT_REPORT(SOURCE, __LINE__, "ret_val.isEmpty() == false");
    return ret_val;
}
