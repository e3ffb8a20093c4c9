#pragma once

// Small parameter tables for the data-object tests, built like the device models build theirs.

#include "device_data_object/model/BackupModeDataObjModel.h"
#include "device_data_object/model/ChannelDataObjModel.h"
#include "device_data_object/model/CompressorDataObjModel.h"
#include "device_data_object/model/ConfigurationRecord.h"
#include "device_data_object/model/DateTimeDataObjModel.h"
#include "device_data_object/model/DeviceRecordDataObjModels.h"
#include "device_data_object/model/EqDataObjModel.h"
#include "device_data_object/model/FirDataObjModel.h"
#include "device_data_object/model/MixerDataObjModel.h"
#include "device_data_object/model/RealDataObjModel.h"
#include "device_data_object/model/StatusDataObjModel.h"
#include "device_data_object/model/StringDataObjModel.h"

#include <QVector>

namespace dotest
{
using BT = ObjectBlockType::OBJ_BLOCK_TYPE_ID;

inline BT Block(int n)
{
    return static_cast<BT>(n);
}

// Gain as a voltage ratio 0..2, default 1.
inline CRealDataObjModel GainModel()
{
    return CRealDataObjModel(1.0, 0.0, 2.0, 1.0, 0.0);
}
inline CRealDataObjModel MeterModel()
{
    return CRealDataObjModel(-100.0, -100.0, 20.0, 1.0, 0.0);
}
inline CStatusDataObjModel OnOffModel()
{
    return CStatusDataObjModel(0, 0, 1, {"off", "on"});
}
inline CCompressorDataObjModel CompressorModel()
{
    return CCompressorDataObjModel(5, 1, 100, 100, 10, 1000, 10, 0, 50, 0, 0, 20, 4, 1, 50, -20, -60, 0, 0, 1, 0,
                                   false);
}
inline CBackupModeDataObjModel BackupModel()
{
    return CBackupModeDataObjModel(CStatusDataObjModel(0, 0, 2, {"off", "auto", "linked"}),
                                   CRealDataObjModel(1000, 20, 20000, 1, 0), CRealDataObjModel(-40, -60, 0, 1, 0));
}

// An amplifier power channel: name, mute, polarity, gain, delay, an equaliser of 2 banks of 4
// biquads, a compressor, level meters, a mixer, a FIR and three speaker-preset strings of 4
// characters. Lock context 1 covers gain and polarity.
inline QVector<ConfigurationRecord> PowerChannelTable()
{
    return {
        ConfigurationRecord(Block(0), NAME_OBJ_TYPE_ID, 0, CStringDataObjModel("CH A", 16), true, true,
                            NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(2), MUTE_OBJ_TYPE_ID, 0, OnOffModel(), true, true, NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(64), POLARITY_OBJ_TYPE_ID, 0, OnOffModel(), true, true, LOCK_CONTEXT_1),
        ConfigurationRecord(Block(4), GAIN_OBJ_TYPE_ID, 0, GainModel(), true, true, LOCK_CONTEXT_1),
        ConfigurationRecord(Block(5), DELAY_OBJ_TYPE_ID, 0, CRealDataObjModel(0, 0, 100, 1, 0), true, true,
                            NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(100), EQUALIZER_OBJ_TYPE_ID, 0, CEqDataObjModel(4, 2, 0, 10, -15, 15, 0, 0), true,
                            true),
        ConfigurationRecord(Block(103), COMPRESSOR_OBJ_TYPE_ID, 0, CompressorModel(), true, true),
        ConfigurationRecord(Block(103), METER_GAIN_REDUCTION_OBJ_TYPE_ID, 0, MeterModel(), false, false,
                            NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(104), METER_SIGNAL_OBJ_TYPE_ID, 0, MeterModel(), false, false, NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(105), METER_SIGNAL_OBJ_TYPE_ID, 1, MeterModel(), false, false, NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(120), MIXER_OBJ_TYPE_ID, 0, CMixerDataObjModel(0, 1, {1, 0}), true, true),
        ConfigurationRecord(Block(121), FIR_OBJ_TYPE_ID, 0, CFirDataObjModel(QVector<double>(8, 0.0), 8), true, true),
        ConfigurationRecord(Block(134), NAME_OBJ_TYPE_ID, 1, CStringDataObjModel("", 4), true, true, NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(134), NAME_OBJ_TYPE_ID, 2, CStringDataObjModel("", 4), true, true, NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(134), NAME_OBJ_TYPE_ID, 3, CStringDataObjModel("", 4), true, true, NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(7), STATE_OBJ_TYPE_ID, 0, CStatusDataObjModel(0, 0, 3), false, false,
                            NO_LOCK_CONTEXT),
    };
}

// An analog input: name, mute, gain and the input backup mode.
inline QVector<ConfigurationRecord> AnalogInputTable()
{
    return {
        ConfigurationRecord(Block(0), NAME_OBJ_TYPE_ID, 0, CStringDataObjModel("In 1", 16), true, true,
                            NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(2), MUTE_OBJ_TYPE_ID, 0, OnOffModel(), true, true, NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(4), GAIN_OBJ_TYPE_ID, 0, GainModel(), true, true, NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(112), BACKUP_MODE_OBJ_TYPE_ID, 0, BackupModel(), true, true),
    };
}

// A channel with only a name and the two real-time meters: no mute, polarity, gain or delay.
inline QVector<ConfigurationRecord> BareChannelTable()
{
    return {
        ConfigurationRecord(Block(0), NAME_OBJ_TYPE_ID, 0, CStringDataObjModel("Out", 16), false, false,
                            NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(103), COMPRESSOR_OBJ_TYPE_ID, 0, CompressorModel(), false, false),
        ConfigurationRecord(Block(104), METER_SIGNAL_OBJ_TYPE_ID, 0, MeterModel(), false, false, NO_LOCK_CONTEXT),
    };
}

inline CChannelDataObjModel ChannelModel(CChannelDataObjModel::CHANNEL_TYPE type, const QVector<ConfigurationRecord>& t)
{
    return CChannelDataObjModel(type, t.constData(), static_cast<unsigned long>(t.size()));
}
}
