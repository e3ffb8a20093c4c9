// The loudspeaker controllers without a device: local values and texts, names, the retrofit
// firmware matcher, the older generation's mute word and status decoders, and the model tables.
#include "tests/synoptic_items/SpeakerTestModel.h"

#include "synoptic_items/controller/GUXS2739NSynopticItemController.h"
#include "synoptic_items/controller/GUXS2746NSynopticItemController.h"
#include "synoptic_items/controller/GUXS4163NSynopticItemController.h"
#include "synoptic_items/controller/GUXS67SynopticItemController.h"
#include "synoptic_items/controller/RetrofitLayerBaseSynopticItemController.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include "tests/support/AssertExpectation.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using vktest::CTestSpeaker;

namespace
{
using BT = ObjectBlockType::OBJ_BLOCK_TYPE_ID;
constexpr BT B(int value)
{
    return static_cast<BT>(value);
}
}

// ---- current generation, no device: setters store locally

TEST(SpeakerController, DelayIsRoundedToTheNearestMicrosecondAndAnUnchangedValueSendsNothing)
{
    CTestSpeaker speaker(1);
    const int block = speaker.GetBlockID(B(5));
    struct CASE
    {
        double ms;
        double us;
    };
    const CASE cases[] = {{2.01, 2010.0}, {1.5, 1500.0}, {0.0004, 0.0}, {0.0005, 1.0}, {999.9996, 1000000.0}};
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.ms);
        speaker.ManageSetDelay(block, c.ms, INTERACTION_TYPE::USER, false);
        EXPECT_EQ(speaker.GetUsDelayValue(block), c.us);
    }
    speaker.ManageSetDelay(block, 2.01, INTERACTION_TYPE::USER, false);
    QSignalSpy updates(&speaker, &CCommDeviceSynopticItemController::UpdateData);
    speaker.ManageSetDelay(block, 2.01, INTERACTION_TYPE::USER, false);
    EXPECT_EQ(updates.count(), 0) << "2.01 ms is recognised as unchanged";
    EXPECT_EQ(speaker.GetFormattedMsDelayValue(block), "2.01");
}

TEST(SpeakerController, GainTextShowsMinusInfinityAtTheMinimumLocalGain)
{
    CTestSpeaker speaker(1);
    const double at_minimum = std::pow(10.0, CTestSpeaker::MIN_LOCAL_GAIN_DB / 20.0);
    EXPECT_EQ(speaker.GetFormattedGainValueDb(at_minimum), QStringLiteral("-") + QChar(0x221E));
    EXPECT_EQ(speaker.GetFormattedGainValueDb(at_minimum * 1.02), "-59.8");
    EXPECT_EQ(speaker.GetFormattedGainValueDb(1.0), "0.0");
}

TEST(SpeakerController, NamesOfParametersFollowTheirBlocks)
{
    CTestSpeaker speaker(1);
    struct CASE
    {
        OBJECT_TYPE_ID type;
        int block_type;
        const char* name;
    };
    const CASE cases[] = {
        {MUTE_OBJ_TYPE_ID, 2, "main mute"},
        {MUTE_OBJ_TYPE_ID, 16, "amp 2 mute"},
        {SWITCH_OBJ_TYPE_ID, 67, "xover hpf"},
        {SWITCH_OBJ_TYPE_ID, 63, "coverage"},
        {GAIN_OBJ_TYPE_ID, 4, "input attenuation"},
        {SPEAKER_TEST_OBJ_TYPE_ID, 85, "speaker test"},
        {FIRMWARE_DETAILS_OBJ_TYPE_ID, 1, "fw details"},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(speaker.GetObjectHumanName(c.type, speaker.GetBlockID(B(c.block_type)), 0), c.name);
    // A switch block the table does not name: empty, and no failed precondition.
    EXPECT_EQ(speaker.GetObjectHumanName(SWITCH_OBJ_TYPE_ID, 7, 0), "");
}

TEST(SpeakerController, OutputWayGroupsAndTheMuteSummary)
{
    CTestSpeaker speaker(1);
    QList<int> ways;
    ASSERT_TRUE(speaker.GetBlockIDGroup(OUT_MUTE_BLOCK_ID_GROUP, ways));
    EXPECT_EQ(ways, (QList<int>{1, 2, 3}));
    QHash<int, int> comps;
    ASSERT_TRUE(speaker.GetBlockIDHashGroup(OUT_COMP_BLOCK_ID_GROUP, comps));
    EXPECT_EQ(comps.size(), 3);
    EXPECT_EQ(speaker.EvaluateMainMuteStatus(), 0);
    speaker.ManageSetMute(speaker.Way(1), true, INTERACTION_TYPE::USER, false);
    EXPECT_EQ(speaker.EvaluateMainMuteStatus(), 3) << "partially muted";
    speaker.ManageSetMute(CTestSpeaker::MAIN, true, INTERACTION_TYPE::USER, false);
    EXPECT_EQ(speaker.EvaluateMainMuteStatus(), 1);
    // Gain reduction of the unmuted ways only; all muted gives the default.
    speaker.SetMeterCompressor(-6.0, 1);
    speaker.SetMeterCompressor(-12.0, 2);
    speaker.SetMeterCompressor(-3.0, 3);
    EXPECT_EQ(speaker.GetOutCompValue(), -6.0) << "way 2 is muted";
    speaker.ManageSetMute(speaker.Way(0), true, INTERACTION_TYPE::USER, false);
    speaker.ManageSetMute(speaker.Way(2), true, INTERACTION_TYPE::USER, false);
    EXPECT_EQ(speaker.GetOutCompValue(), 0.0);
}

TEST(SpeakerController, LogEventsBecomeDiagnosticsWithTheirTableText)
{
    CTestSpeaker speaker(1);
    const QMap<unsigned long, CWarningErrorLogConfigurationRecord> warnings{
        {3, CWarningErrorLogConfigurationRecord("Warning Temperature")}};
    speaker.SetWarningErrorTable(&warnings, nullptr);
    KIVON_LOG_EVENT_RECORD record{1, 3, 0, 500};
    EXPECT_EQ(CTestSpeaker::CreatTimeToLogEventTime(record),
              QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0, 500), Qt::UTC));
    speaker.ManageQueueLogEventType(QUEUE_OBJ_TYPE_ID, 0, record);
    record.event_bit = 9;
    speaker.ManageQueueLogEventType(QUEUE_OBJ_TYPE_ID, 0, record);
    QList<CDiagRecordModel> list;
    speaker.GetDiagnosticsController().GetDiagnosticsList(list, CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_HARDWARE);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.at(0).GetDiagSubject(), "Warning Temperature");
    EXPECT_EQ(list.at(1).GetDiagSubject(), "unrecognized data (check firmware version)");
    EXPECT_EQ(list.at(1).GetType(), CDiagRecordModel::DIAG_TYPE_WARNING);
}

// ---- retrofit firmware matcher

TEST(RetrofitFirmwareMatcher, SelectsTheFirstRangeEveryNumberFallsIn)
{
    CRetrofitLayerBaseSynopticItemController matcher({{0, "00.00.00"}, {1, "01.00.06"}});
    EXPECT_EQ(matcher.GetRetrofitVersion(), CRetrofitLayerBaseSynopticItemController::NO_RETROFIT);
    struct CASE
    {
        const char* firmware;
        int expected;
    };
    const CASE cases[] = {{"01.00.05", 1}, {"01.00.07", -1}, {"00.09.00", -1},
                          {"01.00", -1},   {"V01.00.03", 1}, {"01.00.06b", 1}};
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.firmware);
        EXPECT_EQ(matcher.SetFirmwarVersion(c.firmware), c.expected);
        EXPECT_EQ(matcher.GetRetrofitVersion(), c.expected);
    }
    CRetrofitLayerBaseSynopticItemController three({{0, "01.00.00"}, {1, "02.00.00"}, {2, "03.00.00"}});
    EXPECT_EQ(three.SetFirmwarVersion("02.00.00"), 1) << "the first matching range";
    vktest::CExpectAssert empty("!string.isEmpty()");
    EXPECT_EQ(three.SetFirmwarVersion("abc"), -1);
}

// ---- older generation

namespace
{
// A GUX S27 table under another product, so the rear-woofer rule can be seen.
class CS27AsProduct : public CGUXS27SynopticItemController
{
public:
    CS27AsProduct(SYNOPTIC_ITEM_PRODUCT product)
        : CGUXS27SynopticItemController(QSharedPointer<CAudioCommDeviceSynopticItemModel>::create(),
                                        CGUXS2739NSynopticItemController::Table())
    {
        Initialize(1, product, SYNOPTIC_ITEM_CATEGORY_DEVICE);
    }
};

KivonDeviceCommunication::MUTE_LEGACY Word(CLegacyAudioCommDeviceSynopticItemController& speaker, int block, bool value)
{
    KivonDeviceCommunication::MUTE_LEGACY word = 0xFFFF;
    speaker.FormatLegacyMuteValue(block, value, word);
    return word;
}
}

TEST(LegacySpeaker, MuteWordOfTheSubwooferKind)
{
    CGUXS2739NSynopticItemController speaker(QSharedPointer<CGUXS2739NSynopticItemModel>::create(), 1);
    CS27AsProduct rear_woofer(GUX_S4163N);
    const int main = speaker.GetBlockID(B(2));
    const int amp = speaker.GetBlockID(B(9));
    const int xover = speaker.GetBlockID(B(3));
    struct CASE
    {
        const char* name;
        bool xover_muted;
        int block;
        bool value;
        uint32_t word;
        uint32_t word_s4163n;
    };
    const CASE cases[] = {
        {"main on", false, main, true, 1, 1 | 2},
        {"main on, xover muted", true, main, true, 1 | 4, 1 | 2 | 4},
        {"main off, xover muted", true, main, false, 4, 4},
        {"main off", false, main, false, 0, 0},
        {"amp on", false, amp, true, 1, 1 | 2},
        {"amp off, xover muted", true, amp, false, 4, 4},
        {"xover on", false, xover, true, 4, 4},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (CLegacyAudioCommDeviceSynopticItemController* s :
             {static_cast<CLegacyAudioCommDeviceSynopticItemController*>(&speaker),
              static_cast<CLegacyAudioCommDeviceSynopticItemController*>(&rear_woofer)})
            s->SetGeneralMuteValue(c.xover_muted, xover, INTERACTION_TYPE::DEVICE);
        EXPECT_EQ(Word(speaker, c.block, c.value), c.word);
        EXPECT_EQ(Word(rear_woofer, c.block, c.value), c.word_s4163n);
    }
    EXPECT_EQ(CLegacyAudioCommDeviceSynopticItemController::GetLegacySwitchIndex(B(6)), 1);
    EXPECT_EQ(CLegacyAudioCommDeviceSynopticItemController::GetLegacySwitchIndex(B(67)), 0);
    EXPECT_EQ(CLegacyAudioCommDeviceSynopticItemController::GetLegacySwitchIndex(B(64)), 2);
}

TEST(LegacySpeaker, MuteCouplingBetweenTheMainMuteAndTheWays)
{
    CGUXS2739NSynopticItemController speaker(QSharedPointer<CGUXS2739NSynopticItemModel>::create(), 1);
    const int main = speaker.GetBlockID(B(2));
    const int amp = speaker.GetBlockID(B(9));
    speaker.SetOtherMuteValue(true, amp, INTERACTION_TYPE::DEVICE);
    EXPECT_TRUE(speaker.GetMuteValue(main)) << "the last unmuted way muted mutes the device";
    speaker.SetOtherMuteValue(false, amp, INTERACTION_TYPE::DEVICE);
    EXPECT_FALSE(speaker.GetMuteValue(main)) << "unmuting a way clears the main mute";
    speaker.SetMainMuteValue(true, main, INTERACTION_TYPE::USER, {});
    EXPECT_TRUE(speaker.GetMuteValue(amp)) << "the main mute mutes every way";
}

TEST(LegacySpeaker, StatusRecordDecoding)
{
    CGUXS2739NSynopticItemController speaker(QSharedPointer<CGUXS2739NSynopticItemModel>::create(), 1);
    const auto value = [&](OBJECT_TYPE_ID type, int block_type)
    { return speaker.GetGeneralDataObjectListController().GetValue(type, speaker.GetBlockID(B(block_type))); };
    unsigned char r[29] = {};
    // Level 1: meters, gain reduction, temperature, states.
    r[2] = 240;         // row 12: about 0 dB
    r[6] = 240;         // row 13: about -24 dB
    r[4] = 0x80 | 0x04; // gain reduction raw 1 (-0.2 dB), amplifier 1 state flag
    r[9] = 65;          // 25 degrees
    speaker.ApplyStatusRecord(r, 1);
    EXPECT_NEAR(value(METER_SIGNAL_OBJ_TYPE_ID, 7), 0.0, 1e-5);
    EXPECT_NEAR(value(METER_SIGNAL_OBJ_TYPE_ID, 10), -24.0, 1e-5);
    EXPECT_NEAR(value(METER_GAIN_REDUCTION_OBJ_TYPE_ID, 15), -0.2, 1e-5);
    EXPECT_EQ(value(TEMPERATURE_OBJ_TYPE_ID, 11), 25.0);
    EXPECT_EQ(speaker.GetState(speaker.GetBlockID(B(34))), 1);
    // Full-scale gain reduction (raw 511) is shown, not refused.
    r[4] = 0x84;
    r[5] = 0xFF;
    speaker.ApplyStatusRecord(r, 1);
    EXPECT_NEAR(value(METER_GAIN_REDUCTION_OBJ_TYPE_ID, 15), -102.2, 1e-4);
    // Level 0 touches only the system state and the input meter.
    r[4] = 0;
    r[2] = 0;
    speaker.ApplyStatusRecord(r, 0);
    EXPECT_EQ(speaker.GetState(speaker.GetBlockID(B(34))), 1) << "kept";
    EXPECT_NEAR(value(METER_SIGNAL_OBJ_TYPE_ID, 7), 24.0, 1e-5);
    EXPECT_EQ(speaker.GetVerboseValue(speaker.GetBlockID(B(93))), 0);
}

TEST(LegacySpeaker, QueuedReadsAreServedFromOneVerboseRecord)
{
    CGUXS2746NSynopticItemController speaker(QSharedPointer<CGUXS2746NSynopticItemModel>::create(), 1);
    for (int type : {2, 9, 67, 6, 3})
        speaker.SendDataToRequest(speaker.GetBlockID(B(type)),
                                  type == 67 || type == 6 ? SWITCH_OBJ_TYPE_ID : MUTE_OBJ_TYPE_ID, false);
    speaker.SendDataToRequest(speaker.GetBlockID(B(64)), POLARITY_OBJ_TYPE_ID, false);
    speaker.SendDataToRequest(speaker.GetBlockID(B(1)), FIRMWARE_DETAILS_OBJ_TYPE_ID, false);
    EXPECT_EQ(speaker.GetPendingRequestCount(), 7);
    unsigned char r[29] = {};
    r[0] = 0x08;  // main mute
    r[16] = 0x08; // crossover mute
    r[23] = 0x0A; // delay position 10: out of range, refused
    r[24] = 0x30; // crossover high-pass position 3
    r[25] = 0x12;
    r[26] = 0x34;
    r[28] = 0x08; // polarity
    speaker.ServeQueuedRequests(r);
    EXPECT_EQ(speaker.GetPendingRequestCount(), 0);
    EXPECT_TRUE(speaker.GetMuteValue(speaker.GetBlockID(B(2))));
    EXPECT_FALSE(speaker.GetMuteValue(speaker.GetBlockID(B(9))));
    EXPECT_TRUE(speaker.GetMuteValue(speaker.GetBlockID(B(3))));
    EXPECT_EQ(speaker.GetPresetDisplayValue(speaker.GetBlockID(B(67))), "75") << "GUX S2746N texts";
    EXPECT_EQ(speaker.GetPresetValue(speaker.GetBlockID(B(6))), 0) << "position 10 refused";
    EXPECT_TRUE(speaker.GetPolarityValue(speaker.GetBlockID(B(64))));
    EXPECT_EQ(speaker.GetFirmwareVersionValue(speaker.GetBlockID(B(1))), "2.3.4");
}

// ---- the model tables, row by row

namespace
{
struct TABLE_ROW
{
    int block_type;
    OBJECT_TYPE_ID type;
    int index;
    bool store;
};
const TABLE_ROW GUX_S27_ROWS[] = {
    {0, NAME_OBJ_TYPE_ID, 0, true},
    {93, VERBOSE_OBJ_TYPE_ID, 0, false},
    {2, MUTE_OBJ_TYPE_ID, 0, true},
    {9, MUTE_OBJ_TYPE_ID, 1, true},
    {64, POLARITY_OBJ_TYPE_ID, 0, true},
    {6, SWITCH_OBJ_TYPE_ID, 1, true},
    {67, SWITCH_OBJ_TYPE_ID, 0, true},
    {3, MUTE_OBJ_TYPE_ID, 3, true},
    {30, STATE_OBJ_TYPE_ID, 0, false},
    {34, STATE_OBJ_TYPE_ID, 1, false},
    {1, FIRMWARE_DETAILS_OBJ_TYPE_ID, 0, false},
    {7, METER_SIGNAL_OBJ_TYPE_ID, 0, false},
    {10, METER_SIGNAL_OBJ_TYPE_ID, 1, false},
    {15, METER_GAIN_REDUCTION_OBJ_TYPE_ID, 1, false},
    {11, TEMPERATURE_OBJ_TYPE_ID, 0, false},
    {100, EQUALIZER_OBJ_TYPE_ID, 0, false},
    {110, LOGIC_ID_OBJ_TYPE_ID, 0, true},
};

class GuxS27Table : public ::testing::TestWithParam<int>
{
};
}

TEST_P(GuxS27Table, RowReadsAsTheModelTable)
{
    const TABLE_ROW& expected = GUX_S27_ROWS[GetParam()];
    for (const QVector<ConfigurationRecord>* table :
         {&CGUXS2739NSynopticItemController::Table(), &CGUXS2746NSynopticItemController::Table()})
    {
        ASSERT_EQ(table->size(), 17);
        const ConfigurationRecord& row = table->at(GetParam());
        EXPECT_EQ(static_cast<int>(row._Obj_Block_Type_Id), expected.block_type);
        EXPECT_EQ(row._Obj_Type_Id, expected.type);
        EXPECT_EQ(row._Block_Id, expected.index);
        EXPECT_EQ(row._Data_Store_Status, expected.store);
        EXPECT_FALSE(row._Data_Cmd_Status);
    }
    CGUXS2739NSynopticItemController speaker(QSharedPointer<CGUXS2739NSynopticItemModel>::create(), 1);
    EXPECT_EQ(speaker.GetBlockID(B(expected.block_type)), expected.index);
}

INSTANTIATE_TEST_SUITE_P(EveryRow, GuxS27Table, ::testing::Range(0, 17));

// The GUX S4163N and S67 tables: the GUX S27 rows with their own rows in place.
namespace
{
const TABLE_ROW GUX_S4163N_ROWS[] = {
    {0, NAME_OBJ_TYPE_ID, 0, true},
    {93, VERBOSE_OBJ_TYPE_ID, 0, false},
    {2, MUTE_OBJ_TYPE_ID, 0, true},
    {9, MUTE_OBJ_TYPE_ID, 1, true},
    {64, POLARITY_OBJ_TYPE_ID, 0, true},
    {66, SWITCH_OBJ_TYPE_ID, 2, true},
    {6, SWITCH_OBJ_TYPE_ID, 1, true},
    {67, SWITCH_OBJ_TYPE_ID, 0, true},
    {3, MUTE_OBJ_TYPE_ID, 3, true},
    {30, STATE_OBJ_TYPE_ID, 0, false},
    {34, STATE_OBJ_TYPE_ID, 1, false},
    {35, STATE_OBJ_TYPE_ID, 2, false},
    {1, FIRMWARE_DETAILS_OBJ_TYPE_ID, 0, false},
    {7, METER_SIGNAL_OBJ_TYPE_ID, 0, false},
    {10, METER_SIGNAL_OBJ_TYPE_ID, 1, false},
    {15, METER_GAIN_REDUCTION_OBJ_TYPE_ID, 1, false},
    {11, TEMPERATURE_OBJ_TYPE_ID, 0, false},
    {100, EQUALIZER_OBJ_TYPE_ID, 0, false},
    {110, LOGIC_ID_OBJ_TYPE_ID, 0, true},
};
const TABLE_ROW GUX_S67_ROWS[] = {
    {0, NAME_OBJ_TYPE_ID, 0, true},
    {93, VERBOSE_OBJ_TYPE_ID, 0, false},
    {2, MUTE_OBJ_TYPE_ID, 0, true},
    {9, MUTE_OBJ_TYPE_ID, 1, true},
    {16, MUTE_OBJ_TYPE_ID, 2, true},
    {64, POLARITY_OBJ_TYPE_ID, 0, true},
    {6, SWITCH_OBJ_TYPE_ID, 1, true},
    {67, SWITCH_OBJ_TYPE_ID, 0, true},
    {3, MUTE_OBJ_TYPE_ID, 3, true},
    {30, STATE_OBJ_TYPE_ID, 0, false},
    {34, STATE_OBJ_TYPE_ID, 1, false},
    {35, STATE_OBJ_TYPE_ID, 2, false},
    {1, FIRMWARE_DETAILS_OBJ_TYPE_ID, 0, false},
    {7, METER_SIGNAL_OBJ_TYPE_ID, 0, false},
    {10, METER_SIGNAL_OBJ_TYPE_ID, 1, false},
    {17, METER_SIGNAL_OBJ_TYPE_ID, 2, false},
    {15, METER_GAIN_REDUCTION_OBJ_TYPE_ID, 1, false},
    {22, METER_GAIN_REDUCTION_OBJ_TYPE_ID, 2, false},
    {11, TEMPERATURE_OBJ_TYPE_ID, 0, false},
    {18, TEMPERATURE_OBJ_TYPE_ID, 1, false},
    {100, EQUALIZER_OBJ_TYPE_ID, 0, false},
    {110, LOGIC_ID_OBJ_TYPE_ID, 0, true},
};

struct MODEL_TABLE_ROW
{
    const char* model;
    const QVector<ConfigurationRecord>* (*table)();
    int size;
    int row;
    TABLE_ROW expected;
};

std::vector<MODEL_TABLE_ROW> LegacyModelRows()
{
    std::vector<MODEL_TABLE_ROW> rows;
    for (int i = 0; i < 19; ++i)
        rows.push_back(
            {"S4163N", [] { return &CGUXS4163NSynopticItemController::Table(); }, 19, i, GUX_S4163N_ROWS[i]});
    for (int i = 0; i < 22; ++i)
        rows.push_back({"S67", [] { return &CGUXS67SynopticItemController::Table(); }, 22, i, GUX_S67_ROWS[i]});
    return rows;
}

class GuxLegacyModelTable : public ::testing::TestWithParam<MODEL_TABLE_ROW>
{
};
}

TEST_P(GuxLegacyModelTable, RowReadsAsTheModelTable)
{
    const MODEL_TABLE_ROW& param = GetParam();
    const QVector<ConfigurationRecord>& table = *param.table();
    ASSERT_EQ(table.size(), param.size) << param.model;
    const ConfigurationRecord& row = table.at(param.row);
    EXPECT_EQ(static_cast<int>(row._Obj_Block_Type_Id), param.expected.block_type) << param.model;
    EXPECT_EQ(row._Obj_Type_Id, param.expected.type) << param.model;
    EXPECT_EQ(row._Block_Id, param.expected.index) << param.model;
    EXPECT_EQ(row._Data_Store_Status, param.expected.store) << param.model;
    EXPECT_FALSE(row._Data_Cmd_Status) << param.model;
}

INSTANTIATE_TEST_SUITE_P(EveryRow, GuxLegacyModelTable, ::testing::ValuesIn(LegacyModelRows()));

TEST(LegacySpeaker, SecondAmplifierAndPolarPatternOfTheS67AndS4163N)
{
    CGUXS67SynopticItemController s67(QSharedPointer<CGUXS67SynopticItemModel>::create(), 1);
    CGUXS4163NSynopticItemController s4163n(QSharedPointer<CGUXS4163NSynopticItemModel>::create(), 2);
    const auto value = [](CGUXS27SynopticItemController& speaker, OBJECT_TYPE_ID type, int block_type)
    { return speaker.GetGeneralDataObjectListController().GetValue(type, speaker.GetBlockID(B(block_type))); };
    unsigned char r[29] = {};
    r[10] = 0x80 | 0x08 | 0x04; // amplifier 2: gain reduction raw 1, mute, state flag
    r[12] = 240;                // amplifier 2 signal: about -24 dB
    r[15] = 65;                 // amplifier 2: 25 degrees
    r[28] = 0x04;               // polar pattern 2 ("HC")
    for (CGUXS27SynopticItemController* speaker :
         {static_cast<CGUXS27SynopticItemController*>(&s67), static_cast<CGUXS27SynopticItemController*>(&s4163n)})
    {
        speaker->ApplyStatusRecord(r, 1);
        EXPECT_EQ(speaker->GetState(speaker->GetBlockID(B(35))), 1);
    }
    EXPECT_NEAR(value(s67, METER_SIGNAL_OBJ_TYPE_ID, 17), -24.0, 1e-5);
    EXPECT_NEAR(value(s67, METER_GAIN_REDUCTION_OBJ_TYPE_ID, 22), -0.2, 1e-5);
    EXPECT_EQ(value(s67, TEMPERATURE_OBJ_TYPE_ID, 18), 25.0);
    EXPECT_EQ(s4163n.GetBlockID(B(17)), INVALID_BLOCK_ID) << "no second amplifier meter";

    s67.SendDataToRequest(s67.GetBlockID(B(16)), MUTE_OBJ_TYPE_ID, false);
    s67.ServeQueuedRequests(r);
    EXPECT_TRUE(s67.GetMuteValue(s67.GetBlockID(B(16))));
    s4163n.SendDataToRequest(s4163n.GetBlockID(B(66)), SWITCH_OBJ_TYPE_ID, false);
    s4163n.ServeQueuedRequests(r);
    EXPECT_EQ(s4163n.GetPendingRequestCount(), 0);
    EXPECT_EQ(s4163n.GetPresetDisplayValue(s4163n.GetBlockID(B(66))), "HC");
}
