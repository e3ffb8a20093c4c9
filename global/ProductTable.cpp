#include "global/ProductTable.h"

#include <QCoreApplication>

#include <initializer_list>
#include <utility>

using namespace ItemsInformations;

namespace
{
// Capabilities of one revision, as bits; stored as a map naming all four capabilities.
constexpr quint32 O = CAPABILITY_OFFICIAL;
constexpr quint32 K = CAPABILITY_KIVON;
constexpr quint32 D = CAPABILITY_DANTE;
constexpr quint32 Y = CAPABILITY_Y4LOR;

enum HUB_LIST
{
    HUBS_NONE,
    HUBS_A,
    HUBS_B,
    HUBS_C,
    HUBS_D,
    HUBS_E
};

QList<SYNOPTIC_ITEM_PRODUCT> Hubs(HUB_LIST list)
{
    switch (list)
    {
    case HUBS_A: return {CONTROL_3, CONTROL_5, CONTROL_57_C, ZKAVO_CONTROL_9};
    case HUBS_B: return {CONTROL_3, CONTROL_5, CONTROL_DANTE, CONTROL_57_C, ZKAVO_CONTROL_9};
    case HUBS_C: return {CONTROL_DANTE};
    case HUBS_D: return {CONTROL_3, CONTROL_5, CONTROL_57_C, CONTROL_USB, ZKAVO_CONTROL_9};
    case HUBS_E: return {CONTROL_DANTE, CONTROL_USB};
    case HUBS_NONE: break;
    }
    return {};
}

struct ROW
{
    const char* enum_name;
    SYNOPTIC_ITEM_PRODUCT product;
    const char* name;
    SYNOPTIC_ITEM_PRODUCT_FAMILY family;
    quint64 revision;
    std::initializer_list<std::pair<quint64, quint32>> capabilities;
    HUB_LIST hubs;
};

// Row 49 repeats row 48's enumerator text on purpose: firmware folders are found by it.
const ROW ROWS[] = {
    /*  1 */ {"ZYO_L539", ZYO_L539, "ZYO L539", FAMILY_ZYO, 1, {{1, O | K}}, HUBS_A},
    /*  2 */ {"ZYO_L546", ZYO_L546, "ZYO L546", FAMILY_ZYO, 1, {{1, O | K}}, HUBS_A},
    /*  3 */ {"ZYO_L3947", ZYO_L3947, "ZYO L3947", FAMILY_ZYO, 1, {{1, O | K}}, HUBS_B},
    /*  4 */ {"ZYO_L3952", ZYO_L3952, "ZYO L3952", FAMILY_ZYO, 1, {{1, O | K}}, HUBS_B},
    /*  5 */ {"ZYO_L573", ZYO_L573, "ZYO L573", FAMILY_ZYO, 2, {{1, O | K}, {2, O | K}}, HUBS_B},
    /*  6 */ {"ZYO_S463", ZYO_S463, "ZYO S463", FAMILY_ZYO, 2, {{1, O | K}, {2, O | K}}, HUBS_B},
    /*  7 */ {"ZYO_S463R", ZYO_S463R, "ZYO S463R", FAMILY_ZYO, 2, {{1, O | K}, {2, O | K}}, HUBS_B},
    /*  8 */ {"ZYO_S705", ZYO_S705, "ZYO S705", FAMILY_ZYO, 2, {{1, O | K}, {2, O | K}}, HUBS_B},
    /*  9 */ {"ZYO_S705F", ZYO_S705F, "ZYO S705F", FAMILY_ZYO, 1, {{1, O | K}}, HUBS_B},
    /* 10 */ {"ZYO_S942", ZYO_S942, "ZYO S942", FAMILY_ZYO, 2, {{1, O | K}, {2, O | K}}, HUBS_A},
    /* 11 */ {"W37", W37, "ZYO W37", FAMILY_ZYO, 1, {{1, O | K}}, HUBS_A},
    /* 12 */ {"ZYO_W89", ZYO_W89, "ZYO W89T", FAMILY_ZYO, 1, {{1, O | K}}, HUBS_B},
    /* 13 */ {"ZYO_S427", ZYO_S427, "ZYO S427", FAMILY_ZYO, 1, {{1, O | K}}, HUBS_A},
    /* 14 */ {"ATE_KIVON", ATE_KIVON, "ATE KIVON", FAMILY_ZYO, 1, {{1, K}}, HUBS_A},
    /* 15 */ {"ZYO_W63", ZYO_W63, "ZYO W63T", FAMILY_ZYO, 1, {{1, O | K}}, HUBS_B},
    /* 16 */ {"ZYO_L573_DANTE", ZYO_L573_DANTE, "ZYO L573 Dante", FAMILY_ZYO, 1, {{1, O | K | D}}, HUBS_C},
    /* 17 */ {"ZYO_S463_DANTE", ZYO_S463_DANTE, "ZYO S463 Dante", FAMILY_ZYO, 1, {{1, O | K | D}}, HUBS_C},
    /* 18 */ {"ZYO_S705_DANTE", ZYO_S705_DANTE, "ZYO S705 Dante", FAMILY_ZYO, 1, {{1, O | K | D}}, HUBS_C},
    /* 19 */ {"ZYO_L3952_DANTE", ZYO_L3952_DANTE, "ZYO L3952 Dante", FAMILY_ZYO, 1, {{1, O | K | D}}, HUBS_C},
    /* 20 */ {"ZYO_W89_DANTE", ZYO_W89_DANTE, "ZYO W89T Dante", FAMILY_ZYO, 1, {{1, O | K | D}}, HUBS_C},
    /* 21 */ {"ZYO_S463R_DANTE", ZYO_S463R_DANTE, "ZYO S463R Dante", FAMILY_ZYO, 1, {{1, O | K | D}}, HUBS_C},
    /* 22 */ {"ZYO_S705F_DANTE", ZYO_S705F_DANTE, "ZYO S705F Dante", FAMILY_ZYO, 1, {{1, O | K | D}}, HUBS_C},
    /* 23 */ {"ZYO_W63_DANTE", ZYO_W63_DANTE, "ZYO W63T Dante", FAMILY_ZYO, 1, {{1, O | K | D}}, HUBS_C},
    /* 24 */ {"ZYO_L3947_DANTE", ZYO_L3947_DANTE, "ZYO L3947 Dante", FAMILY_ZYO, 1, {{1, O | K | D}}, HUBS_C},
    /* 25 */ {"ZYO_S463_Y4LOR", ZYO_S463_Y4LOR, "ZYO S463 Y4Lor", FAMILY_ZYO, 1, {{1, O | K | Y}}, HUBS_A},
    /* 26 */ {"ZYO_S463R_Y4LOR", ZYO_S463R_Y4LOR, "ZYO S463R Y4Lor", FAMILY_ZYO, 1, {{1, O | K | Y}}, HUBS_A},
    /* 27 */ {"ZYO_L573_Y4LOR", ZYO_L573_Y4LOR, "ZYO L573 Y4Lor", FAMILY_ZYO, 2, {{2, O | K | Y}}, HUBS_A},
    /* 28 */ {"ZYO_L3952_Y4LOR", ZYO_L3952_Y4LOR, "ZYO L3952 Y4Lor", FAMILY_ZYO, 1, {{1, O | K | Y}}, HUBS_A},
    /* 29 */ {"ZYO_W89_Y4LOR", ZYO_W89_Y4LOR, "ZYO W89T Y4Lor", FAMILY_ZYO, 1, {{1, O | K | Y}}, HUBS_A},
    /* 30 */ {"ZYO_S705_Y4LOR", ZYO_S705_Y4LOR, "ZYO S705 Y4Lor", FAMILY_ZYO, 1, {{1, O | K | Y}}, HUBS_A},
    /* 31 */ {"ZYO_S705F_Y4LOR", ZYO_S705F_Y4LOR, "ZYO S705F Y4Lor", FAMILY_ZYO, 1, {{1, O | K | Y}}, HUBS_A},
    /* 32 */ {"ZYO_W63_Y4LOR", ZYO_W63_Y4LOR, "ZYO W63T Y4Lor", FAMILY_ZYO, 1, {{1, O | K | Y}}, HUBS_A},
    /* 33 */ {"ZYO_L3947_Y4LOR", ZYO_L3947_Y4LOR, "ZYO L3947 Y4Lor", FAMILY_ZYO, 1, {{1, O | K | Y}}, HUBS_A},
    /* 34 */ {"ZYO_C58", ZYO_C58, "ZYO C58", FAMILY_ZYO_C, 1, {{1, O | K}}, HUBS_B},
    /* 35 */ {"ZYO_C93", ZYO_C93, "ZYO C93", FAMILY_ZYO_C, 1, {{1, O | K}}, HUBS_B},
    /* 36 */ {"ZYO_C476", ZYO_C476, "ZYO C476", FAMILY_ZYO_C, 1, {{1, O | K}}, HUBS_B},
    /* 37 */ {"ZYO_C476_DANTE", ZYO_C476_DANTE, "ZYO C476 Dante", FAMILY_ZYO_C, 1, {{1, O | K | D}}, HUBS_C},
    /* 38 */ {"ZYO_C58_DANTE", ZYO_C58_DANTE, "ZYO C58 Dante", FAMILY_ZYO_C, 1, {{1, O | K | D}}, HUBS_C},
    /* 39 */ {"ZYO_C93_DANTE", ZYO_C93_DANTE, "ZYO C93 Dante", FAMILY_ZYO_C, 1, {{1, O | K | D}}, HUBS_C},
    /* 40 */ {"ZYO_C58_Y4LOR", ZYO_C58_Y4LOR, "ZYO C58 Y4Lor", FAMILY_ZYO_C, 1, {{1, O | K | Y}}, HUBS_A},
    /* 41 */ {"ZYO_C93_Y4LOR", ZYO_C93_Y4LOR, "ZYO C93 Y4Lor", FAMILY_ZYO_C, 1, {{1, O | K | Y}}, HUBS_A},
    /* 42 */ {"ZYO_C476_Y4LOR", ZYO_C476_Y4LOR, "ZYO C476 Y4Lor", FAMILY_ZYO_C, 1, {{1, O | K | Y}}, HUBS_A},
    /* 43 */ {"ZYO_X37", ZYO_X37, "ZYO X37", FAMILY_ZYO_X, 2, {{2, O | K}}, HUBS_A},
    /* 44 */ {"ZYO_X63", ZYO_X63, "ZYO X63", FAMILY_ZYO_X, 2, {{2, O | K}}, HUBS_A},
    /* 45 */ {"ZYO_X89", ZYO_X89, "ZYO X89", FAMILY_ZYO_X, 1, {{1, O | K}}, HUBS_A},
    /* 46 */ {"ZYO_X718_60", ZYO_X718_60, "ZYO X718 60", FAMILY_ZYO_X, 1, {{1, O | K}}, HUBS_A},
    /* 47 */ {"ZYO_X718_100", ZYO_X718_100, "ZYO X718 100", FAMILY_ZYO_X, 2, {{2, O | K}}, HUBS_A},
    /* 48 */ {"ZYO_X734", ZYO_X734, "ZYO X734", FAMILY_ZYO_X, 1, {{1, O | K}}, HUBS_A},
    /* 49 */ {"ZYO_X734", ZYO_X734_60_90, "ZYO X734 60.90", FAMILY_ZYO_X, 1, {{1, O | K}}, HUBS_A},
    /* 50 */ {"ZYO_X852", ZYO_X852, "ZYO X852", FAMILY_ZYO_X, 1, {{1, O | K}}, HUBS_B},
    /* 51 */ {"ZYO_X869", ZYO_X869, "ZYO X869", FAMILY_ZYO_X, 1, {{1, O | K}}, HUBS_B},
    /* 52 */ {"ZYO_X852_DANTE", ZYO_X852_DANTE, "ZYO X852 Dante", FAMILY_ZYO_X, 1, {{1, O | K | D}}, HUBS_C},
    /* 53 */ {"ZYO_X869_DANTE", ZYO_X869_DANTE, "ZYO X869 Dante", FAMILY_ZYO_X, 1, {{1, O | K | D}}, HUBS_C},
    /* 54 */ {"ZYO_X852_Y4LOR", ZYO_X852_Y4LOR, "ZYO X852 Y4Lor", FAMILY_ZYO_X, 1, {{1, O | K | Y}}, HUBS_A},
    /* 55 */ {"ZYO_X869_Y4LOR", ZYO_X869_Y4LOR, "ZYO X869 Y4Lor", FAMILY_ZYO_X, 1, {{1, O | K | Y}}, HUBS_A},
    /* 56 */ {"GUX_T5", GUX_T5, "GUX T5", FAMILY_GUX, 1, {{1, O | K}}, HUBS_A},
    /* 57 */ {"GUX_T5_FIR", GUX_T5_FIR, "GUX T5 FIR", FAMILY_GUX, 1, {{1, O | K}}, HUBS_A},
    /* 58 */ {"GUX_T47", GUX_T47, "GUX T47", FAMILY_GUX, 1, {{1, O | K}}, HUBS_A},
    /* 59 */ {"GUX_T47_FIR", GUX_T47_FIR, "GUX T47 FIR", FAMILY_GUX, 1, {{1, O | K}}, HUBS_A},
    /* 60 */ {"GUX_S67", GUX_S67, "GUX S67N", FAMILY_GUX, 1, {{1, O | K}}, HUBS_A},
    /* 61 */ {"GUX_S2739N", GUX_S2739N, "GUX S2739N", FAMILY_GUX, 1, {{1, O | K}}, HUBS_A},
    /* 62 */ {"GUX_S2746N", GUX_S2746N, "GUX S2746N", FAMILY_GUX, 1, {{1, O | K}}, HUBS_A},
    /* 63 */ {"GUX_S4163N", GUX_S4163N, "GUX S4163N", FAMILY_GUX, 1, {{1, O | K}}, HUBS_A},
    /* 64 */ {"GUX_MINI_G2", GUX_MINI_G2, "GUX Mini G2", FAMILY_GUX, 1, {{1, O | K}}, HUBS_A},
    /* 65 */ {"SUB_742", SUB_742, "SUB 742", FAMILY_SUB, 1, {{1, O | K}}, HUBS_A},
    /* 66 */ {"SUB_746", SUB_746, "SUB 746", FAMILY_SUB, 1, {{1, O | K}}, HUBS_A},
    /* 67 */ {"DORZA_TRUMO_16", DORZA_TRUMO_16, "DORZA TRUMO 16", FAMILY_DORZA_TRUMO, 1, {{1, O | K}}, HUBS_A},
    /* 68 */ {"DORZA_TRUMO_19", DORZA_TRUMO_19, "DORZA TRUMO 19", FAMILY_DORZA_TRUMO, 1, {{1, O | K}}, HUBS_A},
    /* 69 */ {"HALVORI_KIVON", HALVORI_KIVON, "HALVORI", FAMILY_SOFTWARE, 1, {{1, O | K}}, HUBS_A},
    /* 70 */ {"HALVORI_HV6", HALVORI_HV6, "HV6T", FAMILY_HALVORI, 1, {{1, O | K}}, HUBS_A},
    /* 71 */ {"HALVORI_HV3", HALVORI_HV3, "HV3T", FAMILY_HALVORI, 1, {{1, O | K}}, HUBS_A},
    /* 72 */ {"HALVORI_HV8", HALVORI_HV8, "HV8T", FAMILY_HALVORI, 1, {{1, O | K}}, HUBS_A},
    /* 73 */ {"HALVORI_HV2", HALVORI_HV2, "HV2T", FAMILY_HALVORI, 1, {{1, O | K}}, HUBS_A},
    /* 74 */ {"HALVORI_HV6R", HALVORI_HV6R, "HV6TR", FAMILY_HALVORI, 1, {{1, O | K}}, HUBS_A},
    /* 75 */ {"HALVORI_HV3R", HALVORI_HV3R, "HV3TR", FAMILY_HALVORI, 1, {{1, O | K}}, HUBS_A},
    /* 76 */ {"HALVORI_HV8R", HALVORI_HV8R, "HV8TR", FAMILY_HALVORI, 1, {{1, O | K}}, HUBS_A},
    /* 77 */ {"HALVORI_HV2R", HALVORI_HV2R, "HV2TR", FAMILY_HALVORI, 1, {{1, O | K}}, HUBS_A},
    /* 78 */ {"HALVORI_HV9T", HALVORI_HV9T, "HV9TR", FAMILY_HALVORI_2, 1, {{1, O | K}}, HUBS_A},
    /* 79 */ {"HALVORI_SUB_4", HALVORI_SUB_4, "HVS4", FAMILY_HALVORI_2, 1, {{1, O | K}}, HUBS_A},
    /* 80 */ {"HALVORI_SUB_7", HALVORI_SUB_7, "HVS7", FAMILY_HALVORI_2, 1, {{1, O | K}}, HUBS_A},
    /* 81 */ {"EK48P", EK48P, "EK48P", FAMILY_PROCESSORS, 1, {{1, O | K}}, HUBS_D},
    /* 82 */ {"CONTROL_3", CONTROL_3, "CONTROL 3", FAMILY_KIVON_HUB, 1, {{1, O | K}}, HUBS_NONE},
    /* 83 */ {"CONTROL_5", CONTROL_5, "CONTROL 5", FAMILY_KIVON_HUB, 1, {{1, O | K}}, HUBS_NONE},
    /* 84 */ {"ZKAVO_CONTROL_9", ZKAVO_CONTROL_9, "ZKAVO CONTROL 9", FAMILY_KIVON_HUB, 1, {{1, K}}, HUBS_NONE},
    /* 85 */ {"CONTROL_DANTE", CONTROL_DANTE, "CONTROL DANTE", FAMILY_DANTE_HUB, 1, {{1, O | K}}, HUBS_NONE},
    /* 86 */ {"CONTROL_57_C", CONTROL_57_C, "CONTROL 57C", FAMILY_Y4LOR_HUB, 1, {{1, O | K}}, HUBS_NONE},
    /* 87 */ {"CONTROL_USB", CONTROL_USB, "CONTROL USB", FAMILY_USB_HUB, 0, {{0, O}}, HUBS_NONE},
    /* 88 */ {"GORSA_263T", GORSA_263T, "GORSA TOP", FAMILY_GORSA, 1, {{1, O | K}}, HUBS_A},
    /* 89 */ {"GORSA_327S", GORSA_327S, "GORSA SUB", FAMILY_GORSA, 1, {{1, O | K}}, HUBS_A},
    /* 90 */ {"VQ861R", VQ861R, "VQ 861R", FAMILY_AMPLIFIER, 1, {{1, O | K}}, HUBS_D},
    /* 91 */ {"VQ861D", VQ861D, "VQ 861D", FAMILY_AMPLIFIER, 1, {{1, O | D}}, HUBS_E},
    /* 92 */ {"VQ7391R", VQ7391R, "VQ 7391R", FAMILY_AMPLIFIER, 1, {{1, O | K}}, HUBS_D},
    /* 93 */ {"VQ7391D", VQ7391D, "VQ 7391D", FAMILY_AMPLIFIER, 1, {{1, O | D}}, HUBS_E},
    /* 94 */ {"STV1_75S", STV1_75S, "SONTAVI 75S", FAMILY_SONTAVI, 1, {{1, O | K}}, HUBS_A},
    /* 95 */ {"STV1_75T", STV1_75T, "SONTAVI 75T", FAMILY_SONTAVI, 1, {{1, O | K}}, HUBS_A},
    /* 96 */ {"STV1_35", STV1_35, "SONTAVI 35", FAMILY_SONTAVI, 1, {{1, O | K}}, HUBS_A},
};

DEVICES_DESCRIPTION MakeRecord(const ROW& row)
{
    DEVICES_DESCRIPTION record;
    record.Enum_Name = QString::fromLatin1(row.enum_name);
    record.Product = row.product;
    record.Family = row.family;
    record.Name = QString::fromLatin1(row.name);
    record.Product_Revision = row.revision;
    for (const auto& revision : row.capabilities)
    {
        CAPABILITY_FLAGS flags;
        for (quint32 capability : {O, K, D, Y})
            flags.insert(capability, (revision.second & capability) != 0);
        record.Capabilities.insert(revision.first, flags);
    }
    record.Compatible_Hubs = Hubs(row.hubs);
    return record;
}

QString Translated(const char* text)
{
    return QCoreApplication::translate("", text);
}
}

namespace ProductTable
{
const QMap<SYNOPTIC_ITEM_PRODUCT_FAMILY, QString>& FamilyNames()
{
    static const QMap<SYNOPTIC_ITEM_PRODUCT_FAMILY, QString> names = {
        {FAMILY_Y4LOR_HUB, Translated("Y4LOR HUB")},
        {FAMILY_KIVON_HUB, Translated("KIVON HUB")},
        {FAMILY_DANTE_HUB, Translated("DANTE HUB")},
        {FAMILY_ZYO, Translated("ZYO")},
        {FAMILY_ZYO_C, Translated("ZYO C")},
        {FAMILY_ZYO_X, Translated("ZYO X")},
        {FAMILY_GUX, Translated("GUX")},
        {FAMILY_SUB, Translated("SUB")},
        {FAMILY_DORZA_TRUMO, Translated("DORZA TRUMO")},
        {FAMILY_HALVORI, Translated("HALVORI")},
        {FAMILY_PROCESSORS, Translated("PROCESSORS")},
        {FAMILY_GORSA, Translated("GORSA")},
        {FAMILY_AMPLIFIER, Translated("AMPLIFIER")},
        {FAMILY_SONTAVI, Translated("SONTAVI")},
        {FAMILY_HALVORI_2, QString()},
        {FAMILY_SOFTWARE, Translated("SOFTWARE")},
        {FAMILY_USB_HUB, Translated("USB HUB")},
    };
    return names;
}

const QList<DEVICES_DESCRIPTION>& Rows()
{
    static const QList<DEVICES_DESCRIPTION> rows = []
    {
        FamilyNames(); // the family names are built first
        QList<DEVICES_DESCRIPTION> list;
        list.reserve(int(sizeof(ROWS) / sizeof(ROWS[0])));
        for (const ROW& row : ROWS)
            list.append(MakeRecord(row));
        return list;
    }();
    return rows;
}
}
