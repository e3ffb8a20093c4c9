#include "DataObjectTables.h"

#include "device_data_object/controller/AmplifierChannelDataObjController.h"
#include "device_data_object/controller/BackupModeDataObjController.h"
#include "device_data_object/controller/CompressorDataObjController.h"
#include "device_data_object/controller/EqDataObjectController.h"
#include "device_data_object/controller/FirDataObjectController.h"
#include "device_data_object/controller/GeneralDataObjectListController.h"
#include "device_data_object/controller/MixerDataObjController.h"
#include "device_data_object/controller/ProcessorChannelDataObjController.h"
#include "device_data_object/controller/RealDataObjectController.h"
#include "device_data_object/controller/StatusDataObjectController.h"
#include "device_data_object/controller/StorageMemoryBayObjController.h"
#include "device_data_object/controller/StringDataObjectController.h"
#include "device_data_object/controller/SystemLockDataObjController.h"
#include "tests/support/AssertExpectation.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace dotest;
using vktest::CExpectAssert;

namespace
{
QVector<ConfigurationRecord> ProcessorOutputTable()
{
    return {
        ConfigurationRecord(Block(0), NAME_OBJ_TYPE_ID, 0, CStringDataObjModel("Out A", 16), true, true,
                            NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(2), MUTE_OBJ_TYPE_ID, 0, OnOffModel(), true, true, NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(74), SWITCH_OBJ_TYPE_ID, 0, CStatusDataObjModel(0, 0, 3), true, true,
                            NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(100), EQUALIZER_OBJ_TYPE_ID, 0, CEqDataObjModel(6, 2, 0, 10, -15, 15, 0, 0), true,
                            true),
        ConfigurationRecord(Block(101), XOVER_EQUALIZER_OBJ_TYPE_ID, 0, CEqDataObjModel(4, 1, 0, 0, 0, 0, 0, 0), true,
                            true),
        ConfigurationRecord(Block(103), COMPRESSOR_OBJ_TYPE_ID, 0, CompressorModel(), true, true),
        ConfigurationRecord(Block(104), METER_SIGNAL_OBJ_TYPE_ID, 0, MeterModel(), false, false, NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(106), METER_GAIN_REDUCTION_OBJ_TYPE_ID, 0, MeterModel(), false, false,
                            NO_LOCK_CONTEXT),
    };
}

// One object of every kind a device table can hold.
QVector<ConfigurationRecord> DeviceTable()
{
    const QVector<ConfigurationRecord> power = PowerChannelTable();
    const QVector<ConfigurationRecord> output = ProcessorOutputTable();
    return {
        ConfigurationRecord(Block(1), FIRMWARE_DETAILS_OBJ_TYPE_ID, 0, CFirmwareDetailDataObjModel("fw", 16, "1.0", 10),
                            false, false),
        ConfigurationRecord(Block(0), NAME_OBJ_TYPE_ID, 0, CStringDataObjModel("Amp", 16), true, true, NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(2), MUTE_OBJ_TYPE_ID, 0, OnOffModel(), true, true, NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(4), GAIN_OBJ_TYPE_ID, 0, GainModel(), true, true, NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(10), TEMPERATURE_OBJ_TYPE_ID, 0, CRealDataObjModel(25, -40, 150, 1, 0), false, false,
                            NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(11), STORAGE_MEMORY_BAY_OBJ_TYPE_ID, 0,
                            CStorageMemoryBayDataObjModel(0, 0, 4, 16, ""), false, true),
        ConfigurationRecord(Block(12), DATE_TIME_OBJ_TYPE_ID, 0, CDateTimeDataObjModel(0), false, true),
        ConfigurationRecord(Block(13), QUEUE_OBJ_TYPE_ID, 0, CQueueDataObjModel(), false, true),
        ConfigurationRecord(Block(14), FIRMWARE_UPGRADE_OBJ_TYPE_ID, 0, false, true, NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(108), MCU_UID_OBJ_TYPE_ID, 0, CMCUIdDataObjModel("AB12"), true, false),
        ConfigurationRecord(Block(15), LOGIC_ID_OBJ_TYPE_ID, 0, CLogicIdDataObjModel(0, 0, 65535), true, true),
        ConfigurationRecord(Block(16), SYSTEM_LOCK_OBJ_TYPE_ID, 0, CSystemLockDataObjModel(0, 0, ""), true, true),
        ConfigurationRecord(Block(17), AMPLIFIER_CHANNEL_OBJ_TYPE_ID, 0,
                            ChannelModel(CChannelDataObjModel::CHANNEL_AMPLIFIER, power), true, true),
        ConfigurationRecord(Block(18), CHANNEL_OBJ_TYPE_ID, 0,
                            ChannelModel(CChannelDataObjModel::CHANNEL_ANALOG_INPUT, AnalogInputTable()), true, true),
        ConfigurationRecord(Block(19), PROCESSOR_CHANNEL_OBJ_TYPE_ID, 0,
                            CProcessorChannelDataObjModel(CProcessorChannelDataObjModel::OUTPUT_CHANNEL,
                                                          output.constData(), output.size()),
                            true, true),
    };
}

std::unique_ptr<CGeneralDataObjectListController> Build(const QVector<ConfigurationRecord>& table)
{
    auto list = std::make_unique<CGeneralDataObjectListController>();
    list->SetDataBaseTable(table.constData(), static_cast<unsigned long>(table.size()));
    return list;
}
}

TEST(ConfigurationRecordTest, DefaultsAndSharedPrototypes)
{
    const ConfigurationRecord empty;
    EXPECT_EQ(empty._Obj_Block_Type_Id, ObjectBlockType::MAX_BLOCK_TYPE_ID);
    EXPECT_EQ(empty._Obj_Type_Id, MAX_OBJ_TYPE_ID);
    EXPECT_EQ(empty._Block_Id, -1);
    EXPECT_FALSE(empty._Data_Store_Status || empty._Data_Cmd_Status);
    EXPECT_TRUE(empty._Real_Obj.isNull() && empty._Data_Obj.isNull() && empty._String_Obj.isNull());

    QSharedPointer<const CRealDataObjModel> prototype;
    {
        const ConfigurationRecord real(Block(4), GAIN_OBJ_TYPE_ID, 1, GainModel(), true, false, LOCK_CONTEXT_1);
        EXPECT_FALSE(real._Real_Obj.isNull());
        EXPECT_TRUE(real._Status_Obj.isNull() && real._String_Obj.isNull() && real._Equalizer_Obj.isNull());
        const ConfigurationRecord copy = real;
        EXPECT_EQ(copy._Real_Obj.data(), real._Real_Obj.data());
        prototype = copy._Real_Obj;
    }
    EXPECT_EQ(prototype->GetValue(), 1.0); // the prototype outlives the records that shared it

    const ConfigurationRecord eq(Block(100), EQUALIZER_OBJ_TYPE_ID, 0, CEqDataObjModel(), true, true);
    EXPECT_EQ(eq._Lock_Context, NO_LOCK_CONTEXT);
}

TEST(DataObjectListTest, EveryTypeGetsItsKind)
{
    auto list = Build(DeviceTable());
    const struct
    {
        OBJECT_TYPE_ID type;
        OBJECT_DATA_TYPE kind;
    } kinds[] = {
        {FIRMWARE_DETAILS_OBJ_TYPE_ID, FIRMWARE_DETAIL_DATA_TYPE},
        {NAME_OBJ_TYPE_ID, STRING_DATA_TYPE},
        {MUTE_OBJ_TYPE_ID, STATUS_DATA_TYPE},
        {GAIN_OBJ_TYPE_ID, REAL_DATA_TYPE},
        {STORAGE_MEMORY_BAY_OBJ_TYPE_ID, STORAGE_MEMORY_BAY_DATA_TYPE},
        {DATE_TIME_OBJ_TYPE_ID, DATE_TIME_DATA_TYPE},
        {QUEUE_OBJ_TYPE_ID, QUEUE_DATA_TYPE},
        {FIRMWARE_UPGRADE_OBJ_TYPE_ID, PLAIN_DATA_TYPE},
        {MCU_UID_OBJ_TYPE_ID, MCU_ID_DATA_TYPE},
        {LOGIC_ID_OBJ_TYPE_ID, LOGIC_ID_DATA_TYPE},
        {SYSTEM_LOCK_OBJ_TYPE_ID, SYSTEM_LOCK_DATA_TYPE},
        {AMPLIFIER_CHANNEL_OBJ_TYPE_ID, CHANNEL_DATA_TYPE},
        {CHANNEL_OBJ_TYPE_ID, CHANNEL_DATA_TYPE},
        {PROCESSOR_CHANNEL_OBJ_TYPE_ID, PROCESSOR_CHANNEL_DATA_TYPE},
    };
    for (const auto& k : kinds)
    {
        const auto object = list->GetDataObject<CDataObjectController>(k.type, 0);
        ASSERT_FALSE(object.isNull()) << k.type;
        EXPECT_EQ(object->GetObjectDataType(), k.kind) << k.type;
        EXPECT_EQ(object->GetObjectTypeID(), k.type);
    }
    // A container is reached as its own class through a checked cast, the multiple bases included.
    const auto amp = list->GetDataObject<CAmplifierChannelDataObjectController>(AMPLIFIER_CHANNEL_OBJ_TYPE_ID, 0);
    ASSERT_FALSE(amp.isNull());
    EXPECT_EQ(amp->GetObjectBlockID(), 0);
    EXPECT_TRUE(list->GetDataObject<CAmplifierChannelDataObjectController>(CHANNEL_OBJ_TYPE_ID, 0).isNull());
    EXPECT_TRUE(list->GetDataObject<CRealDataObjectController>(NAME_OBJ_TYPE_ID, 0).isNull());
    EXPECT_EQ(list->GetString(MCU_UID_OBJ_TYPE_ID, 0), QStringLiteral("AB12"));
}

TEST(DataObjectListTest, PlacementAndBlockTypes)
{
    const QVector<ConfigurationRecord> table = {
        ConfigurationRecord(Block(20), GAIN_OBJ_TYPE_ID, 0, GainModel(), true, false, NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(21), GAIN_OBJ_TYPE_ID, 3, GainModel(), true, true, NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(21), MUTE_OBJ_TYPE_ID, 1, OnOffModel(), true, true, NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(22), MUTE_OBJ_TYPE_ID, 1, CStatusDataObjModel(1, 0, 2), true, true, NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(20), DELAY_OBJ_TYPE_ID, 2, GainModel(), true, true, NO_LOCK_CONTEXT),
    };
    auto list = Build(table);
    EXPECT_EQ(list->GetDataObjectSize(GAIN_OBJ_TYPE_ID), 4);
    EXPECT_FALSE(list->HasDataObject(GAIN_OBJ_TYPE_ID, 1));
    EXPECT_FALSE(list->HasDataObject(GAIN_OBJ_TYPE_ID, 2));
    EXPECT_FALSE(list->HasDataObject(GAIN_OBJ_TYPE_ID, 9)); // beyond the list: no report
    EXPECT_TRUE(list->GetDataObject<CDataObjectController>(GAIN_OBJ_TYPE_ID, 2).isNull());
    EXPECT_EQ(list->GetObjectListByObjectId(GAIN_OBJ_TYPE_ID).size(), 4);

    // The second record at (mute, 1) replaces the first; both block-type entries remain.
    EXPECT_EQ(list->GetStatus(MUTE_OBJ_TYPE_ID, 1), 1);
    EXPECT_EQ(list->GetBlockIDs(Block(21)), (QVector<int>{3, 1}));

    EXPECT_EQ(list->GetBlockID(Block(20)), 0);
    const auto delay = list->GetTypeAndBlockID(Block(20), DELAY_OBJ_TYPE_ID);
    EXPECT_EQ(delay.obj_type_id, DELAY_OBJ_TYPE_ID);
    EXPECT_EQ(delay.block_id, 2);
    const auto none = list->GetTypeAndBlockID(Block(20), MUTE_OBJ_TYPE_ID);
    EXPECT_EQ(none.obj_type_id, MAX_OBJ_TYPE_ID);
    EXPECT_EQ(none.block_id, -1);
    EXPECT_EQ(list->GetBlockID(Block(99)), -1);
    // Only the first record of a block type says whether a command exists.
    EXPECT_EQ(list->GetBlockIDCommandSupport(Block(20)), -1);
    EXPECT_EQ(list->GetBlockIDCommandSupport(Block(21)), 3);

    {
        CExpectAssert expect("type_id != MAX_OBJ_TYPE_ID");
        EXPECT_TRUE(list->GetDataObject<CDataObjectController>(MAX_OBJ_TYPE_ID, 0).isNull());
    }
    {
        CExpectAssert expect("block_id < _Object_List[type_id].count()");
        EXPECT_TRUE(list->GetDataObject<CDataObjectController>(GAIN_OBJ_TYPE_ID, 4).isNull());
    }
    {
        CExpectAssert expect("block_type < ObjectBlockType::MAX_BLOCK_TYPE_ID");
        EXPECT_EQ(list->GetBlockID(ObjectBlockType::MAX_BLOCK_TYPE_ID), -1);
    }
}

TEST(DataObjectListTest, BadTableRowsAreReportedAndSkipped)
{
    {
        CExpectAssert expect("false");
        const QVector<ConfigurationRecord> table = {
            ConfigurationRecord(Block(30), USER_RESET_OBJ_TYPE_ID, 2, false, true, NO_LOCK_CONTEXT)};
        auto list = Build(table);
        EXPECT_EQ(list->GetDataObjectSize(USER_RESET_OBJ_TYPE_ID), 0);
        const auto record = list->GetTypeAndBlockID(Block(30), MAX_OBJ_TYPE_ID);
        EXPECT_EQ(record.obj_type_id, USER_RESET_OBJ_TYPE_ID);
        EXPECT_EQ(record.block_id, 2);
    }
    {
        CExpectAssert expect("model != NULL");
        const QVector<ConfigurationRecord> table = {
            ConfigurationRecord(Block(30), GAIN_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT)};
        EXPECT_EQ(Build(table)->GetDataObjectSize(GAIN_OBJ_TYPE_ID), 0);
    }
    {
        CExpectAssert expect("table[idx]._Obj_Block_Type_Id < ObjectBlockType::MAX_BLOCK_TYPE_ID");
        const QVector<ConfigurationRecord> table = {ConfigurationRecord(
            ObjectBlockType::MAX_BLOCK_TYPE_ID, GAIN_OBJ_TYPE_ID, 0, GainModel(), true, true, NO_LOCK_CONTEXT)};
        EXPECT_TRUE(Build(table)->HasDataObject(GAIN_OBJ_TYPE_ID, 0));
    }
    {
        CExpectAssert expect("array_size > 0");
        CGeneralDataObjectListController list;
        const ConfigurationRecord one;
        list.SetDataBaseTable(&one, 0);
    }
}

TEST(DataObjectListTest, AccessorRules)
{
    auto list = Build(DeviceTable());
    // The range is set first, then the status is refused by the object; the aliases still change.
    int status = 5, min = 0, max = 2;
    list->SetStatusDataObjectConfiguration(MUTE_OBJ_TYPE_ID, 0, status, min, max, {"a", "b", "c"});
    QStringList aliases;
    int current = -1;
    EXPECT_EQ(list->GetAliasConfiguration(MUTE_OBJ_TYPE_ID, 0, aliases, current), 0);
    EXPECT_EQ(aliases, (QStringList{"a", "b", "c"}));
    int lo = 0, hi = 0;
    list->GetStatusDataObjectConfiguration(MUTE_OBJ_TYPE_ID, 0, false, current, lo, hi, nullptr);
    EXPECT_EQ(hi, 2);

    // The name is set even when the flag is refused.
    EXPECT_FALSE(list->SetStorageMemBay(STORAGE_MEMORY_BAY_OBJ_TYPE_ID, 0, 9, QStringLiteral("Show")));
    EXPECT_EQ(list->GetDataObject<CStorageMemoryBayObjController>(STORAGE_MEMORY_BAY_OBJ_TYPE_ID, 0)
                  ->GetStorageMemoryBayName(),
              QStringLiteral("Show"));

    EXPECT_EQ(list->GetMaxTh(TEMPERATURE_OBJ_TYPE_ID, 0), 150);
    CExpectAssert expect("base_object != NULL");
    EXPECT_FALSE(list->SetStorageMemBay(NAME_OBJ_TYPE_ID, 0, 1, QString()));
}

TEST(DataObjectListTest, ResetReturnsOnlyLiveValues)
{
    auto list = Build(DeviceTable());
    ASSERT_TRUE(list->SetValue(GAIN_OBJ_TYPE_ID, 0, 0.5));
    ASSERT_TRUE(list->SetValue(TEMPERATURE_OBJ_TYPE_ID, 0, 60));
    auto amp = list->GetDataObject<CAmplifierChannelDataObjectController>(AMPLIFIER_CHANNEL_OBJ_TYPE_ID, 0);
    auto amp_list_meter = amp->GetDataObject(METER_SIGNAL_OBJ_TYPE_ID, 0);
    ASSERT_TRUE(amp_list_meter->SetObjectValue(-3));
    ASSERT_TRUE(amp->GetDataObject(GAIN_OBJ_TYPE_ID, 0)->SetObjectValue(0.25));
    list->ResetObjectToDefault();
    EXPECT_EQ(list->GetValue(GAIN_OBJ_TYPE_ID, 0), 0.5);
    EXPECT_EQ(list->GetValue(TEMPERATURE_OBJ_TYPE_ID, 0), 25);
    EXPECT_EQ(amp_list_meter->GetObjectValue(), -100);
    EXPECT_EQ(amp->GetDataObject(GAIN_OBJ_TYPE_ID, 0)->GetObjectValue(), 0.25);
}

TEST(DataObjectListTest, ProjectRoundTripOfEveryKind)
{
    auto list = Build(DeviceTable());
    list->SetString(NAME_OBJ_TYPE_ID, 0, QStringLiteral("Stage left"));
    list->SetStatus(MUTE_OBJ_TYPE_ID, 0, 1);
    list->SetValue(GAIN_OBJ_TYPE_ID, 0, 0.5);
    list->SetStatus(LOGIC_ID_OBJ_TYPE_ID, 0, 4321);
    auto lock = list->GetDataObject<CSystemLockDataObjController>(SYSTEM_LOCK_OBJ_TYPE_ID, 0);
    lock->SetLockStatus(1);
    lock->SetConfigurationVersion(1);
    lock->SetLockConfiguration(5);
    lock->SetLockPassword(QStringLiteral("1234"));

    auto amp = list->GetDataObject<CAmplifierChannelDataObjectController>(AMPLIFIER_CHANNEL_OBJ_TYPE_ID, 0);
    amp->GetDataObject(GAIN_OBJ_TYPE_ID, 0)->SetObjectValue(1.5);
    auto amp_eq = amp->GetDataObject(EQUALIZER_OBJ_TYPE_ID, 0).dynamicCast<CEqDataObjController>();
    CFilter bell;
    bell.SetFilterType(1);
    bell.SetFilterFrequency(1000);
    bell.SetFilterGain(-6);
    amp_eq->SetFilters({bell, bell}, false);
    auto amp_compressor = amp->GetDataObject(COMPRESSOR_OBJ_TYPE_ID, 0).dynamicCast<CCompressorDataObjController>();
    amp_compressor->SetThreashold(-30);
    amp->GetDataObject(MIXER_OBJ_TYPE_ID, 0).dynamicCast<CMixerDataObjController>()->SetMixerValues({0.5, 0.5});
    amp->GetDataObject(FIR_OBJ_TYPE_ID, 0)
        .dynamicCast<CFirDataObjectController>()
        ->SetFirValues(QVector<double>{1, 2, 3, 4, 5, 6, 7, 8});
    auto input = list->GetDataObject<CChannelDataObjectController>(CHANNEL_OBJ_TYPE_ID, 0);
    input->GetDataObject(BACKUP_MODE_OBJ_TYPE_ID, 0).dynamicCast<CBackupModeDataObjController>()->SetFrequencyValue(80);
    auto processor = list->GetDataObject<CProcessorChannelDataObjectController>(PROCESSOR_CHANNEL_OBJ_TYPE_ID, 0);
    processor->GetEqualizer()->AppendFilter(QList<CFilter>{bell});
    processor->GetXOverEqualizer()->AppendFilter(QList<CFilter>{bell, bell, bell});
    processor->GetCompressorDataObject()->SetRatio(8);

    QJsonObject item;
    list->SaveDataObject(item);
    const QJsonObject stored = item.value("data_base_array").toObject();
    EXPECT_EQ(stored.value("1_0").toString(), QStringLiteral("Stage left"));
    EXPECT_EQ(stored.value("6_0").toInt(), 1);
    EXPECT_EQ(stored.value("36_0").toString(), QStringLiteral("AB12"));
    EXPECT_FALSE(stored.contains("11_0")); // a live value has no store flag
    EXPECT_FALSE(stored.contains("0_0"));
    EXPECT_EQ(stored.value("46_0").toObject().value("system_lock_main").toObject().value("system_lock_conf").toInt(),
              16777221);
    const QJsonObject amp_json = stored.value("43_0").toObject().value("data_base_array").toObject();
    EXPECT_EQ(amp_json.value("29_0").toObject().value("compressor").toObject().value("threashold").toDouble(), -30);
    EXPECT_EQ(amp_json.value("10_0").toObject().value("eq").toObject().value("filters").toArray().size(), 2);
    EXPECT_FALSE(amp_json.contains("8_0"));
    const QJsonObject processor_json = stored.value("28_0").toObject();
    EXPECT_TRUE(processor_json.contains("eq"));
    EXPECT_TRUE(processor_json.contains("xover_eq"));
    EXPECT_TRUE(processor_json.contains("compressor"));
    EXPECT_FALSE(processor_json.value("compressor").toObject().contains("tag"));

    // Through the project file's own text form, into a fresh device of the same model.
    const QJsonObject reread = QJsonDocument::fromJson(QJsonDocument(item).toJson()).object();
    auto back = Build(DeviceTable());
    back->ReadDataObject(reread, QStringLiteral("Amp 1"));
    EXPECT_EQ(back->GetString(NAME_OBJ_TYPE_ID, 0), QStringLiteral("Stage left"));
    EXPECT_EQ(back->GetStatus(MUTE_OBJ_TYPE_ID, 0), 1);
    EXPECT_EQ(back->GetValue(GAIN_OBJ_TYPE_ID, 0), 0.5);
    EXPECT_EQ(back->GetStatus(LOGIC_ID_OBJ_TYPE_ID, 0), 4321);
    auto back_lock = back->GetDataObject<CSystemLockDataObjController>(SYSTEM_LOCK_OBJ_TYPE_ID, 0);
    EXPECT_EQ(back_lock->GetLockConfiguration(), 5);
    EXPECT_EQ(back_lock->GetConfigurationVersion(), 1);
    EXPECT_TRUE(back_lock->GetLockPassword().isEmpty());
    auto back_amp = back->GetDataObject<CAmplifierChannelDataObjectController>(AMPLIFIER_CHANNEL_OBJ_TYPE_ID, 0);
    EXPECT_EQ(back_amp->GetDataObject(GAIN_OBJ_TYPE_ID, 0)->GetObjectValue(), 1.5);
    const auto back_filters = back_amp->GetDataObject(EQUALIZER_OBJ_TYPE_ID, 0)
                                  .dynamicCast<CEqDataObjController>()
                                  ->GetEqualizer()
                                  .GetFilters();
    ASSERT_EQ(back_filters.size(), 2);
    EXPECT_EQ(back_filters.at(1).GetFilterGain(), -6);
    EXPECT_EQ(
        back_amp->GetDataObject(COMPRESSOR_OBJ_TYPE_ID, 0).dynamicCast<CCompressorDataObjController>()->GetThreashold(),
        -30);
    EXPECT_EQ(back_amp->GetDataObject(MIXER_OBJ_TYPE_ID, 0).dynamicCast<CMixerDataObjController>()->GetMixerValues(),
              (QList<double>{0.5, 0.5}));
    EXPECT_EQ(
        back_amp->GetDataObject(FIR_OBJ_TYPE_ID, 0).dynamicCast<CFirDataObjectController>()->GetFirValues().last(), 8);
    auto back_input = back->GetDataObject<CChannelDataObjectController>(CHANNEL_OBJ_TYPE_ID, 0);
    EXPECT_EQ(back_input->GetDataObject(BACKUP_MODE_OBJ_TYPE_ID, 0)
                  .dynamicCast<CBackupModeDataObjController>()
                  ->GetFrequencyValue(),
              80);
    auto back_processor = back->GetDataObject<CProcessorChannelDataObjectController>(PROCESSOR_CHANNEL_OBJ_TYPE_ID, 0);
    EXPECT_EQ(back_processor->GetEqualizer()->NumFilters(), 1);
    EXPECT_EQ(back_processor->GetXOverEqualizer()->NumFilters(), 3);
    EXPECT_EQ(back_processor->GetCompressorDataObject()->GetRatio(), 8);
}

TEST(DataObjectListTest, ReadingBadMembersChangesNothingAndNeverFailsAPrecondition)
{
    auto list = Build(DeviceTable());
    QJsonObject members{
        {"99_0", 1},            // no such type
        {"3_7", 0.1},           // beyond the type's list
        {"3", 0.1},             // no separator
        {"3_x", 0.1},           // not a number
        {"3_-1", 0.1},          // a negative block
        {"1_0_0", "x"},         // three parts
        {"0_0", QJsonObject{}}, // a kind without stored form
        {"6_0", 7},             // out of the status range: refused by the object
        {"3_0", "text"},        // a wrong JSON type reads as 0, which the gain range takes
    };
    list->ReadDataObject(QJsonObject{{"data_base_array", members}}, QStringLiteral("Bad\x01name"));
    EXPECT_EQ(list->GetValue(GAIN_OBJ_TYPE_ID, 0), 0.0);
    EXPECT_EQ(list->GetStatus(MUTE_OBJ_TYPE_ID, 0), 0);

    auto empty = Build(
        {ConfigurationRecord(Block(10), TEMPERATURE_OBJ_TYPE_ID, 0, MeterModel(), false, false, NO_LOCK_CONTEXT)});
    QJsonObject item;
    empty->SaveDataObject(item);
    EXPECT_FALSE(item.contains("data_base_array"));

    EXPECT_EQ(list->GetStatusDataObject(QJsonObject{}, MUTE_OBJ_TYPE_ID, 0), -1);
    EXPECT_EQ(list->GetStatusDataObject(QJsonObject{{"data_base_array", QJsonObject{{"x", 1}, {"6_2", 1}}}},
                                        MUTE_OBJ_TYPE_ID, 2),
              1);
}
