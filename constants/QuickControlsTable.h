#pragma once

// Which quick controls of the inspector toolbar each product offers. A record holds one field per
// control: 0 when the product does not offer it, otherwise a variant number of the control that
// is only compared for equality. Products are keyed by their catalogue product value.

#include <QList>
#include <QMap>

#include <array>

namespace InspectorConfiguration
{
enum INSPECTOR_OBJECTS : int
{
    MAIN_MUTE_INSPECTOR_OBJECT = 0,
    MAIN_SOLO_INSPECTOR_OBJECT = 1,
    INVERT_PHASE_INSPECTOR_OBJECT = 2,
    INPUT_ATTENUATION_INSPECTOR_OBJECT = 3,
    HPF_INSPECTOR_OBJECT = 4,
    COUPLING_INSPECTOR_OBJECT = 5,
    HIGH_COMP_INSPECTOR_OBJECT = 6,
    DELAY_INSPECTOR_OBJECT = 7,
    PRESET_DELAY_INSPECTOR_OBJECT = 8,
    CARDIOID_INSPECTOR_OBJECT = 9,
    XOUT_HPF_INSPECTOR_OBJECT = 10,
    XOUT_BYPASS_INSPECTOR_OBJECT = 11,
    XOUT_MUTE_INSPECTOR_OBJECT = 12,
    RESET_USER_PRESET_INSPECTOR_OBJECT = 13,
    STORE_USER_PRESET_INSPECTOR_OBJECT = 14,
    DIGITAL_STEERING_INSPECTOR_OBJECT = 15,
    POLAR_PATTERNS_INSPECTOR_OBJECT = 16,
    TEST_INSPECTOR_OBJECT = 17,
    INPUT_SOURCE_INSPECTOR_OBJECT = 18,
    COVERAGE_INSPECTOR_OBJECT = 19,
    DIGITAL_INPUT_DELAY_INSPECTOR_OBJECT = 20,
    AUTO_FALL_BACK_INSPECTOR_OBJECT = 21,
    ACTIVE_SOURCE_INSPECTOR_OBJECT = 22,
    STEERING_INSPECTOR_OBJECT = 23,
    MAX_INSPECTOR_OBJECT = 24,
};

struct RECORD
{
    std::array<qint64, MAX_INSPECTOR_OBJECT> fields{};

    qint64 operator[](int object) const { return fields[static_cast<std::size_t>(object)]; }
    bool operator==(const RECORD& other) const { return fields == other.fields; }
    bool operator!=(const RECORD& other) const { return fields != other.fields; }
};
}

// Product value -> offered controls. A product without an entry offers nothing.
inline const QMap<int, InspectorConfiguration::RECORD> INSPECTOR_CONFIGURATION_MAP = {
    {0xA, {{1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},       // ZYO_L546
    {0x22, {{1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}}},      // ZYO_L3952
    {0x54, {{1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}}},      // ZYO_L3947
    {0x31, {{1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},      // ZYO_L3952_DANTE
    {0x46, {{1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},      // ZYO_L3952_Y4LOR
    {0x55, {{1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},      // ZYO_L3947_Y4LOR
    {0x56, {{1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},      // ZYO_L3947_DANTE
    {0x23, {{1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}}},      // ZYO_W89
    {0x2B, {{1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}}},      // ZYO_X852
    {0x2C, {{1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}}},      // ZYO_X869
    {0x4F, {{1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}}},      // ZYO_W63
    {0x11, {{1, 1, 0, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},      // ZYO_L539
    {0xF, {{1, 1, 0, 1, 3, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}}},       // ZYO_L573
    {0xC, {{1, 1, 1, 1, 0, 0, 0, 2, 0, 1, 2, 1, 2, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}}},       // ZYO_S463
    {0x10, {{1, 1, 1, 1, 0, 0, 0, 2, 0, 1, 2, 1, 2, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}}},      // ZYO_S705
    {0x18, {{1, 1, 1, 1, 0, 0, 0, 2, 0, 1, 2, 1, 2, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}}},      // ZYO_S463R
    {0x3B, {{1, 1, 1, 1, 0, 0, 0, 2, 0, 1, 2, 1, 2, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}}},      // ZYO_S705F
    {0x2E, {{1, 1, 1, 1, 0, 0, 0, 2, 0, 1, 2, 1, 2, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},      // ZYO_S463_DANTE
    {0x2F, {{1, 1, 1, 1, 0, 0, 0, 2, 0, 1, 2, 1, 2, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},      // ZYO_S705_DANTE
    {0x36, {{1, 1, 1, 1, 0, 0, 0, 2, 0, 1, 2, 1, 2, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},      // ZYO_S705F_DANTE
    {0x41, {{1, 1, 1, 1, 0, 0, 0, 2, 0, 1, 2, 1, 2, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},      // ZYO_S463R_DANTE
    {0x47, {{1, 1, 1, 1, 0, 0, 0, 2, 0, 1, 2, 1, 2, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},      // ZYO_S705_Y4LOR
    {0x48, {{1, 1, 1, 1, 0, 0, 0, 2, 0, 1, 2, 1, 2, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},      // ZYO_S705F_Y4LOR
    {0x49, {{1, 1, 1, 1, 0, 0, 0, 2, 0, 1, 2, 1, 2, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},      // ZYO_S463_Y4LOR
    {0x4A, {{1, 1, 1, 1, 0, 0, 0, 2, 0, 1, 2, 1, 2, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},      // ZYO_S463R_Y4LOR
    {0xB, {{1, 1, 1, 1, 0, 0, 0, 2, 0, 1, 3, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},       // ZYO_S942
    {0x800000, {{1, 1, 0, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}}},  // HALVORI_HV6
    {0x800001, {{1, 1, 0, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}}},  // HALVORI_HV3
    {0x800002, {{1, 1, 0, 1, 6, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}}},  // HALVORI_HV8
    {0x800003, {{1, 1, 0, 1, 7, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}}},  // HALVORI_HV2
    {0x800006, {{1, 1, 0, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0}}},  // HALVORI_HV6R
    {0x800007, {{1, 1, 0, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0}}},  // HALVORI_HV3R
    {0x800008, {{1, 1, 0, 1, 6, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0}}},  // HALVORI_HV8R
    {0x800009, {{1, 1, 0, 1, 7, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0}}},  // HALVORI_HV2R
    {0x2, {{1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},       // GUX_S67
    {0x5, {{1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},       // GUX_S2739N
    {0x4, {{1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0}}},       // GUX_S4163N
    {0x3, {{1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 4, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},       // GUX_S2746N
    {0x1, {{1, 1, 0, 0, 8, 0, 2, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},       // GUX_T47
    {0x7, {{1, 1, 0, 0, 8, 0, 2, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},       // GUX_T5
    {0xE, {{1, 1, 0, 0, 9, 0, 2, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},       // GUX_T5_FIR
    {0xD, {{1, 1, 0, 0, 10, 0, 2, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},      // GUX_T47_FIR
    {0x21, {{1, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},      // GUX_MINI_G2
    {0x13, {{1, 1, 0, 1, 11, 0, 3, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},     // DORZA_TRUMO_16
    {0x14, {{1, 1, 0, 1, 11, 0, 3, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},     // DORZA_TRUMO_19
    {0x15, {{1, 1, 0, 1, 11, 0, 3, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},     // ZYO_X37
    {0x16, {{1, 1, 0, 1, 11, 0, 3, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},     // ZYO_X63
    {0x17, {{1, 1, 0, 1, 11, 0, 3, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},     // ZYO_X89
    {0x1E, {{1, 1, 0, 1, 11, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},     // ZYO_X718_100
    {0x1F, {{1, 1, 0, 1, 11, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},     // ZYO_X718_60
    {0x25, {{1, 1, 0, 1, 11, 2, 4, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},     // ZYO_X734
    {0x35, {{1, 1, 0, 1, 11, 0, 4, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},     // ZYO X734 60.90
    {0x28, {{1, 1, 0, 1, 0, 0, 0, 2, 0, 1, 2, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},      // ZYO_S427
    {0x1C, {{1, 1, 0, 1, 0, 0, 0, 2, 0, 0, 2, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},      // SUB_742
    {0x1D, {{1, 1, 0, 1, 0, 0, 0, 2, 0, 0, 2, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},      // SUB_746
    {0x3C, {{1, 1, 0, 1, 0, 0, 0, 2, 0, 1, 6, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},      // HALVORI_SUB_7
    {0x3D, {{1, 1, 0, 1, 0, 0, 0, 2, 0, 1, 6, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},      // HALVORI_SUB_4
    {0x20, {{1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0}}},      // W37
    {0x1A, {{1, 1, 0, 1, 12, 0, 0, 2, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}}},     // ZYO_C93
    {0x19, {{1, 1, 0, 1, 13, 0, 0, 2, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}}},     // ZYO_C58
    {0x1B, {{1, 1, 0, 1, 14, 0, 0, 2, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}}},     // ZYO_C476
    {0x26, {{1, 1, 0, 1, 11, 3, 5, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},     // GORSA_263T
    {0x510007, {{1, 1, 0, 1, 11, 3, 5, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}, // STV1_35
    {0x510008, {{1, 1, 0, 1, 11, 3, 5, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}, // STV1_75T
    {0x27, {{1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 5, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},      // GORSA_327S
    {0x510009, {{1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 5, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},  // STV1_75S
    {0x2D, {{1, 1, 0, 1, 3, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},      // ZYO_L573_DANTE
    {0x45, {{1, 1, 0, 1, 3, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},      // ZYO_L573_Y4LOR
    {0x3E, {{1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},      // ZYO_X852_DANTE
    {0x3F, {{1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},      // ZYO_X869_DANTE
    {0x40, {{1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},      // ZYO_W89_DANTE
    {0x43, {{1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},      // ZYO_X852_Y4LOR
    {0x44, {{1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},      // ZYO_X869_Y4LOR
    {0x4E, {{1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},      // ZYO_W89_Y4LOR
    {0x50, {{1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},      // ZYO_W63_DANTE
    {0x51, {{1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},      // ZYO_W63_Y4LOR
    {0x34, {{1, 1, 0, 1, 14, 0, 0, 2, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},     // ZYO_C476_DANTE
    {0x4D, {{1, 1, 0, 1, 14, 0, 0, 2, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},     // ZYO_C476_Y4LOR
    {0x32, {{1, 1, 0, 1, 13, 0, 0, 2, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},     // ZYO_C58_DANTE
    {0x4B, {{1, 1, 0, 1, 13, 0, 0, 2, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},     // ZYO_C58_Y4LOR
    {0x33, {{1, 1, 0, 1, 12, 0, 0, 2, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},     // ZYO_C93_DANTE
    {0x4C, {{1, 1, 0, 1, 12, 0, 0, 2, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 0}}},     // ZYO_C93_Y4LOR
    {0x37, {{1, 1, 0, 1, 16, 0, 0, 2, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}}},     // HALVORI_HV9T
};

namespace InspectorConfiguration
{
// The record of one product; all zeros for a product without an entry.
inline RECORD GetRecord(int product)
{
    return INSPECTOR_CONFIGURATION_MAP.value(product, RECORD());
}

// The controls that a selection of products offers together, products in selection order: a
// control survives only when every product offers it with the same variant. An empty
// selection offers nothing.
inline RECORD CombineRecords(const QList<int>& products)
{
    if (products.isEmpty())
        return RECORD();
    RECORD combined = GetRecord(products.first());
    for (int i = 1; i < products.size(); ++i)
    {
        const RECORD other = GetRecord(products.at(i));
        for (std::size_t f = 0; f < combined.fields.size(); ++f)
        {
            if (combined.fields[f] != 0 && combined.fields[f] != other.fields[f])
                combined.fields[f] = 0;
        }
    }
    return combined;
}
}
