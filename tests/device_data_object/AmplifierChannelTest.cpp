#include "DataObjectTables.h"
#include "FakeAmplifier.h"

#include "device_data_object/controller/AmplifierChannelsPresetOutManager.h"
#include "device_data_object/controller/BackupModeDataObjController.h"
#include "device_data_object/controller/ChannelServices.h"
#include "tests/support/AssertExpectation.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace dotest;
using vktest::CExpectAssert;

namespace
{
const INTERACTION_TYPE USER = INTERACTION_TYPE::USER;

class CRecordingCloud : public CIotEventSinkInterface
{
public:
    bool enabled = true;
    struct Event
    {
        CCommDeviceSynopticItemController* device;
        OBJECT_TYPE_ID type;
        int block;
        int parent;
        IOT_EVENT_TYPE event;
    };
    QList<Event> events;
    bool GetEnabledStatus() override { return enabled; }
    void SingleEventBufferIn(CCommDeviceSynopticItemController* device, OBJECT_TYPE_ID t, int b, int p,
                             IOT_EVENT_TYPE e, bool) override
    {
        events.append({device, t, b, p, e});
    }
};

class CRecordingArchive : public CChannelPresetArchiveInterface
{
public:
    bool CreateArchiveFile(const QString&, const QString&) override { return false; }
    bool ExtractArchiveFile(const QString&) override { return false; }
    bool IsValidArchive() const override { return false; }
    QString GetPresetName() const override { return QStringLiteral("made by the factory"); }
    QString GetPresetExpandedDirPath() const override { return QString(); }
    QString GetStringValueFromManifestKey(const QString&) const override { return QString(); }
    int GetIntValueFromManifestKey(const QString&, int d) const override { return d; }
    bool GetBoolValueFromManifestKey(const QString&, bool d) const override { return d; }
};

class AmplifierChannelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        IotEventSink::Register(&_Cloud);
        _Power = Add(CChannelDataObjModel::CHANNEL_PRESET_OUTPUT, PowerChannelTable(), 4);
        _Input = Add(CChannelDataObjModel::CHANNEL_ANALOG_INPUT, AnalogInputTable(), 0);
        _Bare = Add(CChannelDataObjModel::CHANNEL_ANALOG_OUTPUT, BareChannelTable(), 1);
    }
    void TearDown() override { IotEventSink::Register(nullptr); }

    QSharedPointer<CAmplifierChannelDataObjectController> Add(CChannelDataObjModel::CHANNEL_TYPE type,
                                                              const QVector<ConfigurationRecord>& table, int block)
    {
        QSharedPointer<CAmplifierChannelDataObjectController> channel(new CAmplifierChannelDataObjectController(
            AMPLIFIER_CHANNEL_OBJ_TYPE_ID, block, true, true, NO_LOCK_CONTEXT, ChannelModel(type, table)));
        channel->SetAmplifierController(&_Amplifier);
        _Amplifier.channels.append(channel);
        return channel;
    }

    CRecordingCloud _Cloud;
    CFakeAmplifier _Amplifier;
    QSharedPointer<CAmplifierChannelDataObjectController> _Power, _Input, _Bare;
};
}

TEST_F(AmplifierChannelTest, ToDeviceGoesThroughTheAmplifierWithTheChannelBlock)
{
    _Power->SetRealValue(GAIN_OBJ_TYPE_ID, 0, 0.5, USER, false, false, true);
    EXPECT_TRUE(_Amplifier.calls.isEmpty());
    EXPECT_EQ(_Power->GetRealValue(GAIN_OBJ_TYPE_ID, 0, USER, false), 0.5);

    _Power->SetStatusValue(MUTE_OBJ_TYPE_ID, 0, 1, USER, true, false, true);
    ASSERT_EQ(_Amplifier.calls.size(), 1);
    EXPECT_EQ(_Amplifier.calls[0].op, QStringLiteral("SetStatusValue"));
    EXPECT_EQ(_Amplifier.calls[0].channel_block, 4);

    _Power->GetEqualizerValue(EQUALIZER_OBJ_TYPE_ID, 0, 1, USER, true, true);
    EXPECT_EQ(_Amplifier.calls.last().op, QStringLiteral("GetEqualizerValue"));
    EXPECT_EQ(_Amplifier.calls.last().channel_block, 4);
    EXPECT_EQ(_Amplifier.calls.last().text, QStringLiteral("1 1"));

    // A device push of the stored values runs through the same family, to the amplifier.
    _Amplifier.calls.clear();
    QMap<int, unsigned int> no_lock;
    _Power->SetParametersToDevice(false, 0, no_lock);
    EXPECT_EQ(_Amplifier.Count("SetEqualizerValue"), 1);
    EXPECT_EQ(_Amplifier.Count("SetFirValues"), 1);
    EXPECT_EQ(_Amplifier.Count("SetStringValue"), 4);
    for (const auto& c : _Amplifier.calls)
        EXPECT_EQ(c.interaction, INTERACTION_TYPE::SYSTEM);
    _Amplifier.calls.clear();
    _Power->GetParametersFromDevice();
    EXPECT_EQ(_Amplifier.Count("GetEqualizerValue"), 2);
    EXPECT_EQ(_Amplifier.Count("GetCompressorValue"), 1);
}

TEST_F(AmplifierChannelTest, ModelAnswers)
{
    EXPECT_EQ(_Power->GetLimitValue(CChannelDataObjectController::METER_STEP_LIMIT), 10);
    EXPECT_EQ(_Power->GetOutputConfiguration(), 104);
    _Power->SetStatusValue(MUTE_OBJ_TYPE_ID, 0, 1, USER, false, false, true);
    EXPECT_EQ(_Power->GetImpedanceValue(MUTE_OBJ_TYPE_ID, Block(2)), 4);
    {
        CExpectAssert expect("block_id != INVALID_BLOCK_ID");
        EXPECT_EQ(_Bare->GetImpedanceValue(MUTE_OBJ_TYPE_ID, Block(2)), 0);
    }

    QSharedPointer<CAmplifierChannelDataObjectController> orphan(new CAmplifierChannelDataObjectController(
        AMPLIFIER_CHANNEL_OBJ_TYPE_ID, 9, true, true, NO_LOCK_CONTEXT,
        ChannelModel(CChannelDataObjModel::CHANNEL_AMPLIFIER, BareChannelTable())));
    CExpectAssert expect("_Amplifier_Controller != NULL", 2);
    EXPECT_EQ(orphan->GetOutputConfiguration(), 0);
    orphan->SetStringValue(NAME_OBJ_TYPE_ID, 0, QStringLiteral("x"), USER, true, true); // nothing to send it to
}

TEST_F(AmplifierChannelTest, NameChangesRebuildOscAddressesAndChangesReachTheCloud)
{
    _Power->SetStringValue(NAME_OBJ_TYPE_ID, 0, QStringLiteral("Left"), USER, false, true);
    _Power->SetStringValue(NAME_OBJ_TYPE_ID, 1, QStringLiteral("PRE"), USER, false, true);
    EXPECT_EQ(_Amplifier.reset_osc_count, 1);
    ASSERT_EQ(_Cloud.events.size(), 2);
    EXPECT_EQ(_Cloud.events[0].device, _Amplifier.GetCommDeviceController());
    EXPECT_EQ(_Cloud.events[0].parent, 4);
    EXPECT_EQ(_Cloud.events[0].event, IOT_EVENT_PARAMETER_VALUE);

    _Cloud.enabled = false;
    _Power->SetRealValue(GAIN_OBJ_TYPE_ID, 0, 0.25, USER, false, false, true);
    _Cloud.enabled = true;
    _Amplifier.cloud_send = false;
    _Power->SetRealValue(GAIN_OBJ_TYPE_ID, 0, 0.5, USER, false, false, true);
    EXPECT_EQ(_Cloud.events.size(), 2);

    // The queued relay of the changes adds no further handling.
    QCoreApplication::processEvents();
    EXPECT_EQ(_Amplifier.reset_osc_count, 1);
}

TEST_F(AmplifierChannelTest, OscAddressesOfAChannel)
{
    _Power->SetStringValue(NAME_OBJ_TYPE_ID, 0, QStringLiteral("Out A"), USER, false, true);
    QList<OSC_FEASIBLE_MESSAGES> list;
    _Power->FillAndGetOscPathList(list);
    QStringList methods;
    for (const auto& m : list)
        methods << m.method;
    EXPECT_EQ(methods, (QStringList{"mute", "solo", "invertPhase", "gain", "delayMs", "delayMeters", "delayFeet",
                                    "meter", "compressor"}));
    EXPECT_EQ(list.first().full_path, QStringLiteral("/varkelnet/item/Amp_1/Out_A/mute"));
    EXPECT_EQ(list.first().name, QStringLiteral("Amp 1"));
    EXPECT_EQ(list.first().block_id, 4);
    EXPECT_EQ(list.first().item_uid, 7);
    EXPECT_EQ(list.last().message_type, OSC_FEASIBLE_MESSAGES::OSC_REALTIME_OUTPUT_MESSAGE);

    QList<OSC_FEASIBLE_MESSAGES> bare;
    _Bare->FillAndGetOscPathList(bare);
    ASSERT_EQ(bare.size(), 2);
    EXPECT_EQ(bare[0].method, QStringLiteral("meter"));
    EXPECT_EQ(bare[1].method, QStringLiteral("compressor"));
}

TEST_F(AmplifierChannelTest, CloudParametersOfAChannel)
{
    QMap<int, PRESENTATION_PARAMETER> map;
    _Power->FillIotDeviceParameterMap(map, 0);
    const PRESENTATION_PARAMETER gain = map.value(PRESENTATION_PARAMETER::GenerateParameterUid(GAIN_OBJ_TYPE_ID, 0));
    EXPECT_EQ(gain.parameter_label, "Gain CH 1");
    ASSERT_NE(gain.conversion_function, nullptr);
    EXPECT_NEAR(gain.conversion_function(0.5), -6.0206, 1e-4);
    const PRESENTATION_PARAMETER mute = map.value(PRESENTATION_PARAMETER::GenerateParameterUid(MUTE_OBJ_TYPE_ID, 0));
    ASSERT_EQ(mute.param_status_list.size(), 2u);
    EXPECT_EQ(mute.param_status_list[1].state, "MUTED");
    const PRESENTATION_PARAMETER gr =
        map.value(PRESENTATION_PARAMETER::GenerateParameterUid(METER_GAIN_REDUCTION_OBJ_TYPE_ID, 0));
    EXPECT_EQ(gr.parameter_label, "Compressor CH 1");
    EXPECT_TRUE(gr.is_sampled_parameter);
    EXPECT_EQ(gr.sub_item_block_id, 4);
    EXPECT_EQ(map.value(PRESENTATION_PARAMETER::GenerateParameterUid(METER_SIGNAL_OBJ_TYPE_ID, 1)).parameter_label,
              "Pre-processing Level CH 1");
    EXPECT_EQ(map.size(), 5);

    // A compressor at block type 103 without a gain-reduction meter gives no "Compressor" entry.
    QMap<int, PRESENTATION_PARAMETER> bare;
    _Bare->FillIotDeviceParameterMap(bare, 2);
    ASSERT_EQ(bare.size(), 1);
    EXPECT_EQ(bare.first().parameter_label, "Level CH 3");
}

TEST_F(AmplifierChannelTest, MarkersLinkedLedAndArchiveFactory)
{
    _Power->SetPresetBufferLastBlockIdChanged(3);
    EXPECT_FALSE(_Power->IsPresetBufferLastBlockIdChanged(2));
    EXPECT_TRUE(_Power->IsPresetBufferLastBlockIdChanged(3));
    EXPECT_FALSE(_Power->IsPresetBufferLastBlockIdChanged(3));

    EXPECT_FALSE(_Power->IsLinkedLedValueNotAvailable()); // not an analog input: nothing looked up
    EXPECT_FALSE(_Input->IsLinkedLedValueNotAvailable());
    _Input->SetBackupModeValue(BACKUP_MODE_OBJ_TYPE_ID, 0, 2, 1000, -40, USER, false, true);
    EXPECT_TRUE(_Input->IsLinkedLedValueNotAvailable());

    EXPECT_TRUE(_Power->GetPresetController().isNull()); // no archive manager registered
    ChannelPresetArchiveFactory::Register(
        [] { return QSharedPointer<CChannelPresetArchiveInterface>(new CRecordingArchive); });
    auto made = Add(CChannelDataObjModel::CHANNEL_AMPLIFIER, BareChannelTable(), 5);
    ASSERT_FALSE(made->GetPresetController().isNull());
    EXPECT_EQ(made->GetPresetController()->GetPresetName(), QStringLiteral("made by the factory"));
    ChannelPresetArchiveFactory::Register(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Speaker preset texts

TEST_F(AmplifierChannelTest, PresetWriteAndReadBack)
{
    QList<QString> texts{"P1", "A", "x", "B", "y"};
    CAmplifierChannelsPresetOutManager writer(_Power, texts, false);
    EXPECT_EQ(writer.GetWriteResult(), CAmplifierChannelsPresetOutManager::PRESET_WRITE_DONE);
    EXPECT_EQ(_Power->GetStringValue(NAME_OBJ_TYPE_ID, 2, USER, false), QStringLiteral(":A:x"));
    EXPECT_EQ(_Power->GetStringValue(NAME_OBJ_TYPE_ID, 3, USER, false), QStringLiteral(":B:y"));
    EXPECT_TRUE(_Power->IsPresetBufferLastBlockIdChanged(3));

    CAmplifierChannelsPresetOutManager reader(_Power, false);
    EXPECT_EQ(reader.GetPresetName(), QStringLiteral("P1"));
    ASSERT_EQ(reader.GetPresetOutList().size(), 2);
    EXPECT_EQ(reader.GetPresetOutList()[1].name_conf, QStringLiteral("B"));
    EXPECT_EQ(reader.GetPresetOutList()[1].conf_item, QStringLiteral("y"));

    // The same texts again: only the name is sent, the marker stays as it was.
    _Amplifier.calls.clear();
    CAmplifierChannelsPresetOutManager again(_Power, texts, false);
    ASSERT_EQ(_Amplifier.calls.size(), 1);
    EXPECT_EQ(_Amplifier.calls[0].block, 1);
    EXPECT_FALSE(_Power->IsPresetBufferLastBlockIdChanged(3));

    // Shorter texts clear the blocks beyond; a name alone clears every piece.
    QList<QString> shorter{"P2", "C", "z"};
    CAmplifierChannelsPresetOutManager w2(_Power, shorter, false);
    EXPECT_EQ(_Power->GetStringValue(NAME_OBJ_TYPE_ID, 3, USER, false), QString());
    QList<QString> name_only{"P3"};
    CAmplifierChannelsPresetOutManager w3(_Power, name_only, false);
    EXPECT_EQ(_Power->GetStringValue(NAME_OBJ_TYPE_ID, 2, USER, false), QString());
    CAmplifierChannelsPresetOutManager flat_reader(_Power, false);
    EXPECT_TRUE(flat_reader.GetPresetOutList().isEmpty());
    _Amplifier.flat_name = QStringLiteral("P3");
    EXPECT_TRUE(flat_reader.IsFlatPreset(
        QSharedPointer<CAmplifierChannelOwnerInterface>(&_Amplifier, [](CAmplifierChannelOwnerInterface*) {})));
}

TEST_F(AmplifierChannelTest, PresetTextsThatWouldBeSplitOrCutAreRefused)
{
    EXPECT_EQ(CAmplifierChannelsPresetOutManager::GetConfMaxSpace(_Power), 7);
    struct Case
    {
        QList<QString> texts;
        CAmplifierChannelsPresetOutManager::WRITE_RESULT result;
    };
    const Case cases[] = {
        {{"P", "A:B", "x"}, CAmplifierChannelsPresetOutManager::PRESET_WRITE_SEPARATOR_IN_TEXT},
        {{"P", "", "x"}, CAmplifierChannelsPresetOutManager::PRESET_WRITE_EMPTY_TEXT},
        {{"P", "AAA", "xxxx"}, CAmplifierChannelsPresetOutManager::PRESET_WRITE_TOO_LONG}, // 8 > 7
        {{"LONGNAME"}, CAmplifierChannelsPresetOutManager::PRESET_WRITE_TOO_LONG},
        {{"P", "AAA", "xxx"}, CAmplifierChannelsPresetOutManager::PRESET_WRITE_DONE}, // exactly 7
    };
    for (const Case& c : cases)
    {
        _Amplifier.calls.clear();
        QList<QString> texts = c.texts;
        CAmplifierChannelsPresetOutManager writer(_Power, texts, false);
        EXPECT_EQ(writer.GetWriteResult(), c.result) << texts.join('|').toStdString();
        if (c.result != CAmplifierChannelsPresetOutManager::PRESET_WRITE_DONE)
        {
            EXPECT_TRUE(_Amplifier.calls.isEmpty()) << texts.join('|').toStdString();
        }
    }
    CAmplifierChannelsPresetOutManager reader(_Power, false);
    ASSERT_EQ(reader.GetPresetOutList().size(), 1);
    EXPECT_EQ(reader.GetPresetOutList()[0].conf_item, QStringLiteral("xxx"));
}

TEST_F(AmplifierChannelTest, PresetFromDeviceInOldFormAndWithEmptyParts)
{
    // Older devices hold one text per block, without the leading separator.
    _Power->SetStringValue(NAME_OBJ_TYPE_ID, 2, QStringLiteral("A"), USER, false, true);
    _Power->SetStringValue(NAME_OBJ_TYPE_ID, 3, QStringLiteral("x"), USER, false, true);
    CAmplifierChannelsPresetOutManager old_form(_Power, false);
    ASSERT_EQ(old_form.GetPresetOutList().size(), 1);
    EXPECT_EQ(old_form.GetPresetOutList()[0].name_conf, QStringLiteral("A"));

    // Empty parts from a device are read as they are: no failed precondition.
    _Power->SetStringValue(NAME_OBJ_TYPE_ID, 2, QStringLiteral("::y"), USER, false, true);
    _Power->SetStringValue(NAME_OBJ_TYPE_ID, 3, QString(), USER, false, true);
    CAmplifierChannelsPresetOutManager empty_parts(_Power, false);
    ASSERT_EQ(empty_parts.GetPresetOutList().size(), 1);
    EXPECT_TRUE(empty_parts.GetPresetOutList()[0].name_conf.isEmpty());
    EXPECT_EQ(empty_parts.GetPresetOutList()[0].conf_item, QStringLiteral("y"));

    CAmplifierChannelsPresetOutManager name_only(_Power, true);
    EXPECT_TRUE(name_only.GetPresetOutList().isEmpty());
    EXPECT_TRUE(CAmplifierChannelsPresetOutManager() == CAmplifierChannelsPresetOutManager());
    EXPECT_FALSE(CAmplifierChannelsPresetOutManager() == name_only);
    QList<CAmplifierChannelsPresetOutManager::PresetOutNameItem> out;
    CExpectAssert expect("_Manage_Preset_Name_Only == false");
    EXPECT_FALSE(name_only.GetPresetOutList(out));
}
