#pragma once

#include "device_data_object/model/DeviceRecordDataObjModels.h"
#include "device_data_object/model/ObjectBlockType.h"
#include "device_data_object/model/RealDataObjModel.h"
#include "device_data_object/model/StatusDataObjModel.h"

#include <QStringList>

// What the older loudspeaker models' tables and status decoders have in common: the value models
// of their meters, gain reductions and temperatures, and the reading of their status records
// (bytes from 0, bits from the least significant, 16-bit words little-endian).
namespace LegacyModelRows
{
using BT = ObjectBlockType::OBJ_BLOCK_TYPE_ID;
constexpr BT B(int value)
{
    return static_cast<BT>(value);
}

// The device's single-precision constants, widened as the device's tables hold them.
constexpr double F(float value)
{
    return static_cast<double>(value);
}

CStatusDataObjModel Status(int max, const QStringList& aliases = QStringList());
CFirmwareDetailDataObjModel FirmwareDetails();
// -180.8 to +24 dB, raw 0 is +24 dB.
CRealDataObjModel InputMeter();
// -204.8 to 0 dB.
CRealDataObjModel WayMeter();
// -102.2 to 0 dB, 0.2 dB a step.
CRealDataObjModel GainReduction();
// From -40 degrees Celsius (raw 0) up to the maximum.
CRealDataObjModel Temperature(double maximum);

inline unsigned Bit(const unsigned char* record, int byte, int bit)
{
    return (record[byte] >> bit) & 1u;
}

inline unsigned Word(const unsigned char* record, int byte)
{
    return static_cast<unsigned>(record[byte]) | (static_cast<unsigned>(record[byte + 1]) << 8);
}

// Bits 0-10 of a meter word.
inline unsigned MeterOf(const unsigned char* record, int byte)
{
    return Word(record, byte) & 0x7FFu;
}

// Bits 7-15 of a way's status word.
inline unsigned GainReductionOf(const unsigned char* record, int byte)
{
    return (Word(record, byte) >> 7) & 0x1FFu;
}
}
