// The older three-way loudspeakers GUX T47 and T5 without a device: their table row by row, the
// high-pass switch of each variant, their status record decoding and the queued reads.
#include "synoptic_items/controller/GUXT47SynopticItemController.h"
#include "synoptic_items/controller/GUXT5SynopticItemController.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"

#include "device_data_object/model/EqDataObjModel.h"
#include "device_data_object/model/RealDataObjModel.h"
#include "device_data_object/model/StatusDataObjModel.h"
#include "device_data_object/model/StringDataObjModel.h"

#include "tests/support/AssertExpectation.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using BT = ObjectBlockType::OBJ_BLOCK_TYPE_ID;
constexpr BT B(int value)
{
    return static_cast<BT>(value);
}
constexpr double F(float value)
{
    return static_cast<double>(value);
}

// One row as the model's table gives it. Status rows: max and alias texts (first, count); real
// rows: default, minimum, maximum, multiplier, offset and unit.
struct T_ROW
{
    int block_type;
    OBJECT_TYPE_ID type;
    int index;
    bool store;
    int status_max = -1;
    const char* first_alias = nullptr;
    int alias_count = 0;
    double real[5] = {0, 0, 0, 0, 0};
    const char* unit = nullptr;
};

const QString CELSIUS(QChar(0x2103));

std::vector<T_ROW> Rows()
{
    const auto status =
        [](int bt, OBJECT_TYPE_ID type, int index, bool store, int max, const char* first = nullptr, int count = 0)
    {
        T_ROW row{bt, type, index, store};
        row.status_max = max;
        row.first_alias = first;
        row.alias_count = count;
        return row;
    };
    const auto real = [](int bt, OBJECT_TYPE_ID type, int index, double d, double min, double max, double m, double o,
                         const char* unit)
    {
        T_ROW row{bt, type, index, false};
        row.real[0] = d;
        row.real[1] = min;
        row.real[2] = max;
        row.real[3] = m;
        row.real[4] = o;
        row.unit = unit;
        return row;
    };
    const double meter = F(-204.8f), step = F(-0.1f), reduction = F(-102.2f), half = F(-0.2f);
    return {
        {0, NAME_OBJ_TYPE_ID, 0, true},
        status(93, VERBOSE_OBJ_TYPE_ID, 0, false, 1),
        status(2, MUTE_OBJ_TYPE_ID, 0, true, 1),
        status(46, MUTE_OBJ_TYPE_ID, 1, true, 1),
        status(51, MUTE_OBJ_TYPE_ID, 2, true, 1),
        status(56, MUTE_OBJ_TYPE_ID, 3, true, 1),
        status(31, STATE_OBJ_TYPE_ID, 1, false, 3),
        status(32, STATE_OBJ_TYPE_ID, 2, false, 3),
        status(33, STATE_OBJ_TYPE_ID, 3, false, 3),
        status(62, SWITCH_OBJ_TYPE_ID, 0, true, 8, "0", 9),
        status(69, SWITCH_OBJ_TYPE_ID, 1, true, 15, "None", 16),
        status(30, STATE_OBJ_TYPE_ID, 0, false, 3),
        {1, FIRMWARE_DETAILS_OBJ_TYPE_ID, 0, false},
        real(7, METER_SIGNAL_OBJ_TYPE_ID, 0, F(-180.8f), 24.0, F(-180.8f), step, 24.0, "dB"),
        real(48, METER_SIGNAL_OBJ_TYPE_ID, 1, meter, 0.0, meter, step, 0.0, "dB"),
        real(53, METER_SIGNAL_OBJ_TYPE_ID, 2, meter, 0.0, meter, step, 0.0, "dB"),
        real(58, METER_SIGNAL_OBJ_TYPE_ID, 3, meter, 0.0, meter, step, 0.0, "dB"),
        real(50, METER_GAIN_REDUCTION_OBJ_TYPE_ID, 0, 0.0, 0.0, reduction, half, 0.0, "dB"),
        real(55, METER_GAIN_REDUCTION_OBJ_TYPE_ID, 1, 0.0, 0.0, reduction, half, 0.0, "dB"),
        real(60, METER_GAIN_REDUCTION_OBJ_TYPE_ID, 2, 0.0, 0.0, reduction, half, 0.0, "dB"),
        real(38, TEMPERATURE_OBJ_TYPE_ID, 0, 0.0, -40.0, 127.0, 1.0, -40.0, ""),
        real(49, TEMPERATURE_OBJ_TYPE_ID, 1, 0.0, -40.0, 127.0, 1.0, -40.0, ""),
        real(54, TEMPERATURE_OBJ_TYPE_ID, 2, 0.0, -40.0, 127.0, 1.0, -40.0, ""),
        real(59, TEMPERATURE_OBJ_TYPE_ID, 3, 0.0, -40.0, 127.0, 1.0, -40.0, ""),
        {100, EQUALIZER_OBJ_TYPE_ID, 0, false},
        {110, LOGIC_ID_OBJ_TYPE_ID, 0, true},
    };
}

class GuxThreeWayTable : public ::testing::TestWithParam<int>
{
};

// A loudspeaker of either class, by product.
std::unique_ptr<CGUXTSynopticItemController> Make(SYNOPTIC_ITEM_PRODUCT product, int uid = 1)
{
    if (product == GUX_T5 || product == GUX_T5_FIR)
        return std::make_unique<CGUXT5SynopticItemController>(QSharedPointer<CGUXT5SynopticItemModel>::create(), uid,
                                                              product);
    return std::make_unique<CGUXT47SynopticItemController>(QSharedPointer<CGUXT47SynopticItemModel>::create(), uid,
                                                           product);
}
}

TEST_P(GuxThreeWayTable, RowReadsAsTheModelTable)
{
    const std::vector<T_ROW> rows = Rows();
    ASSERT_EQ(CGUXTSynopticItemController::Table().size(), 26);
    ASSERT_EQ(rows.size(), 26u);
    const T_ROW& expected = rows[static_cast<size_t>(GetParam())];
    const ConfigurationRecord& row = CGUXTSynopticItemController::Table().at(GetParam());
    EXPECT_EQ(static_cast<int>(row._Obj_Block_Type_Id), expected.block_type);
    EXPECT_EQ(row._Obj_Type_Id, expected.type);
    EXPECT_EQ(row._Block_Id, expected.index);
    EXPECT_EQ(row._Data_Store_Status, expected.store);
    EXPECT_FALSE(row._Data_Cmd_Status);
    EXPECT_EQ(row._Lock_Context, NO_LOCK_CONTEXT);
    if (expected.status_max >= 0)
    {
        ASSERT_FALSE(row._Status_Obj.isNull());
        EXPECT_EQ(row._Status_Obj->GetStatus(), 0);
        EXPECT_EQ(row._Status_Obj->GetMin(), 0);
        EXPECT_EQ(row._Status_Obj->GetMax(), expected.status_max);
        const QStringList aliases = row._Status_Obj->GetAliasList();
        EXPECT_EQ(aliases.size(), expected.alias_count);
        if (expected.first_alias != nullptr && !aliases.isEmpty())
        {
            EXPECT_EQ(aliases.first(), expected.first_alias);
        }
    }
    if (expected.unit != nullptr)
    {
        ASSERT_FALSE(row._Real_Obj.isNull());
        EXPECT_EQ(row._Real_Obj->GetValue(), expected.real[0]);
        EXPECT_EQ(row._Real_Obj->GetMinTh(), expected.real[1]);
        EXPECT_EQ(row._Real_Obj->GetMaxTh(), expected.real[2]);
        EXPECT_EQ(row._Real_Obj->GetMultiplier(), expected.real[3]);
        EXPECT_EQ(row._Real_Obj->GetOffset(), expected.real[4]);
        EXPECT_EQ(row._Real_Obj->GetUnit(), *expected.unit != 0 ? QString(expected.unit) : CELSIUS);
    }
    if (expected.type == EQUALIZER_OBJ_TYPE_ID)
    {
        ASSERT_FALSE(row._Equalizer_Obj.isNull());
        EXPECT_EQ(row._Equalizer_Obj->GetMaxBQuadPerBank(), 8u);
        EXPECT_EQ(row._Equalizer_Obj->GetBankNumber(), 2u);
        EXPECT_EQ(row._Equalizer_Obj->GetMaxUserEqDelayMs(), 58.135);
        EXPECT_EQ(row._Equalizer_Obj->GetMinUserEqGainDb(), -90.0);
        EXPECT_EQ(row._Equalizer_Obj->GetMaxUserEqGainDb(), 10.0);
    }
    if (expected.type == NAME_OBJ_TYPE_ID)
    {
        ASSERT_FALSE(row._String_Obj.isNull());
        EXPECT_EQ(row._String_Obj->GetMaxChar(), 32u);
    }
    const auto speaker = Make(GUX_T5);
    EXPECT_EQ(speaker->GetBlockID(B(expected.block_type)), expected.index);
}

INSTANTIATE_TEST_SUITE_P(EveryRow, GuxThreeWayTable, ::testing::Range(0, 26));

TEST(GuxThreeWay, EachVariantSetsItsHighPassSwitch)
{
    struct CASE
    {
        SYNOPTIC_ITEM_PRODUCT product;
        int max;
        const char* first;
        const char* last;
        const char* at_0x5A; // byte 23 = 0x5A
    };
    const CASE cases[] = {
        {GUX_T47, 15, "None", "125", "100"},
        {GUX_T47_FIR, 15, "55", "130", "105"},
        {GUX_T5, 15, "None", "125", "75"},
        {GUX_T5_FIR, 13, "65", "130", "90"},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.product);
        const auto speaker = Make(c.product);
        EXPECT_EQ(speaker->GetIdentityController()->GetProduct(), c.product);
        EXPECT_EQ(speaker->GetCommDeviceType(), SPEAKER_COMM_DEVICE);
        const int hpf = speaker->GetBlockID(B(69));
        EXPECT_EQ(speaker->GetPresetDisplayValue(hpf), c.first);
        speaker->SetPresetValue(static_cast<unsigned long>(c.max), hpf);
        EXPECT_EQ(speaker->GetPresetValue(hpf), c.max);
        EXPECT_EQ(speaker->GetPresetDisplayValue(hpf), c.last);
        speaker->SetPresetValue(static_cast<unsigned long>(c.max + 1), hpf);
        EXPECT_EQ(speaker->GetPresetValue(hpf), c.max) << "beyond the variant's range: refused";

        unsigned char r[29] = {};
        r[23] = 0x5A;
        speaker->SendDataToRequest(hpf, SWITCH_OBJ_TYPE_ID, false);
        speaker->ServeQueuedRequests(r);
        EXPECT_EQ(speaker->GetPresetDisplayValue(hpf), c.at_0x5A);
    }
    vktest::CExpectAssert other_product("false");
    const auto wrong = Make(GUX_S67);
    EXPECT_EQ(wrong->GetPresetDisplayValue(wrong->GetBlockID(B(69))), "None") << "the plain texts stay";
}

TEST(GuxThreeWay, StatusRecordDecoding)
{
    const auto speaker = Make(GUX_T47);
    const auto value = [&](OBJECT_TYPE_ID type, int block_type)
    { return speaker->GetGeneralDataObjectListController().GetValue(type, speaker->GetBlockID(B(block_type))); };
    const auto state = [&](int block_type) { return speaker->GetState(speaker->GetBlockID(B(block_type))); };
    unsigned char r[29] = {};
    r[4] = 0x04; // LF: state flag, gain reduction raw 256
    r[5] = 0x80;
    r[10] = 0x84; // MF: state flag, raw 511 (full scale)
    r[11] = 0xFF;
    r[12] = 240; // MF meter: about -24 dB
    r[9] = 65;   // LF 25 degrees
    r[15] = 200; // MF 160 degrees: above the scale
    r[21] = 167; // HF 127 degrees: the scale's end
    r[24] = 0x03;
    r[25] = 0xA0; // main raw 0x3A = 58: 18 degrees
    r[0] = 0x05;
    speaker->ApplyStatusRecord(r, 1);
    EXPECT_EQ(state(30), 1) << "bit 2 wins over bit 0";
    EXPECT_EQ(state(31), 1);
    EXPECT_EQ(state(32), 1);
    EXPECT_EQ(state(33), 0);
    EXPECT_NEAR(value(METER_GAIN_REDUCTION_OBJ_TYPE_ID, 50), -51.2, 1e-4);
    EXPECT_NEAR(value(METER_GAIN_REDUCTION_OBJ_TYPE_ID, 55), -102.2, 1e-4) << "full scale is shown";
    EXPECT_NEAR(value(METER_SIGNAL_OBJ_TYPE_ID, 53), -24.0, 1e-5);
    EXPECT_EQ(value(TEMPERATURE_OBJ_TYPE_ID, 49), 25.0);
    EXPECT_EQ(value(TEMPERATURE_OBJ_TYPE_ID, 54), 127.0) << "above the scale: shown at its end";
    EXPECT_EQ(value(TEMPERATURE_OBJ_TYPE_ID, 59), 127.0);
    EXPECT_EQ(value(TEMPERATURE_OBJ_TYPE_ID, 38), 18.0);

    // The main temperature above the scale (raw 200), and back down.
    r[24] = 0x0C;
    r[25] = 0x80;
    speaker->ApplyStatusRecord(r, 1);
    EXPECT_EQ(value(TEMPERATURE_OBJ_TYPE_ID, 38), 127.0);
    r[15] = 65;
    r[24] = 0x04;
    r[25] = 0x10; // raw 65
    speaker->ApplyStatusRecord(r, 1);
    EXPECT_EQ(value(TEMPERATURE_OBJ_TYPE_ID, 38), 25.0);
    EXPECT_EQ(value(TEMPERATURE_OBJ_TYPE_ID, 54), 25.0);

    // Byte 0: 0x01 gives state 2, 0x00 keeps it. Level 0 touches only the system state, the input
    // meter and the verbose level.
    struct STEP
    {
        unsigned char byte0;
        int system_state;
    };
    for (const STEP& step : {STEP{0x01, 2}, STEP{0x00, 2}})
    {
        r[0] = step.byte0;
        r[2] = 0;
        r[4] = 0;
        r[5] = 0;
        r[9] = 100;
        speaker->ApplyStatusRecord(r, 0);
        EXPECT_EQ(state(30), step.system_state) << int(step.byte0);
        EXPECT_NEAR(value(METER_SIGNAL_OBJ_TYPE_ID, 7), 24.0, 1e-5);
        EXPECT_EQ(state(31), 1) << "kept at level 0";
        EXPECT_NEAR(value(METER_GAIN_REDUCTION_OBJ_TYPE_ID, 50), -51.2, 1e-4) << "kept at level 0";
        EXPECT_EQ(value(TEMPERATURE_OBJ_TYPE_ID, 49), 25.0) << "kept at level 0";
        EXPECT_EQ(speaker->GetVerboseValue(speaker->GetBlockID(B(93))), 0);
    }
    vktest::CExpectAssert level("false");
    speaker->ApplyStatusRecord(r, 2);
}

TEST(GuxThreeWay, QueuedReadsAreServedInOrderFromOneVerboseRecord)
{
    const auto speaker = Make(GUX_T5);
    const auto id = [&](int block_type) { return speaker->GetBlockID(B(block_type)); };
    speaker->SendDataToRequest(id(1), FIRMWARE_DETAILS_OBJ_TYPE_ID, false);
    for (int type : {2, 46})
        speaker->SendDataToRequest(id(type), MUTE_OBJ_TYPE_ID, false);
    speaker->SendDataToRequest(7, MUTE_OBJ_TYPE_ID, false);     // no such mute block: dropped
    speaker->SendDataToRequest(0, POLARITY_OBJ_TYPE_ID, false); // no polarity on these models: dropped
    for (int type : {51, 56})
        speaker->SendDataToRequest(id(type), MUTE_OBJ_TYPE_ID, false);
    speaker->SendDataToRequest(id(69), SWITCH_OBJ_TYPE_ID, false);
    speaker->SendDataToRequest(id(62), SWITCH_OBJ_TYPE_ID, false);
    EXPECT_EQ(speaker->GetPendingRequestCount(), 9);
    unsigned char r[29] = {};
    r[0] = 0x08;  // main mute
    r[10] = 0x08; // MF mute
    r[16] = 0x08; // HF mute
    r[23] = 0x5A; // T5: position 5
    r[24] = 0x70; // hf compensation 7
    r[25] = 0x12;
    r[26] = 0x34;
    {
        vktest::CExpectAssert dropped("false", 2); // the unknown mute block and the polarity
        speaker->ServeQueuedRequests(r);
    }
    EXPECT_EQ(speaker->GetPendingRequestCount(), 0);
    EXPECT_EQ(speaker->GetFirmwareVersionValue(id(1)), "2.3.4");
    EXPECT_TRUE(speaker->GetMuteValue(id(2)));
    EXPECT_FALSE(speaker->GetMuteValue(id(46)));
    EXPECT_TRUE(speaker->GetMuteValue(id(51))) << "served after the dropped requests";
    EXPECT_TRUE(speaker->GetMuteValue(id(56)));
    EXPECT_EQ(speaker->GetPresetValue(id(69)), 5);
    EXPECT_EQ(speaker->GetPresetDisplayValue(id(62)), "7");
}
