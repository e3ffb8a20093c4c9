#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

// Product value of a device model: brand id in the upper 16 bits, id within the brand below.
enum SYNOPTIC_ITEM_PRODUCT : quint32
{
    GUX_T47 = 0x1,
    GUX_S67 = 0x2,
    GUX_S2746N = 0x3,
    GUX_S4163N = 0x4,
    GUX_S2739N = 0x5,
    GUX_T5 = 0x7,
    EK48P = 0x8,
    ZYO_L546 = 0xA,
    ZYO_S942 = 0xB,
    ZYO_S463 = 0xC,
    GUX_T47_FIR = 0xD,
    GUX_T5_FIR = 0xE,
    ZYO_L573 = 0xF,
    ZYO_S705 = 0x10,
    ZYO_L539 = 0x11,
    HALVORI_KIVON = 0x12,
    DORZA_TRUMO_16 = 0x13,
    DORZA_TRUMO_19 = 0x14,
    ZYO_X37 = 0x15,
    ZYO_X63 = 0x16,
    ZYO_X89 = 0x17,
    ZYO_S463R = 0x18,
    ZYO_C58 = 0x19,
    ZYO_C93 = 0x1A,
    ZYO_C476 = 0x1B,
    SUB_742 = 0x1C,
    SUB_746 = 0x1D,
    ZYO_X718_100 = 0x1E,
    ZYO_X718_60 = 0x1F,
    W37 = 0x20,
    GUX_MINI_G2 = 0x21,
    ZYO_L3952 = 0x22,
    ZYO_W89 = 0x23,
    ZYO_X734 = 0x25,
    GORSA_263T = 0x26,
    GORSA_327S = 0x27,
    ZYO_S427 = 0x28,
    VQ861R = 0x29,
    VQ861D = 0x2A,
    ZYO_X852 = 0x2B,
    ZYO_X869 = 0x2C,
    ZYO_L573_DANTE = 0x2D,
    ZYO_S463_DANTE = 0x2E,
    ZYO_S705_DANTE = 0x2F,
    ATE_KIVON = 0x30,
    ZYO_L3952_DANTE = 0x31,
    ZYO_C58_DANTE = 0x32,
    ZYO_C93_DANTE = 0x33,
    ZYO_C476_DANTE = 0x34,
    ZYO_X734_60_90 = 0x35,
    ZYO_S705F_DANTE = 0x36,
    HALVORI_HV9T = 0x37,
    VQ7391R = 0x39,
    VQ7391D = 0x3A,
    ZYO_S705F = 0x3B,
    HALVORI_SUB_7 = 0x3C,
    HALVORI_SUB_4 = 0x3D,
    ZYO_X852_DANTE = 0x3E,
    ZYO_X869_DANTE = 0x3F,
    ZYO_W89_DANTE = 0x40,
    ZYO_S463R_DANTE = 0x41,
    CONTROL_57_C = 0x42,
    ZYO_X852_Y4LOR = 0x43,
    ZYO_X869_Y4LOR = 0x44,
    ZYO_L573_Y4LOR = 0x45,
    ZYO_L3952_Y4LOR = 0x46,
    ZYO_S705_Y4LOR = 0x47,
    ZYO_S705F_Y4LOR = 0x48,
    ZYO_S463_Y4LOR = 0x49,
    ZYO_S463R_Y4LOR = 0x4A,
    ZYO_C58_Y4LOR = 0x4B,
    ZYO_C93_Y4LOR = 0x4C,
    ZYO_C476_Y4LOR = 0x4D,
    ZYO_W89_Y4LOR = 0x4E,
    ZYO_W63 = 0x4F,
    ZYO_W63_DANTE = 0x50,
    ZYO_W63_Y4LOR = 0x51,
    ZYO_L3947 = 0x54,
    ZYO_L3947_Y4LOR = 0x55,
    ZYO_L3947_DANTE = 0x56,
    ZKAVO_CONTROL_9 = 0x58,
    CONTROL_3 = 0x400006,
    CONTROL_5 = 0x400007,
    STV1_35 = 0x510007,
    STV1_75T = 0x510008,
    STV1_75S = 0x510009,
    HALVORI_HV6 = 0x800000,
    HALVORI_HV3 = 0x800001,
    HALVORI_HV8 = 0x800002,
    HALVORI_HV2 = 0x800003,
    CONTROL_DANTE = 0x800004,
    CONTROL_USB = 0x800005,
    HALVORI_HV6R = 0x800006,
    HALVORI_HV3R = 0x800007,
    HALVORI_HV8R = 0x800008,
    HALVORI_HV2R = 0x800009,
    UNDEF_PRODUCT = 0xFFFFFFFFu
};

// Single-bit capabilities of a product revision.
enum product_capabilities : quint32
{
    CAPABILITY_OFFICIAL = 1,
    CAPABILITY_KIVON = 2,
    CAPABILITY_DANTE = 4,
    CAPABILITY_Y4LOR = 8,
    CAPABILITY_MAX = 0x80000001u
};

namespace ItemsInformations
{
enum SYNOPTIC_ITEM_PRODUCT_FAMILY : qint32
{
    FAMILY_Y4LOR_HUB = 0,
    FAMILY_KIVON_HUB = 1,
    FAMILY_DANTE_HUB = 2,
    FAMILY_ZYO = 3,
    FAMILY_ZYO_C = 4,
    FAMILY_ZYO_X = 5,
    FAMILY_GUX = 6,
    FAMILY_SUB = 7,
    FAMILY_DORZA_TRUMO = 8,
    FAMILY_HALVORI = 9,
    FAMILY_PROCESSORS = 10,
    FAMILY_GORSA = 11,
    FAMILY_AMPLIFIER = 12,
    FAMILY_SONTAVI = 13,
    FAMILY_HALVORI_2 = 14,
    FAMILY_SOFTWARE = 10000,
    FAMILY_USB_HUB = 10001
};

enum DEVICE_IDENTIFIERS_KEYS
{
    DEVICE_DISPLAY_NAME_KEY = 0,
    DEVICE_RESERVED_KEY = 1,
    DEVICE_ENUM_NAME_KEY = 2
};

typedef QMap<quint32, bool> CAPABILITY_FLAGS;
typedef QMap<quint64, CAPABILITY_FLAGS> REVISION_CAPABILITIES;

// One catalogue record.
struct DEVICES_DESCRIPTION
{
    QString Enum_Name;
    SYNOPTIC_ITEM_PRODUCT Product = UNDEF_PRODUCT;
    SYNOPTIC_ITEM_PRODUCT_FAMILY Family = FAMILY_SOFTWARE;
    QString Name;
    quint64 Product_Revision = 0;
    REVISION_CAPABILITIES Capabilities;
    QList<SYNOPTIC_ITEM_PRODUCT> Compatible_Hubs;
};
}
