#include "DataObjectTables.h"

#include "device_data_object/controller/ChannelDataObjController.h"
#include "device_data_object/controller/CompressorDataObjController.h"
#include "device_data_object/controller/EqDataObjectController.h"
#include "device_data_object/controller/ProcessorChannelDataObjController.h"
#include "device_data_object/controller/RealDataObjectController.h"
#include "device_data_object/controller/StatusDataObjectController.h"
#include "tests/support/AssertExpectation.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace dotest;
using vktest::CExpectAssert;

namespace
{
// A channel that records what the bulk operations ask of the typed family.
class CRecordingChannel : public CChannelDataObjectController
{
public:
    using CChannelDataObjectController::CChannelDataObjectController;
    struct Call
    {
        const char* op;
        OBJECT_TYPE_ID type;
        int block;
        INTERACTION_TYPE interaction;
        bool to_device;
        int bank = -1;
        bool not_first_bank = false;
    };
    std::vector<Call> calls;

    void SetRealValue(OBJECT_TYPE_ID t, int b, const double& v, INTERACTION_TYPE i, bool d, bool f, bool e) override
    {
        calls.push_back({"real", t, b, i, d});
        CChannelDataObjectController::SetRealValue(t, b, v, i, d, f, e);
    }
    void SetStatusValue(OBJECT_TYPE_ID t, int b, const int& v, INTERACTION_TYPE i, bool d, bool f, bool e) override
    {
        calls.push_back({"status", t, b, i, d});
        CChannelDataObjectController::SetStatusValue(t, b, v, i, d, f, e);
    }
    void SetStringValue(OBJECT_TYPE_ID t, int b, const QString& v, INTERACTION_TYPE i, bool d, bool e) override
    {
        calls.push_back({"string", t, b, i, d});
        CChannelDataObjectController::SetStringValue(t, b, v, i, d, e);
    }
    void SetEqualizerValue(OBJECT_TYPE_ID t, int b, const QList<CFilter>& f, int u, bool a, INTERACTION_TYPE i, bool d,
                           bool e) override
    {
        calls.push_back({"eq", t, b, i, d});
        CChannelDataObjectController::SetEqualizerValue(t, b, f, u, a, i, d, e);
    }
    void SetCompressorValue(OBJECT_TYPE_ID t, int b, double a, double r, double h, double g, double ra, double th,
                            bool bp, INTERACTION_TYPE i, bool d, bool e) override
    {
        calls.push_back({"compressor", t, b, i, d});
        CChannelDataObjectController::SetCompressorValue(t, b, a, r, h, g, ra, th, bp, i, d, e);
    }
    void SetMixerValue(OBJECT_TYPE_ID t, int b, const QList<double>& v, INTERACTION_TYPE i, bool d, bool e) override
    {
        calls.push_back({"mixer", t, b, i, d});
        CChannelDataObjectController::SetMixerValue(t, b, v, i, d, e);
    }
    void SetFirValues(OBJECT_TYPE_ID t, int b, const QVector<double>& v, INTERACTION_TYPE i, bool d) override
    {
        calls.push_back({"fir", t, b, i, d});
        CChannelDataObjectController::SetFirValues(t, b, v, i, d);
    }
    QList<CFilter> GetEqualizerValue(OBJECT_TYPE_ID t, int b, int bank, INTERACTION_TYPE i, bool d, bool n) override
    {
        calls.push_back({"get_eq", t, b, i, d, bank, n});
        return CChannelDataObjectController::GetEqualizerValue(t, b, bank, i, d, n);
    }
    double GetRealValue(OBJECT_TYPE_ID t, int b, INTERACTION_TYPE i, bool d) override
    {
        calls.push_back({"get_real", t, b, i, d});
        return CChannelDataObjectController::GetRealValue(t, b, i, d);
    }
    void GetCompressorValue(OBJECT_TYPE_ID t, int b, double* a, double* r, double* h, double* g, double* ra, double* th,
                            bool* bp, INTERACTION_TYPE i, bool d) override
    {
        calls.push_back({"get_compressor", t, b, i, d});
        CChannelDataObjectController::GetCompressorValue(t, b, a, r, h, g, ra, th, bp, i, d);
    }

    std::vector<std::string> Ops() const
    {
        std::vector<std::string> ops;
        for (const Call& c : calls)
            ops.push_back(std::string(c.op) + ":" + std::to_string(c.type));
        return ops;
    }
};

CRecordingChannel* NewPowerChannel()
{
    return new CRecordingChannel(CHANNEL_OBJ_TYPE_ID, 2, true, true, NO_LOCK_CONTEXT,
                                 ChannelModel(CChannelDataObjModel::CHANNEL_AMPLIFIER, PowerChannelTable()));
}

const INTERACTION_TYPE USER = INTERACTION_TYPE::USER;
}

TEST(ChannelContainerTest, ChangeSignals)
{
    std::unique_ptr<CRecordingChannel> channel(NewPowerChannel());
    QSignalSpy update(channel.get(), &CChannelDataObjectController::UpdateData);
    QSignalSpy channel_update(channel.get(), &CChannelDataObjectController::UpdateChannelData);

    channel->SetRealValue(GAIN_OBJ_TYPE_ID, 0, 1.0, USER, false, false, true); // unchanged
    channel->SetStatusValue(MUTE_OBJ_TYPE_ID, 0, 0, USER, false, false, true); // unchanged
    EXPECT_EQ(update.count(), 0);
    channel->SetRealValue(GAIN_OBJ_TYPE_ID, 0, 0.5, USER, false, false, false); // stored, not announced
    EXPECT_EQ(update.count(), 0);
    EXPECT_EQ(channel->GetRealValue(GAIN_OBJ_TYPE_ID, 0, USER, false), 0.5);

    channel->SetEqualizerValue(EQUALIZER_OBJ_TYPE_ID, 0, {}, 0, false, USER, false, false); // always announced
    channel->SetFirValues(FIR_OBJ_TYPE_ID, 0, QVector<double>(8, 0.0), USER, false);        // always announced
    EXPECT_EQ(update.count(), 2);
    // Only the bypass differs; all seven setters run and one update follows.
    channel->SetCompressorValue(COMPRESSOR_OBJ_TYPE_ID, 0, 5, 100, 10, 0, 4, -20, true, USER, false, false);
    EXPECT_EQ(update.count(), 3);
    double ratio = 0, th = 0, a = 0, r = 0, h = 0, g = 0;
    bool bypass = false;
    channel->GetCompressorValue(COMPRESSOR_OBJ_TYPE_ID, 0, &a, &r, &h, &g, &ratio, &th, &bypass, USER, false);
    EXPECT_TRUE(bypass);
    EXPECT_EQ(ratio, 4);

    // The channel's own block id is added on the channel's thread, after control returns.
    EXPECT_EQ(channel_update.count(), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(channel_update.count(), 3);
    EXPECT_EQ(channel_update.at(2).at(0).value<OBJECT_TYPE_ID>(), COMPRESSOR_OBJ_TYPE_ID);
    EXPECT_EQ(channel_update.at(2).at(2).toInt(), 2);

    CExpectAssert expect("data_obj_type_id != OBJECT_TYPE_ID::MAX_OBJ_TYPE_ID");
    channel->SetRealValue(MAX_OBJ_TYPE_ID, 0, 1, USER, false, false, true);
}

TEST(ChannelContainerTest, SetParametersToDeviceOrderAndLocks)
{
    std::unique_ptr<CRecordingChannel> channel(NewPowerChannel());
    QMap<int, unsigned int> lock_map{{LOCK_CONTEXT_1, 0x3u}};

    channel->SetParametersToDevice(false, 0, lock_map);
    const std::vector<std::string> all = {"string:1", "string:1", "string:1", "string:1",      "real:3",   "real:4",
                                          "status:5", "status:6", "eq:10",    "compressor:29", "mixer:41", "fir:45"};
    EXPECT_EQ(channel->Ops(), all);
    for (const auto& c : channel->calls)
    {
        EXPECT_EQ(c.interaction, INTERACTION_TYPE::SYSTEM);
        EXPECT_TRUE(c.to_device);
    }
    // Within a type, block order: the channel name, then the three preset strings.
    EXPECT_EQ(channel->calls[0].block, 0);
    EXPECT_EQ(channel->calls[3].block, 3);

    struct Case
    {
        int configuration;
        bool gain_and_polarity_pushed;
    };
    for (const Case& c : {Case{0, true}, Case{0x1, true}, Case{0x3, false}, Case{0x7, false}})
    {
        channel->calls.clear();
        channel->SetParametersToDevice(true, c.configuration, lock_map);
        const auto ops = channel->Ops();
        const bool gain = std::find(ops.begin(), ops.end(), "real:3") != ops.end();
        const bool polarity = std::find(ops.begin(), ops.end(), "status:5") != ops.end();
        EXPECT_EQ(gain, c.gain_and_polarity_pushed) << c.configuration;
        EXPECT_EQ(polarity, c.gain_and_polarity_pushed) << c.configuration;
        // Context 0 has no entry in the map: never pushed while the lock is on.
        EXPECT_EQ(std::count(ops.begin(), ops.end(), "string:1"), 0) << c.configuration;
        // Equalisers, compressors, mixers and FIR rows carry no lock context: never pushed while locked.
        EXPECT_EQ(std::count(ops.begin(), ops.end(), "eq:10"), 0) << c.configuration;
    }
}

TEST(ChannelContainerTest, GetParametersFromDeviceAsksEveryBank)
{
    std::unique_ptr<CRecordingChannel> channel(NewPowerChannel());
    channel->GetParametersFromDevice();
    std::vector<CRecordingChannel::Call> banks;
    for (const auto& c : channel->calls)
        if (std::string(c.op) == "get_eq")
            banks.push_back(c);
    ASSERT_EQ(banks.size(), 2u);
    EXPECT_EQ(banks[0].bank, 0);
    EXPECT_FALSE(banks[0].not_first_bank);
    EXPECT_EQ(banks[1].bank, 1);
    EXPECT_TRUE(banks[1].not_first_bank);
    // Meters have neither flag: never asked.
    for (const auto& c : channel->calls)
        EXPECT_NE(c.type, METER_SIGNAL_OBJ_TYPE_ID);
}

TEST(ChannelContainerTest, ResetAndEmptySave)
{
    std::unique_ptr<CRecordingChannel> channel(NewPowerChannel());
    QSignalSpy update(channel.get(), &CChannelDataObjectController::UpdateData);
    channel->GetDataObject(METER_SIGNAL_OBJ_TYPE_ID, 0)->SetObjectValue(-6);
    channel->GetDataObject(STATE_OBJ_TYPE_ID, 0)->SetObjectStatus(2);
    channel->SetRealValue(GAIN_OBJ_TYPE_ID, 0, 0.5, USER, false, false, false);
    channel->ResetValueToDefault();
    EXPECT_EQ(channel->GetRealValue(METER_SIGNAL_OBJ_TYPE_ID, 0, USER, false), -100);
    EXPECT_EQ(channel->GetStatusValue(STATE_OBJ_TYPE_ID, 0, USER, false), 0);
    EXPECT_EQ(channel->GetRealValue(GAIN_OBJ_TYPE_ID, 0, USER, false), 0.5);
    EXPECT_EQ(update.count(), 0);

    CChannelDataObjectController bare(CHANNEL_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT,
                                      ChannelModel(CChannelDataObjModel::CHANNEL_ANALOG_OUTPUT, BareChannelTable()));
    QJsonObject saved;
    bare.SaveDataObject(saved);
    EXPECT_TRUE(saved.isEmpty());

    CExpectAssert expect("false");
    EXPECT_EQ(bare.GetLimitValue(CChannelDataObjectController::GAIN_MIN_LIMIT), 0.0);
}

TEST(ProcessorChannelTest, RolesEqualisersAndSaveOrder)
{
    const QVector<ConfigurationRecord> input = {
        ConfigurationRecord(Block(0), NAME_OBJ_TYPE_ID, 0, CStringDataObjModel("In", 8), true, true, NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(73), SWITCH_OBJ_TYPE_ID, 3, CStatusDataObjModel(1, 0, 2), true, true,
                            NO_LOCK_CONTEXT),
        ConfigurationRecord(Block(100), EQUALIZER_OBJ_TYPE_ID, 0, CEqDataObjModel(8, 2, 0, 0, 0, 0, 0, 0), true, true),
        ConfigurationRecord(Block(103), COMPRESSOR_OBJ_TYPE_ID, 0, CompressorModel(), true, true),
        ConfigurationRecord(Block(104), METER_SIGNAL_OBJ_TYPE_ID, 0, MeterModel(), false, false, NO_LOCK_CONTEXT),
    };
    CProcessorChannelDataObjectController channel(
        PROCESSOR_CHANNEL_OBJ_TYPE_ID, 0, true, true, NO_LOCK_CONTEXT,
        CProcessorChannelDataObjModel(CProcessorChannelDataObjModel::INPUT_CHANNEL, input.constData(), input.size()));
    EXPECT_EQ(channel.GetSpecificSourceBlockTypeId(), Block(73));
    ASSERT_FALSE(channel.GetSpecificSourceDataBaseObject().isNull());
    EXPECT_EQ(channel.GetSpecificSourceDataBaseObject()->GetObjectBlockID(), 3);
    EXPECT_TRUE(channel.GetXOverEqualizer().isNull());
    ASSERT_FALSE(channel.GetEqualizer().isNull());
    EXPECT_EQ(channel.GetEqualizer()->GetMaxBQuad(), 16u);

    CFilter bell;
    bell.SetFilterType(1);
    channel.GetEqualizer()->AppendFilter(QList<CFilter>{bell});
    channel.GetSignalMeterDataObject()->SetObjectValue(-10);
    channel.ResetValueToDefault();
    EXPECT_EQ(channel.GetSignalMeterDataObject()->GetObjectValue(), -100);
    EXPECT_EQ(channel.GetEqualizer()->NumFilters(), 1);

    QJsonObject saved;
    channel.SaveDataObject(saved);
    EXPECT_EQ(saved.keys(), (QStringList{"compressor", "data_base_array", "eq"}));
    channel.GetEqualizer()->ClearAllFilters();
    channel.ReadDataObject(saved, QStringLiteral("Proc In"));
    EXPECT_EQ(channel.GetEqualizer()->NumFilters(), 1);
}
