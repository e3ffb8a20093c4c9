// What a communicating item offers, from its model's table and hardware kind: detail strips,
// temperatures, state, OSC messages.
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"

#include "device_data_object/model/RealDataObjModel.h"
#include "device_data_object/model/StatusDataObjModel.h"
#include "device_data_object/model/StringDataObjModel.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "tests/support/AssertExpectation.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
using BT = ObjectBlockType::OBJ_BLOCK_TYPE_ID;

BT B(int block_type)
{
    return static_cast<BT>(block_type);
}

ConfigurationRecord Name()
{
    return ConfigurationRecord(ObjectBlockType::NAME_BLOCK_TYPE_ID, NAME_OBJ_TYPE_ID, 0,
                               CStringDataObjModel("Item", 32), true, true, NO_LOCK_CONTEXT);
}

ConfigurationRecord Switch(int block_type, int block_id)
{
    return ConfigurationRecord(B(block_type), SWITCH_OBJ_TYPE_ID, block_id, CStatusDataObjModel(0, 0, 3), true, true,
                               NO_LOCK_CONTEXT);
}

ConfigurationRecord Temperature(int block_type, int block_id, double max_threshold)
{
    return ConfigurationRecord(B(block_type), TEMPERATURE_OBJ_TYPE_ID, block_id,
                               CRealDataObjModel(20.0, -40.0, max_threshold, 1.0, 0.0), false, false, NO_LOCK_CONTEXT);
}

// An item of any kind with the rows it is given.
class CTableItem : public CCommDeviceSynopticItemController
{
public:
    CTableItem(QVector<ConfigurationRecord> table, COMM_DEVICE_SYNOPTIC_ITEM_TYPE kind, SYNOPTIC_ITEM_TYPE type)
        : CCommDeviceSynopticItemController(QSharedPointer<CCommDeviceSynopticItemModel>::create()),
          _Table(std::move(table)), _Kind(kind), _Type(type)
    {
        _Table.prepend(Name());
        Initialize(1, ZYO_L3952, SYNOPTIC_ITEM_CATEGORY_DEVICE);
    }
    void InitializeObjectData() override
    {
        SetDataBaseTable(_Table.constData(), static_cast<unsigned long>(_Table.size()));
        SetHwAudioConfigurationTable(HW_CONFIGURATION{_Kind, 48000.0});
    }
    SYNOPTIC_ITEM_TYPE DefineSynopticItemType() override { return _Type; }

private:
    QVector<ConfigurationRecord> _Table;
    const COMM_DEVICE_SYNOPTIC_ITEM_TYPE _Kind;
    const SYNOPTIC_ITEM_TYPE _Type;
};

QStringList Methods(CTableItem& item)
{
    QStringList methods;
    for (const OSC_FEASIBLE_MESSAGES& message : item.GetOscPathList())
        methods << message.method;
    return methods;
}
}

TEST(CommDeviceCapabilitiesTest, DetailStripsByKindViewAndBlocks)
{
    struct CASE
    {
        const char* name;
        COMM_DEVICE_SYNOPTIC_ITEM_TYPE kind;
        QVector<ConfigurationRecord> table;
        ITEM_VISUALIZATION_STATUS view;
        QList<int> strips;
    };
    const CASE cases[] = {
        {"a loudspeaker without presets",
         SPEAKER_COMM_DEVICE,
         {},
         ITEM_VISUALIZATION_STATUS_COMPACT,
         {1, 2, 3, 5, 6, 7}},
        {"a loudspeaker with a preset switch",
         SPEAKER_COMM_DEVICE,
         {Switch(67, 0)},
         ITEM_VISUALIZATION_STATUS_COMPACT,
         {1, 2, 3, 5, 6, 7, 9}},
        {"an amplifier always offers presets and a group summary",
         AMPLIFIER_COMM_DEVICE,
         {},
         ITEM_VISUALIZATION_STATUS_INTERMEDIATE,
         {1, 2, 3, 5, 6, 7, 9, 10}},
        {"a processor never offers presets here",
         PROCESSOR_COMM_DEVICE,
         {Switch(67, 0)},
         ITEM_VISUALIZATION_STATUS_EXTENDED,
         {1, 2, 3, 5, 6}},
        {"a loudspeaker shows no buttons when intermediate",
         SPEAKER_COMM_DEVICE,
         {Temperature(14, 0, 90)},
         ITEM_VISUALIZATION_STATUS_INTERMEDIATE,
         {1, 2, 3, 4, 5, 6}},
        {"a network interface of the third kind meters its inputs only",
         Y4LOR_CONTROL,
         {},
         ITEM_VISUALIZATION_STATUS_COMPACT,
         {1, 2, 3, 5}},
        {"a control unit with identify: no checks when intermediate",
         KIVON_CONTROL,
         {Switch(91, 0)},
         ITEM_VISUALIZATION_STATUS_INTERMEDIATE,
         {1, 2, 3}},
        {"a control unit with identify, compact",
         KIVON_CONTROL,
         {Switch(91, 0)},
         ITEM_VISUALIZATION_STATUS_COMPACT,
         {1, 2, 3, 8}},
    };
    CGlobalSettingsController::GetInstance()->SetEnvironmentMode(CGlobalSettingsModel::ITEMS_ENVIRONMENT);
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTableItem item(c.table, c.kind, SYNOPTIC_ITEM_TYPE::COMM_DEVICE_ITEM);
        item.GetVisualizationController().SetVisualizationStatus(c.view);
        QList<SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS> strips;
        item.EvaluateManagedDetailVisualizationStatusList(strips);
        QList<int> numbers;
        for (SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS strip : strips)
            numbers << strip;
        EXPECT_EQ(numbers, c.strips);
    }
}

TEST(CommDeviceCapabilitiesTest, TemperaturesStateAndMeters)
{
    CTableItem item(
        {Temperature(11, 0, 90), Temperature(18, 1, 85),
         ConfigurationRecord(B(3), STATE_OBJ_TYPE_ID, 0, CStatusDataObjModel(0, 0, 2), false, false, NO_LOCK_CONTEXT)},
        AMPLIFIER_COMM_DEVICE, SYNOPTIC_ITEM_TYPE::AMPLIFIER_COMM_DEVICE_ITEM);
    CGeneralDataObjectListController& list = item.GetGeneralDataObjectListController();
    list.SetValue(TEMPERATURE_OBJ_TYPE_ID, 0, 40.0);
    list.SetValue(TEMPERATURE_OBJ_TYPE_ID, 1, 55.0);
    QList<int> blocks;
    ASSERT_TRUE(item.GetBlockIDGroup(AMP_TEMP_BLOCK_ID_GROUP, blocks));
    EXPECT_EQ(blocks, (QList<int>{0, 1}));
    EXPECT_EQ(item.GetAmpTempMaxValue(), 55.0);
    EXPECT_EQ(item.GetAmpTempMaxTh(), 90.0);
    EXPECT_EQ(item.GetAmpTempMinTh(), -40.0);
    EXPECT_NEAR(item.GetPercentAmpTempMaxValue(), 61.1, 0.05);
    EXPECT_EQ(item.GetDataObjectsMaxValueBlockId(TEMPERATURE_OBJ_TYPE_ID, blocks), 1);
    list.SetValue(TEMPERATURE_OBJ_TYPE_ID, 0, 55.0);
    EXPECT_EQ(item.GetDataObjectsMaxValueBlockId(TEMPERATURE_OBJ_TYPE_ID, blocks), 0) << "the first of equals";
    EXPECT_EQ(item.GetInputMeterValue(), -90.0) << "no input meter block";

    QSignalSpy diagnostic(&item, &CCommDeviceSynopticItemController::DiagnosticStatusChanged);
    EXPECT_FALSE(item.SetState(0, 0)) << "the current state";
    EXPECT_TRUE(item.SetState(1, 0));
    ASSERT_EQ(diagnostic.count(), 1);
    EXPECT_EQ(diagnostic.at(0).at(0).value<CDiagRecordModel::DIAG_TYPE>(), CDiagRecordModel::DIAG_TYPE_ERROR);

    // A model whose temperature thresholds are 0 gives no percentage rather than a division by 0.
    CTableItem unscaled({Temperature(11, 0, 0)}, AMPLIFIER_COMM_DEVICE, SYNOPTIC_ITEM_TYPE::AMPLIFIER_COMM_DEVICE_ITEM);
    unscaled.GetGeneralDataObjectListController().SetValue(TEMPERATURE_OBJ_TYPE_ID, 0, -10.0);
    EXPECT_EQ(unscaled.GetPercentAmpTempMaxValue(), 0.0);

    vktest::CExpectAssert other_group("false");
    EXPECT_FALSE(item.GetBlockIDGroup(OUT_METER_BLOCK_ID_GROUP, blocks));
    EXPECT_TRUE(blocks.isEmpty());
}

TEST(CommDeviceCapabilitiesTest, OscMessagesFollowTheBlocksAndTheName)
{
    const ConfigurationRecord mute(ObjectBlockType::MAIN_MUTE_BLOCK_TYPE_ID, MUTE_OBJ_TYPE_ID, 0,
                                   CStatusDataObjModel(0, 0, 1), true, true, NO_LOCK_CONTEXT);
    const ConfigurationRecord alternate_delay(ObjectBlockType::DELAY_ALTERNATE_BLOCK_TYPE_ID, DELAY_OBJ_TYPE_ID, 0,
                                              CRealDataObjModel(0, 0, 1000, 1, 0), true, true, NO_LOCK_CONTEXT);
    CTableItem speaker({mute, alternate_delay, Switch(91, 0), Switch(85, 1)}, SPEAKER_COMM_DEVICE,
                       SYNOPTIC_ITEM_TYPE::AUDIO_COMM_DEVICE_ITEM);
    EXPECT_EQ(Methods(speaker), (QStringList{"mute", "delayMs", "delayMeters", "delayFeet", "audioTest", "identify"}));
    CTableItem amplifier({Switch(91, 0)}, AMPLIFIER_COMM_DEVICE, SYNOPTIC_ITEM_TYPE::AMPLIFIER_COMM_DEVICE_ITEM);
    EXPECT_FALSE(Methods(amplifier).contains("identify"));

    speaker.SetCustomName("Item");
    EXPECT_EQ(speaker.GetOscPathList().first().full_path, "/varkelnet/item/Item/mute");
    speaker.SetCustomName("Stage Left");
    EXPECT_EQ(speaker.GetOscPathList().first().full_path, "/varkelnet/item/Stage_Left/mute")
        << "a rename empties the list; the next request builds it with the new path";

    QSignalSpy export_changed(&speaker, &CCommDeviceSynopticItemController::OscExportRealtimeValuesChanged);
    speaker.SetOscExportRealtimeValues(true);
    speaker.SetOscExportRealtimeValues(true);
    EXPECT_EQ(export_changed.count(), 1);
}
