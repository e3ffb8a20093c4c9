// The device item cards and their strips, on the test loudspeaker model without a device: which
// strip a card builds, rebuilds, geometry, the identity strips and the group ticks.
#include "synoptic_items/view/SynopticItemView.h"
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/controller/ScaleController.h"
#include "main/src/controller/SynopticItemsController.h"
#include "main/src/view/CustomControl/OnePurposeControls.h"
#include "main/src/view/CustomControl/SkinSettings.h"
#include "synoptic_items/controller/SynopticItemIdentityController.h"
#include "synoptic_items/view/AudioWayController.h"
#include "synoptic_items/view/ButtonsDetailViews.h"
#include "synoptic_items/view/ChecksDetailViews.h"
#include "synoptic_items/view/CompactSynopticItemView.h"
#include "synoptic_items/view/GroupSummaryDetailSynopticItemView.h"
#include "synoptic_items/view/IdentityDetailViews.h"
#include "synoptic_items/view/InputAttenuationView.h"
#include "synoptic_items/view/IntermediateSynopticItemView.h"
#include "synoptic_items/view/MeterSignalDetailSynopticItemView.h"
#include "synoptic_items/view/PresetDetailSynopticItemView.h"
#include "synoptic_items/view/StandbyDetailSynopticItemView.h"
#include "synoptic_items/view/TemperatureDetailViews.h"
#include "tests/support/GroupTableDouble.h"
#include "tests/synoptic_items/SpeakerTestModel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>

#include <cmath>

namespace
{
using ENV = CGlobalSettingsModel::ENVIRONMENT_MODE;

// The test loudspeaker with a standby switch.
class CSpeaker : public vktest::CTestSpeaker
{
public:
    explicit CSpeaker(int uid) : CTestSpeaker(uid) {}
    bool HasStandbyOn() override { return standby; }
    bool standby = false;
};

QSharedPointer<CSpeaker> MakeSpeaker(int uid, ITEM_VISUALIZATION_STATUS size,
                                     SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS detail)
{
    auto speaker = QSharedPointer<CSpeaker>::create(uid);
    speaker->GetVisualizationController().SetVisualizationStatus(size, true);
    speaker->GetVisualizationController().SetDetailVisualizationStatus(detail, true);
    return speaker;
}

// The environment of the settings for the lifetime of a case.
class CEnvironment
{
public:
    explicit CEnvironment(ENV mode) : _Old(CGlobalSettingsController::GetInstance()->GetEnvironmentMode())
    {
        CGlobalSettingsController::GetInstance()->SetEnvironmentMode(mode);
    }
    ~CEnvironment() { CGlobalSettingsController::GetInstance()->SetEnvironmentMode(_Old); }

private:
    ENV _Old;
};

// The skin's style sheet and values, which the cards and meters draw with.
class CSkinEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { CSkinSettings::Install(); }
    void TearDown() override { CSkinSettings::Uninstall(); }
};
[[maybe_unused]] const ::testing::Environment* const SKIN = ::testing::AddGlobalTestEnvironment(new CSkinEnvironment);

QWidget* DetailStrip(QWidget* card)
{
    if (auto* compact = qobject_cast<CCompactSynopticItemView*>(card))
        return compact->GetDetailView();
    if (auto* intermediate = qobject_cast<CIntermediateSynopticItemView*>(card))
        return dynamic_cast<QWidget*>(intermediate->GetDetailViewInterface());
    return nullptr;
}

QString ClassOf(const QWidget* widget)
{
    return widget == nullptr ? QStringLiteral("none") : QString::fromLatin1(widget->metaObject()->className());
}
}

TEST(SynopticItemView, StripChoiceFollowsStatusSizeEnvironmentStandbyAndSupport)
{
    struct CASE
    {
        SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS detail;
        ITEM_VISUALIZATION_STATUS size;
        ENV environment;
        bool standby;
        const char* strip;
        const char* text; // the not-supported label's text, when that is the strip
    };
    const ITEM_VISUALIZATION_STATUS C = ITEM_VISUALIZATION_STATUS_COMPACT;
    const ITEM_VISUALIZATION_STATUS I = ITEM_VISUALIZATION_STATUS_INTERMEDIATE;
    const ENV ITEMS = ENV::ITEMS_ENVIRONMENT;
    const ENV GROUPS = ENV::GROUPS_ENVIRONMENT;
    const CASE cases[] = {
        {DETAIL_VISUALIZATION_MODEL_ROUTING, C, ITEMS, false, "CModelRoutingDetailSynopticItemView", nullptr},
        {DETAIL_VISUALIZATION_MODEL_ROUTING, I, ITEMS, false, "CModelDetailSynopticItemView", nullptr},
        {DETAIL_VISUALIZATION_MODEL_ROUTING, I, GROUPS, false, "CModelRoutingDetailSynopticItemView", nullptr},
        {DETAIL_VISUALIZATION_NAME, C, ITEMS, false, "CNameDetailSynopticItemView", nullptr},
        {DETAIL_VISUALIZATION_NAME, I, ITEMS, false, "CNameDetailSynopticItemView", nullptr},
        {DETAIL_VISUALIZATION_THIRD, C, ITEMS, false, "CSystemFirmwareDetailSynopticItemView", nullptr},
        {DETAIL_VISUALIZATION_CHECKS, C, ITEMS, false, "CAudioChecksDetailSynopticItemView", nullptr},
        {DETAIL_VISUALIZATION_PRESET, I, ITEMS, false, "CPresetDetailSynopticItemView", nullptr},
        {DETAIL_VISUALIZATION_OUTPUT_METER, I, GROUPS, false, "CMeterSignalDetailSynopticItemView", nullptr},
        {DETAIL_VISUALIZATION_GROUP_SUMMARY, C, ITEMS, false, "CGroupSummaryDetailSynopticItemView", nullptr},
        {DETAIL_VISUALIZATION_BUTTONS, C, ITEMS, false, "CCompactButtonsDetailSynopticItemView", nullptr},
        {DETAIL_VISUALIZATION_BUTTONS, C, GROUPS, false, "CCompactButtonsDetailSynopticItemView", nullptr},
        // The intermediate loudspeaker card has its buttons row: the strip is a blank label.
        {DETAIL_VISUALIZATION_BUTTONS, I, ITEMS, false, "CNotSupportedDetailSynopticItemView", ""},
        // The test model has no temperature block.
        {DETAIL_VISUALIZATION_TEMPERATURE, C, ITEMS, false, "CNotSupportedDetailSynopticItemView", "NOT SUPPORTED"},
        {DETAIL_VISUALIZATION_TEMPERATURE, I, ITEMS, false, "CNotSupportedDetailSynopticItemView", "NOT SUPPORTED"},
        {DETAIL_VISUALIZATION_NAME, C, ITEMS, true, "CStandbyDetailSynopticItemView", nullptr},
        {DETAIL_VISUALIZATION_TEMPERATURE, I, GROUPS, true, "CStandbyDetailSynopticItemView", nullptr},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "detail " << c.detail << " size " << c.size << " environment "
                                          << c.environment << " standby " << c.standby);
        CEnvironment environment(c.environment);
        auto speaker = MakeSpeaker(7, c.size, c.detail);
        speaker->standby = c.standby;
        CSynopticItemView view(speaker, nullptr);
        view.Initialize();
        QWidget* strip = DetailStrip(view.GetChildView());
        EXPECT_EQ(ClassOf(strip).toStdString(), c.strip);
        if (c.text != nullptr)
        {
            auto* label = qobject_cast<QLabel*>(strip);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text().toStdString(), c.text);
        }
    }
}

TEST(SynopticItemView, EveryStatusChangeRebuildsTheCardAndTheItemFollowsItsSizeAndRadius)
{
    CGlobalSettingsController::GetInstance()->SetEnvironmentMode(ENV::ITEMS_ENVIRONMENT);
    auto speaker = MakeSpeaker(8, ITEM_VISUALIZATION_STATUS_COMPACT, DETAIL_VISUALIZATION_NAME);
    CSynopticItemView view(speaker, nullptr);
    view.Initialize();

    struct CASE
    {
        ITEM_VISUALIZATION_STATUS status;
        const char* card;
        QSize content;
        double radius;
    };
    const CASE cases[] = {
        {ITEM_VISUALIZATION_STATUS_INTERMEDIATE, "CIntermediateSynopticItemView", QSize(170, 84), 7.0},
        {ITEM_VISUALIZATION_STATUS_COMPACT, "CCompactSynopticItemView", QSize(83, 40), 5.0},
        // No extended card yet: a zoomed-in item keeps the intermediate one.
        {ITEM_VISUALIZATION_STATUS_EXTENDED, "CIntermediateSynopticItemView", QSize(170, 84), 7.0},
        {ITEM_VISUALIZATION_STATUS_COMPACT, "CCompactSynopticItemView", QSize(83, 40), 5.0},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.card);
        QPointer<QWidget> old_card = view.GetChildView();
        QPointer<QWidget> old_strip = DetailStrip(old_card);
        ASSERT_FALSE(old_strip.isNull());
        speaker->GetVisualizationController().SetVisualizationStatus(c.status);
        QWidget* card = view.GetChildView();
        EXPECT_TRUE(old_card.isNull()) << "the old card is deleted";
        EXPECT_TRUE(old_strip.isNull()) << "and its strip with it";
        EXPECT_EQ(ClassOf(card).toStdString(), c.card);
        // The style sheet fixes the content; the 2 px border lies outside it.
        EXPECT_EQ(card->size(), c.content + QSize(4, 4));
        EXPECT_EQ(speaker->GetGeometryController().GetWidth(), card->width());
        EXPECT_EQ(speaker->GetGeometryController().GetHeight(), card->height());
        EXPECT_EQ(view.size().toSize(), card->size());
        EXPECT_EQ(speaker->GetGeometryController().GetXCornerRadius(), c.radius);
        EXPECT_EQ(speaker->GetGeometryController().GetYCornerRadius(), c.radius);
    }

    // A re-emitted status and a detail change rebuild too.
    QPointer<QWidget> card = view.GetChildView();
    view.RefreshVisualization();
    EXPECT_TRUE(card.isNull());
    QPointer<QWidget> strip = DetailStrip(view.GetChildView());
    speaker->GetVisualizationController().SetDetailVisualizationStatus(DETAIL_VISUALIZATION_BUTTONS);
    EXPECT_TRUE(strip.isNull());
    EXPECT_EQ(ClassOf(DetailStrip(view.GetChildView())).toStdString(), "CCompactButtonsDetailSynopticItemView");
}

TEST(SynopticItemView, RoutingIdFollowsTheWayTheDeviceIsReached)
{
    constexpr unsigned long NONE = static_cast<unsigned long>(-1);
    struct CASE
    {
        DeviceInfoBase::TYPE type;
        unsigned long control, subnet, slave;
        const char* ip;
        const char* text;
    };
    const CASE cases[] = {
        {DeviceInfoBase::KIVON_SERIAL_DEVICE, 1, 0, 3, "", "2.1.3"},
        {DeviceInfoBase::KIVON_SERIAL_DEVICE, NONE, 0, 3, "", "0.1.3"},
        {DeviceInfoBase::KIVON_SERIAL_DEVICE, 1, NONE, NONE, "", "2.0.0"},
        {DeviceInfoBase::KIVON_SERIAL_DEVICE, NONE, 0, NONE, "", "0.0.0"},
        {DeviceInfoBase::KIVON_SERIAL_DEVICE, 1, 0, NONE, "", "0.0.0"},
        {DeviceInfoBase::KIVON_USB_DEVICE, NONE, NONE, NONE, "", "TESTPRODUCT USB"},
        {DeviceInfoBase::KIVON_DANTE_DEVICE, 1, 0, 3, "", "0.0.0.0"},
        {DeviceInfoBase::KIVON_DANTE_DEVICE, 1, 0, 3, "10.1.2.3", "10.1.2.3"},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.text);
        auto speaker = MakeSpeaker(9, ITEM_VISUALIZATION_STATUS_COMPACT, DETAIL_VISUALIZATION_MODEL_ROUTING);
        const auto identity = speaker->GetCommDeviceIdentityController();
        identity->SetProductName(QStringLiteral("TESTPRODUCT"));
        identity->SetDeviceInfoType(c.type);
        identity->SetControlUID(c.control);
        identity->SetSubNetId(c.subnet);
        identity->SetSlaveId(c.slave);
        identity->SetIpAddress(QString::fromLatin1(c.ip));
        CRoutingIdDetailSynopticItemView label(speaker, nullptr);
        label.Initialize();
        EXPECT_EQ(label.text().toStdString(), c.text);
    }
}

TEST(SynopticItemView, DeviceTextIsShownAsPlainText)
{
    CGlobalSettingsController::GetInstance()->SetEnvironmentMode(ENV::ITEMS_ENVIRONMENT);
    const QString name = QStringLiteral("<b>x</b>");
    auto speaker = MakeSpeaker(10, ITEM_VISUALIZATION_STATUS_INTERMEDIATE, DETAIL_VISUALIZATION_MODEL_ROUTING);
    speaker->SetCustomName(name);
    speaker->GetCommDeviceIdentityController()->SetProductName(QStringLiteral("<i>model</i>"));
    CSynopticItemView view(speaker, nullptr);
    view.Initialize();
    auto* card = qobject_cast<CIntermediateSynopticItemView*>(view.GetChildView());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetShownName(), name);
    const QList<QLabel*> labels = card->findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    for (QLabel* label : labels)
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << ClassOf(label).toStdString();

    speaker->standby = true;
    CStandbyDetailSynopticItemView standby(speaker, nullptr);
    standby.Initialize();
    EXPECT_EQ(standby.GetText(), name + QStringLiteral("\nstand-by"));
    for (QLabel* label : standby.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

TEST(SynopticItemView, TheNameLabelFollowsNameUpdatesOnly)
{
    CGlobalSettingsController::GetInstance()->SetEnvironmentMode(ENV::ITEMS_ENVIRONMENT);
    auto speaker = MakeSpeaker(11, ITEM_VISUALIZATION_STATUS_INTERMEDIATE, DETAIL_VISUALIZATION_NAME);
    speaker->SetCustomName(QStringLiteral("first"));
    CSynopticItemView view(speaker, nullptr);
    view.Initialize();
    auto* card = qobject_cast<CIntermediateSynopticItemView*>(view.GetChildView());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetShownName(), QStringLiteral("first"));
    card->SetName(QStringLiteral("stale"));
    emit speaker->UpdateData(GAIN_OBJ_TYPE_ID, 0);
    EXPECT_EQ(card->GetShownName(), QStringLiteral("stale"));
    speaker->SetCustomName(QStringLiteral("second"));
    emit speaker->UpdateData(NAME_OBJ_TYPE_ID, 0);
    EXPECT_EQ(card->GetShownName(), QStringLiteral("second"));
}

TEST(SynopticItemView, TheNameEditRenamesTheItemAndIsDisabledInShowMode)
{
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    auto speaker = MakeSpeaker(12, ITEM_VISUALIZATION_STATUS_COMPACT, DETAIL_VISUALIZATION_NAME);
    CNameDetailSynopticItemView edit(speaker, nullptr);
    edit.Initialize();
    EXPECT_EQ(edit.maxLength(), speaker->GetCustomNameMaxLength());
    // Without a device the controller keeps the name itself.
    edit.setText(QStringLiteral("Left fill"));
    emit edit.EditFinishedAndValidated();
    EXPECT_EQ(speaker->GetCustomName(), QStringLiteral("Left fill"));
    EXPECT_TRUE(edit.isEnabled());
    settings->SetShowModeStatus(true);
    EXPECT_FALSE(edit.isEnabled());
    settings->SetShowModeStatus(false);
    EXPECT_TRUE(edit.isEnabled());
}

TEST(SynopticItemView, FrameStatusPropertiesFollowTheDeviceAndSelectionIsFrozenFullScreen)
{
    CGlobalSettingsController::GetInstance()->SetEnvironmentMode(ENV::ITEMS_ENVIRONMENT);
    auto speaker = MakeSpeaker(13, ITEM_VISUALIZATION_STATUS_COMPACT, DETAIL_VISUALIZATION_NAME);
    CSynopticItemView view(speaker, nullptr);
    view.Initialize();
    QWidget* card = view.GetChildView();
    speaker->SetSynopticItemStatus(SYNOPTIC_ITEM_ONLINE);
    speaker->SetDiagnosticItemStatus(DIAGNOSTIC_WARNING);
    auto* child = qobject_cast<CChildItemView*>(card);
    ASSERT_NE(child, nullptr);
    child->ManageRefreshRealTimeData();
    EXPECT_EQ(card->property("_Synoptic_Item_Status").toInt(), 3);
    EXPECT_EQ(card->property("_Diagnostic_Synoptic_Status").toInt(), 4);
    EXPECT_EQ(card->property("_Comm_Device_Synoptic_Item_Type_Status").toInt(), 1);

    speaker->SetIsSelected(true);
    EXPECT_EQ(card->property("_Item_Selection_Status").toInt(), 1);
    speaker->SetFullScreenStatus(true);
    speaker->SetIsSelected(false);
    EXPECT_EQ(card->property("_Item_Selection_Status").toInt(), 1);
    speaker->SetFullScreenStatus(false);
    speaker->SetIsSelected(false);
    EXPECT_EQ(card->property("_Item_Selection_Status").toInt(), 2);
}

TEST(SynopticItemView, GroupTicksShowTheItemsSpeakerGroupsElseItsAmplifierGroups)
{
    CGlobalSettingsController::GetInstance()->SetEnvironmentMode(ENV::ITEMS_ENVIRONMENT);
    CLogicalGroupagesDeviceController& groups = CSynopticItemsController::GetInstance()->GetGroupagesController();
    vktest::CGroupTableDouble table;
    table.Add({AUDIO_SPEAKER_GROUPAGE, 3, QColor(Qt::red), {20, 21}});
    table.Add({ARC_SUB_AUDIO_SPEAKER_GROUPAGE, 4, QColor(Qt::yellow), {20, 22}});
    table.Add({AUDIO_SPEAKER_GROUPAGE, 5, QColor(Qt::green), {20}});
    table.Add({AUDIO_AMPLIFIER_GROUPAGE, 6, QColor(Qt::blue), {20, 22}});
    table.Add({AUDIO_AMPLIFIER_GROUPAGE, 7, QColor(Qt::cyan), {22}});
    const auto colours = [](QWidget* card)
    {
        QList<QColor> found;
        for (CGroupTick* tick : card->findChildren<CGroupTick*>())
            found.append(tick->GetBackground());
        return found;
    };

    // No table: no group, no tick.
    auto alone = MakeSpeaker(20, ITEM_VISUALIZATION_STATUS_COMPACT, DETAIL_VISUALIZATION_NAME);
    CCompactSynopticItemView before(alone, nullptr);
    before.Initialize();
    EXPECT_TRUE(colours(&before).isEmpty());

    groups.SetGroupTable(&table);
    struct CASE
    {
        SYNOPTIC_ITEM_UID uid;
        GROUPAGE_ITEM_TYPE shown_in_type;
        GROUPAGE_ITEM_UID shown_in;
        QList<QColor> ticks;
    };
    const CASE cases[] = {
        {20, GROUPAGE_UNDEF, UNDEFINED_GROUPAGE_ITEM_UID, {Qt::red, Qt::green}},
        {20, AUDIO_SPEAKER_GROUPAGE, 5, {Qt::red}},
        {22, GROUPAGE_UNDEF, UNDEFINED_GROUPAGE_ITEM_UID, {Qt::blue, Qt::cyan}},
        {23, GROUPAGE_UNDEF, UNDEFINED_GROUPAGE_ITEM_UID, {}},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.uid);
        auto speaker = MakeSpeaker(c.uid, ITEM_VISUALIZATION_STATUS_COMPACT, DETAIL_VISUALIZATION_NAME);
        CGroupCentralCompactSynopticItemView card(speaker, nullptr);
        card.ManageVisualizationGroupageSetting(c.shown_in_type, c.shown_in);
        card.Initialize();
        EXPECT_EQ(colours(&card), c.ticks);
    }

    // A group change reaches the members' cards through their item.
    table.Add({AUDIO_SPEAKER_GROUPAGE, 8, QColor(Qt::magenta), {20}});
    emit alone->GroupOperationChanged();
    EXPECT_EQ(colours(&before), (QList<QColor>{Qt::red, Qt::green, Qt::magenta}));
    groups.SetGroupTable(nullptr);
}

TEST(SynopticItemView, GroupSummaryAddsTheItemsSpeakerGroupsToItsOwnGainAndDelay)
{
    CLogicalGroupagesDeviceController& groups = CSynopticItemsController::GetInstance()->GetGroupagesController();
    struct CASE
    {
        const char* name;
        double own_gain_db;
        double own_delay_ms;
        QList<vktest::CGroupTableDouble::GROUP> table;
        ITEM_VISUALIZATION_STATUS size;
        ENV environment;
        const char* gain_label;
        const char* gain;
        const char* delay;
    };
    const ITEM_VISUALIZATION_STATUS C = ITEM_VISUALIZATION_STATUS_COMPACT;
    const ITEM_VISUALIZATION_STATUS I = ITEM_VISUALIZATION_STATUS_INTERMEDIATE;
    const CASE cases[] = {
        {"own group adds",
         -3.0,
         2.0,
         {{AUDIO_SPEAKER_GROUPAGE, 1, Qt::red, {30}, -60.0, 1.5, 0.25}},
         C,
         ENV::ITEMS_ENVIRONMENT,
         "GAIN: ",
         "-1.5",
         "2.25"},
        {"intermediate labels",
         -3.0,
         2.0,
         {{AUDIO_SPEAKER_GROUPAGE, 1, Qt::red, {30}, -60.0, 1.5, 0.25}},
         I,
         ENV::ITEMS_ENVIRONMENT,
         "TOT GAIN : ",
         "-1.5",
         "2.25"},
        {"group environment is compact",
         2.0,
         0.0,
         {{AUDIO_SPEAKER_GROUPAGE, 1, Qt::red, {30}, -60.0, 0.5, 0.0}},
         I,
         ENV::GROUPS_ENVIRONMENT,
         "GAIN: ",
         "2.5",
         "0.00"},
        {"at the group's minimum",
         -3.0,
         0.0,
         {{AUDIO_SPEAKER_GROUPAGE, 1, Qt::red, {30}, -1.5, 1.5, 0.0}},
         C,
         ENV::ITEMS_ENVIRONMENT,
         "GAIN: ",
         "-\xe2\x88\x9e",
         "0.00"},
        {"no group at all", -3.0, 0.0, {}, C, ENV::ITEMS_ENVIRONMENT, "GAIN: ", "-3", "0.00"},
        // The silence mark is the item's own group's: another group's higher minimum is not.
        {"another item's group",
         -3.0,
         0.0,
         {{AUDIO_SPEAKER_GROUPAGE, 1, Qt::red, {31}, 0.0, 6.0, 0.0}},
         C,
         ENV::ITEMS_ENVIRONMENT,
         "GAIN: ",
         "-3",
         "0.00"},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        CEnvironment environment(c.environment);
        vktest::CGroupTableDouble table;
        for (const auto& group : c.table)
            table.Add(group);
        groups.SetGroupTable(&table);
        auto speaker = MakeSpeaker(30, c.size, DETAIL_VISUALIZATION_GROUP_SUMMARY);
        CGeneralDataObjectListController& objects = speaker->GetGeneralDataObjectListController();
        objects.SetValue(GAIN_OBJ_TYPE_ID, speaker->GetBlockID(vktest::CTestSpeaker::B(4)),
                         std::pow(10.0, c.own_gain_db / 20.0));
        objects.SetValue(DELAY_OBJ_TYPE_ID, speaker->GetBlockID(vktest::CTestSpeaker::B(5)), c.own_delay_ms * 1000.0);
        CGroupSummaryDetailSynopticItemView strip(speaker, nullptr);
        strip.Initialize();
        EXPECT_EQ(strip.GetGainLabel().toStdString(), c.gain_label);
        EXPECT_EQ(strip.GetGainText(), QString::fromUtf8(c.gain));
        EXPECT_EQ(strip.GetDelayText().toStdString(), c.delay);
        groups.SetGroupTable(nullptr);
    }
}

TEST(SynopticItemView, GroupSummaryFollowsGainAndDelayChangesOnly)
{
    CGlobalSettingsController::GetInstance()->SetEnvironmentMode(ENV::ITEMS_ENVIRONMENT);
    auto speaker = MakeSpeaker(32, ITEM_VISUALIZATION_STATUS_COMPACT, DETAIL_VISUALIZATION_GROUP_SUMMARY);
    CGroupSummaryDetailSynopticItemView strip(speaker, nullptr);
    strip.Initialize();
    EXPECT_EQ(strip.GetGainText(), QStringLiteral("0"));
    const int gain_block = speaker->GetBlockID(vktest::CTestSpeaker::B(4));
    speaker->GetGeneralDataObjectListController().SetValue(GAIN_OBJ_TYPE_ID, gain_block, 2.0);
    emit speaker->UpdateData(MUTE_OBJ_TYPE_ID, gain_block);
    EXPECT_EQ(strip.GetGainText(), QStringLiteral("0"));
    emit speaker->UpdateData(GAIN_OBJ_TYPE_ID, gain_block);
    EXPECT_EQ(strip.GetGainText(), QStringLiteral("6.0206"));

    // Any group's gain change refreshes the values.
    vktest::CGroupTableDouble table;
    table.Add({AUDIO_SPEAKER_GROUPAGE, 2, Qt::red, {32}, -90.0, 1.0, 0.0});
    CLogicalGroupagesDeviceController& groups = CSynopticItemsController::GetInstance()->GetGroupagesController();
    groups.SetGroupTable(&table);
    emit groups.UpdateGroupData(AUDIO_SPEAKER_GROUPAGE, 9, GAIN_OBJ_TYPE_ID);
    EXPECT_EQ(strip.GetGainText(), QStringLiteral("7.0"));
    groups.SetGroupTable(nullptr);
}

namespace
{
// The input rows a Dante or Y4Lor loudspeaker adds: input meter, digital input meter, input
// selector with its source names.
QVector<ConfigurationRecord> InputRows(bool selector)
{
    const auto meter = [] { return CRealDataObjModel(-100.0, -100.0, 20.0, 1.0, 0.0, QStringLiteral("dB")); };
    QVector<ConfigurationRecord> rows{
        ConfigurationRecord(vktest::CTestSpeaker::B(7), METER_SIGNAL_OBJ_TYPE_ID, 0, meter(), false, false,
                            NO_LOCK_CONTEXT),
        ConfigurationRecord(vktest::CTestSpeaker::B(206), METER_SIGNAL_OBJ_TYPE_ID, 1, meter(), false, false,
                            NO_LOCK_CONTEXT),
    };
    if (selector)
        rows.append(ConfigurationRecord(vktest::CTestSpeaker::B(123), SWITCH_OBJ_TYPE_ID, 2,
                                        CStatusDataObjModel(0, 0, 3, {"ANALOG IN", "AES", "NET A", "NET B"}), true,
                                        true, NO_LOCK_CONTEXT));
    return rows;
}
}

TEST(SynopticItemView, MeterStripReadsTheBlockAndRangeOfTheActiveSource)
{
    CGlobalSettingsController::GetInstance()->SetEnvironmentMode(ENV::ITEMS_ENVIRONMENT);
    struct CASE
    {
        const char* name;
        SYNOPTIC_ITEM_PRODUCT product;
        int source;
        int meter_block_type;
        double maximum;
        const char* text;
    };
    const CASE cases[] = {
        {"analog product", ZYO_L3952, 0, 7, 20.0, "ANALOG"},
        {"Dante on its analog input", ZYO_L573_DANTE, 0, 7, 20.0, "ANALOG IN"},
        {"Dante on a network input", ZYO_L573_DANTE, 2, 7, 0.0, "NET A"},
        {"Y4Lor on AES", ZYO_L3952_Y4LOR, 1, 7, 20.0, "AES"},
        {"Y4Lor on a network input", ZYO_L3952_Y4LOR, 3, 206, 0.0, "NET B"},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto speaker = QSharedPointer<vktest::CTestSpeaker>::create(40, c.product, InputRows(true));
        speaker->GetVisualizationController().SetVisualizationStatus(ITEM_VISUALIZATION_STATUS_INTERMEDIATE, true);
        speaker->GetVisualizationController().SetDetailVisualizationStatus(DETAIL_VISUALIZATION_INPUT_METER, true);
        const int selector = speaker->GetBlockID(vktest::CTestSpeaker::B(123));
        speaker->GetGeneralDataObjectListController().SetStatus(SWITCH_OBJ_TYPE_ID, selector, c.source);
        CMeterSignalDetailSynopticItemView strip(speaker, nullptr);
        strip.Initialize();
        ASSERT_TRUE(strip.IsSupported());
        EXPECT_EQ(strip.GetMeterBlockId(), speaker->GetBlockID(vktest::CTestSpeaker::B(c.meter_block_type)));
        const auto scale = strip.GetMeterController()->GetScaleController();
        EXPECT_EQ(scale->GetMinScaleValue(), -60.0);
        EXPECT_EQ(scale->GetMaxScaleValue(), c.maximum);
        EXPECT_EQ(strip.GetSourceText().toStdString(), c.text);

        // The level follows the block of the active source.
        speaker->GetGeneralDataObjectListController().SetValue(METER_SIGNAL_OBJ_TYPE_ID, strip.GetMeterBlockId(),
                                                               -12.0);
        EXPECT_EQ(strip.GetSpecificMeterValue(), -12.0);
    }

    // A change of source re-ranges the meter when the device signals it.
    auto speaker = QSharedPointer<vktest::CTestSpeaker>::create(41, ZYO_L573_DANTE, InputRows(true));
    speaker->GetVisualizationController().SetVisualizationStatus(ITEM_VISUALIZATION_STATUS_COMPACT, true);
    speaker->GetVisualizationController().SetDetailVisualizationStatus(DETAIL_VISUALIZATION_INPUT_METER, true);
    CMeterSignalDetailSynopticItemView strip(speaker, nullptr);
    strip.Initialize();
    EXPECT_EQ(strip.GetMeterController()->GetScaleController()->GetMaxScaleValue(), 20.0);
    speaker->GetGeneralDataObjectListController().SetStatus(SWITCH_OBJ_TYPE_ID,
                                                            speaker->GetBlockID(vktest::CTestSpeaker::B(123)), 1);
    emit speaker->ManageSetActiveInputChange();
    EXPECT_EQ(strip.GetMeterController()->GetScaleController()->GetMaxScaleValue(), 0.0);
}

TEST(SynopticItemView, OutputMeterShowsTheLoudestUnmutedWayAndEveryWayMutedIsTheFloor)
{
    CGlobalSettingsController::GetInstance()->SetEnvironmentMode(ENV::ITEMS_ENVIRONMENT);
    auto speaker = MakeSpeaker(42, ITEM_VISUALIZATION_STATUS_COMPACT, DETAIL_VISUALIZATION_OUTPUT_METER);
    CMeterSignalDetailSynopticItemView strip(speaker, nullptr);
    strip.Initialize();
    ASSERT_TRUE(strip.IsSupported());
    EXPECT_EQ(strip.GetMeterController()->GetScaleController()->GetMaxScaleValue(), 0.0);
    EXPECT_TRUE(strip.GetSourceText().isEmpty());
    CGeneralDataObjectListController& objects = speaker->GetGeneralDataObjectListController();
    const double levels[] = {-10.0, -20.0, -30.0};
    for (int way = 0; way < 3; ++way)
        objects.SetValue(METER_SIGNAL_OBJ_TYPE_ID, speaker->GetBlockID(vktest::CTestSpeaker::B(10 + 7 * way)),
                         levels[way]);
    EXPECT_EQ(strip.GetSpecificMeterValue(), -10.0);
    objects.SetStatus(MUTE_OBJ_TYPE_ID, speaker->Way(0), 1);
    EXPECT_EQ(strip.GetSpecificMeterValue(), -20.0);
    objects.SetStatus(MUTE_OBJ_TYPE_ID, speaker->Way(1), 1);
    objects.SetStatus(MUTE_OBJ_TYPE_ID, speaker->Way(2), 1);
    EXPECT_EQ(strip.GetSpecificMeterValue(), -60.0);

    // The lamp: the deepest reduction of an unmuted way; a high level is held.
    CCompBaseLed* led = strip.GetCompressionLed();
    ASSERT_NE(led, nullptr);
    EXPECT_FALSE(led->isHidden());
    objects.SetStatus(MUTE_OBJ_TYPE_ID, speaker->Way(2), 0);
    objects.SetValue(METER_GAIN_REDUCTION_OBJ_TYPE_ID, speaker->GetBlockID(vktest::CTestSpeaker::B(15)), -6.0);
    objects.SetValue(METER_GAIN_REDUCTION_OBJ_TYPE_ID, speaker->GetBlockID(vktest::CTestSpeaker::B(29)), -1.0);
    strip.UpdateDynamicProperties();
    EXPECT_EQ(led->property(CCompBaseLed::PROPERTY_NAME).toInt(), COMPRESSION_MEDIUM)
        << "the muted way's -6 dB is left out";
    objects.SetValue(METER_GAIN_REDUCTION_OBJ_TYPE_ID, speaker->GetBlockID(vktest::CTestSpeaker::B(29)), -4.0);
    strip.UpdateDynamicProperties();
    EXPECT_EQ(led->property(CCompBaseLed::PROPERTY_NAME).toInt(), COMPRESSION_HIGH);
    objects.SetValue(METER_GAIN_REDUCTION_OBJ_TYPE_ID, speaker->GetBlockID(vktest::CTestSpeaker::B(29)), 0.0);
    strip.UpdateDynamicProperties();
    EXPECT_TRUE(led->IsHolding());
    EXPECT_EQ(led->property(CCompBaseLed::PROPERTY_NAME).toInt(), COMPRESSION_HIGH) << "held";
}

TEST(SynopticItemView, AModelTableWithoutWhatTheMeterReadsShowsNotSupportedAndSaysItOnce)
{
    CGlobalSettingsController::GetInstance()->SetEnvironmentMode(ENV::ITEMS_ENVIRONMENT);
    // A Dante product without its input selector.
    auto speaker = QSharedPointer<vktest::CTestSpeaker>::create(43, ZYO_L573_DANTE, InputRows(false));
    speaker->GetVisualizationController().SetVisualizationStatus(ITEM_VISUALIZATION_STATUS_COMPACT, true);
    speaker->GetVisualizationController().SetDetailVisualizationStatus(DETAIL_VISUALIZATION_INPUT_METER, true);
    CMeterSignalDetailSynopticItemView strip(speaker, nullptr);
    strip.Initialize();
    EXPECT_FALSE(strip.IsSupported());
    EXPECT_EQ(strip.GetSourceText(), QStringLiteral("NOT SUPPORTED"));
    // The refresh path reads nothing more and reports nothing.
    for (int tick = 0; tick < 3; ++tick)
    {
        strip.ManageRefreshRealTimeData();
        strip.UpdateDynamicProperties();
    }
    EXPECT_EQ(strip.GetSpecificMeterValue(), -60.0);
}

TEST(SynopticItemView, AudioWayMeterRangesFollowTheWayAndTheActiveSource)
{
    struct CASE
    {
        const char* name;
        SYNOPTIC_ITEM_PRODUCT product;
        bool input;
        int source;
        double maximum;
        bool infinity_label;
    };
    const CASE cases[] = {
        {"output way", ZYO_L3952, false, 0, 0.0, true},
        {"analog input", ZYO_L3952, true, 0, 20.0, false},
        {"Dante input on its analog source", ZYO_L573_DANTE, true, 0, 20.0, false},
        {"Dante input on a network source", ZYO_L573_DANTE, true, 1, 0.0, false},
        {"Y4Lor input on a network source", ZYO_L3952_Y4LOR, true, 3, 0.0, false},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto speaker = QSharedPointer<vktest::CTestSpeaker>::create(50, c.product, InputRows(true));
        speaker->GetGeneralDataObjectListController().SetStatus(
            SWITCH_OBJ_TYPE_ID, speaker->GetBlockID(vktest::CTestSpeaker::B(123)), c.source);
        CAudioWayController way(speaker);
        way.Initialize(speaker->GetBlockID(vktest::CTestSpeaker::B(c.input ? 7 : 10)), c.input,
                       ObjectBlockType::MAX_BLOCK_TYPE_ID);
        ASSERT_TRUE(way.IsSignalMeterManaged());
        const auto scale = way.GetSignalMeterController()->GetScaleController();
        EXPECT_EQ(scale->GetMinScaleValue(), -60.0);
        EXPECT_EQ(scale->GetMaxScaleValue(), c.maximum);
        bool infinity = false;
        for (const CScaleConfiguration& mark : scale->GetScaleEntries())
            infinity = infinity || mark.GetText() == QStringLiteral("-") + QChar(0x221E);
        EXPECT_EQ(infinity, c.infinity_label);
    }
    // The Y4Lor input on a network source meters the digital input block.
    auto y4lor = QSharedPointer<vktest::CTestSpeaker>::create(51, ZYO_L3952_Y4LOR, InputRows(true));
    y4lor->GetGeneralDataObjectListController().SetStatus(SWITCH_OBJ_TYPE_ID,
                                                          y4lor->GetBlockID(vktest::CTestSpeaker::B(123)), 3);
    CAudioWayController input(y4lor);
    input.Initialize(y4lor->GetBlockID(vktest::CTestSpeaker::B(7)), true, ObjectBlockType::MAX_BLOCK_TYPE_ID);
    EXPECT_EQ(input.GetMeterBlockIds(), QList<int>{y4lor->GetBlockID(vktest::CTestSpeaker::B(206))});

    // One scale refresh per change of the source, none for other switches.
    QSignalSpy rescales(&input, &CAudioWayController::RefreshScaleMeter);
    emit y4lor->UpdateData(SWITCH_OBJ_TYPE_ID, y4lor->GetBlockID(vktest::CTestSpeaker::B(123)));
    emit y4lor->UpdateData(SWITCH_OBJ_TYPE_ID, y4lor->GetBlockID(vktest::CTestSpeaker::B(67)));
    EXPECT_EQ(rescales.count(), 1);
}

TEST(SynopticItemView, AudioWayHashEveryWayMutedRestsAndAMutedWayDisablesItsMeters)
{
    auto speaker = MakeSpeaker(52, ITEM_VISUALIZATION_STATUS_COMPACT, DETAIL_VISUALIZATION_NAME);
    CGeneralDataObjectListController& objects = speaker->GetGeneralDataObjectListController();
    QHash<int, int> meters;
    QHash<int, int> comps;
    ASSERT_TRUE(speaker->GetBlockIDHashGroup(OUT_METER_BLOCK_ID_GROUP, meters));
    ASSERT_TRUE(speaker->GetBlockIDHashGroup(OUT_COMP_BLOCK_ID_GROUP, comps));
    for (int way = 0; way < 3; ++way)
    {
        objects.SetValue(METER_SIGNAL_OBJ_TYPE_ID, speaker->GetBlockID(vktest::CTestSpeaker::B(10 + 7 * way)), -5.0);
        objects.SetValue(METER_GAIN_REDUCTION_OBJ_TYPE_ID, speaker->GetBlockID(vktest::CTestSpeaker::B(15 + 7 * way)),
                         -4.0);
        objects.SetStatus(MUTE_OBJ_TYPE_ID, speaker->Way(way), 1);
    }
    CAudioWayController output(speaker);
    output.Initialize(meters, comps);
    EXPECT_FALSE(output.IsMuteManaged());
    // From rest a level rises at once: every way muted keeps the floor, one unmuted way shows.
    output.GetSignalMeterController()->ResetMeterToMin();
    output.ManageRefreshRealTimeData();
    EXPECT_EQ(output.GetSignalMeterController()->GetValue(), -60.0);
    EXPECT_EQ(output.GetCompMeterController()->GetValue(), 0.0);
    objects.SetStatus(MUTE_OBJ_TYPE_ID, speaker->Way(1), 0);
    output.ManageRefreshRealTimeData();
    EXPECT_EQ(output.GetSignalMeterController()->GetValue(), -5.0);
    EXPECT_EQ(output.GetCompMeterController()->GetValue(), -4.0);
    objects.SetStatus(MUTE_OBJ_TYPE_ID, speaker->Way(1), 1);

    // A way with its own mute: its meters are enabled exactly while it is not muted.
    CAudioWayController way(speaker);
    way.Initialize(speaker->GetBlockID(vktest::CTestSpeaker::B(10)), speaker->GetBlockID(vktest::CTestSpeaker::B(15)),
                   speaker->Way(0), false, ObjectBlockType::OBJ_BLOCK_TYPE_ID(208));
    EXPECT_FALSE(way.IsStateManaged()) << "the model has no block of that type";
    EXPECT_FALSE(way.GetSignalMeterController()->GetEnabled());
    EXPECT_FALSE(way.GetCompMeterController()->GetEnabled());
    speaker->SetGeneralMuteValue(false, speaker->Way(0), INTERACTION_TYPE::DEVICE);
    EXPECT_TRUE(way.GetSignalMeterController()->GetEnabled());
    EXPECT_TRUE(way.GetCompMeterController()->GetEnabled());
}

TEST(SynopticItemView, InputAttenuationShowsTheDeviceGainAndOnlyUserMovesSetIt)
{
    auto speaker = MakeSpeaker(53, ITEM_VISUALIZATION_STATUS_COMPACT, DETAIL_VISUALIZATION_NAME);
    auto controller = QSharedPointer<CInputAttenuationController>::create(speaker);
    controller->Initialize();
    CInputAttenuationView view(controller, nullptr);
    view.SetCaption(QStringLiteral("GAIN"));
    view.Initialize();
    EXPECT_EQ(view.GetCaption(), QStringLiteral("GAIN"));
    const auto slider = controller->GetSliderController();
    EXPECT_EQ(controller->GetInputAttenuationValue(), 0.0) << "a gain of 1.0 reads 0 dB";
    EXPECT_EQ(slider->GetScaleController()->GetMinScaleValue(), speaker->GetMinLocalGainDb());

    // A stored gain moves the fader and is not set again.
    QSignalSpy user_values(slider.data(), &CSliderController::SliderValueChanged);
    const int block = controller->GetInputAttenuationBlockID();
    speaker->GetGeneralDataObjectListController().SetValue(GAIN_OBJ_TYPE_ID, block, 0.3);
    emit speaker->UpdateData(GAIN_OBJ_TYPE_ID, block);
    EXPECT_NEAR(slider->GetValue(), 20.0 * std::log10(0.3), 1e-9);
    EXPECT_EQ(user_values.count(), 0);
    // Another block or kind leaves the fader alone.
    speaker->GetGeneralDataObjectListController().SetValue(GAIN_OBJ_TYPE_ID, block, 0.5);
    emit speaker->UpdateData(DELAY_OBJ_TYPE_ID, block);
    emit speaker->UpdateData(GAIN_OBJ_TYPE_ID, block + 5);
    EXPECT_NEAR(slider->GetValue(), 20.0 * std::log10(0.3), 1e-9);
}

TEST(SynopticItemView, ChecksShowWhatTheLoudspeakerSupportsAndIdentifyFollowsItsLed)
{
    CGlobalSettingsController::GetInstance()->SetEnvironmentMode(ENV::ITEMS_ENVIRONMENT);
    struct CASE
    {
        ITEM_VISUALIZATION_STATUS size;
        bool flash_led;
        const char* test_text;
        const char* identify_text;
    };
    const CASE cases[] = {
        {ITEM_VISUALIZATION_STATUS_COMPACT, true, "T", "I"},
        {ITEM_VISUALIZATION_STATUS_INTERMEDIATE, true, "Test", "Identify"},
        {ITEM_VISUALIZATION_STATUS_COMPACT, false, "T", "I"},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.test_text + std::string(c.flash_led ? " with LED" : " without LED"));
        QVector<ConfigurationRecord> rows;
        if (c.flash_led)
            rows.append(ConfigurationRecord(vktest::CTestSpeaker::B(90), OBJECT_TYPE_ID(25), 0,
                                            CStatusDataObjModel(0, 0, 1), false, true, NO_LOCK_CONTEXT));
        auto speaker = QSharedPointer<vktest::CTestSpeaker>::create(60, ZYO_L3952, rows);
        speaker->GetVisualizationController().SetVisualizationStatus(c.size, true);
        CAudioChecksDetailSynopticItemView strip(speaker, nullptr);
        strip.Initialize();
        auto* test = qobject_cast<QAbstractButton*>(strip.GetTestButton());
        QAbstractButton* identify = strip.GetIdentifyButton();
        EXPECT_EQ(test->text().toStdString(), c.test_text);
        EXPECT_FALSE(test->isHidden()) << "the model has speaker-test blocks";
        EXPECT_FALSE(test->isEnabled()) << "not on line";
        EXPECT_EQ(test->property("_Item_Visualization_Status").toInt(), static_cast<int>(c.size));
        EXPECT_EQ(identify->isHidden(), !c.flash_led);
        EXPECT_EQ(identify->isCheckable(), c.flash_led);
        if (!c.flash_led)
            continue;
        EXPECT_EQ(identify->text().toStdString(), c.identify_text);
        // The LED switched on and off by the device moves the button.
        const int led = speaker->GetBlockID(vktest::CTestSpeaker::B(90));
        speaker->GetGeneralDataObjectListController().SetStatus(OBJECT_TYPE_ID(25), led, 1);
        emit speaker->UpdateData(OBJECT_TYPE_ID(25), led);
        EXPECT_TRUE(identify->isChecked());
        speaker->GetGeneralDataObjectListController().SetStatus(OBJECT_TYPE_ID(25), led, 0);
        emit speaker->UpdateData(OBJECT_TYPE_ID(25), led);
        EXPECT_FALSE(identify->isChecked());
    }
}

TEST(SynopticItemView, TemperatureStripScaleTextsFollowTheSizeAndTheMeterShowsThePercentage)
{
    CGlobalSettingsController::GetInstance()->SetEnvironmentMode(ENV::ITEMS_ENVIRONMENT);
    const QVector<ConfigurationRecord> rows{ConfigurationRecord(
        vktest::CTestSpeaker::B(11), TEMPERATURE_OBJ_TYPE_ID, 0,
        CRealDataObjModel(20.0, 0.0, 80.0, 1.0, 0.0, QStringLiteral("C")), false, false, NO_LOCK_CONTEXT)};
    for (const ITEM_VISUALIZATION_STATUS size :
         {ITEM_VISUALIZATION_STATUS_COMPACT, ITEM_VISUALIZATION_STATUS_INTERMEDIATE})
    {
        auto speaker = QSharedPointer<vktest::CTestSpeaker>::create(61, ZYO_L3952, rows);
        speaker->GetVisualizationController().SetVisualizationStatus(size, true);
        speaker->GetVisualizationController().SetDetailVisualizationStatus(DETAIL_VISUALIZATION_TEMPERATURE, true);
        CSynopticItemView view(speaker, nullptr);
        view.Initialize();
        auto* strip = dynamic_cast<CAudioTemperatureDetailSynopticItemView*>(DetailStrip(view.GetChildView()));
        ASSERT_NE(strip, nullptr) << "the model has a temperature block";
        const QList<CScaleConfiguration> marks = strip->GetMeterController()->GetScaleController()->GetScaleEntries();
        ASSERT_EQ(marks.size(), 2);
        const bool compact = size == ITEM_VISUALIZATION_STATUS_COMPACT;
        EXPECT_EQ(marks.at(0).GetText(), compact ? QStringLiteral("C") : QStringLiteral("COLD"));
        EXPECT_EQ(marks.at(1).GetText(), compact ? QStringLiteral("H") : QStringLiteral("HOT"));
        speaker->GetGeneralDataObjectListController().SetValue(TEMPERATURE_OBJ_TYPE_ID,
                                                               speaker->GetBlockID(vktest::CTestSpeaker::B(11)), 60.0);
        strip->ManageRefreshRealTimeData();
        EXPECT_GT(speaker->GetPercentAmpTempMaxValue(), 0.0);
        EXPECT_EQ(strip->GetMeterController()->GetValue(), speaker->GetPercentAmpTempMaxValue());
    }
}

TEST(SynopticItemView, PresetStripShowsTheFirstSwitchAndTheFurtherPresets)
{
    CGlobalSettingsController::GetInstance()->SetEnvironmentMode(ENV::ITEMS_ENVIRONMENT);
    const auto preset_row = [](int block_type, int index, QStringList aliases)
    {
        return ConfigurationRecord(vktest::CTestSpeaker::B(block_type), SWITCH_OBJ_TYPE_ID, index,
                                   CStatusDataObjModel(0, 0, aliases.size() - 1, aliases), true, true, NO_LOCK_CONTEXT);
    };
    struct CASE
    {
        const char* name;
        ITEM_VISUALIZATION_STATUS size;
        int hpf_status;
        bool with_61;
        bool with_62;
        const char* value;
        bool units;
        const char* presets; // A + " " + B, or null for none
    };
    const ITEM_VISUALIZATION_STATUS C = ITEM_VISUALIZATION_STATUS_COMPACT;
    const ITEM_VISUALIZATION_STATUS I = ITEM_VISUALIZATION_STATUS_INTERMEDIATE;
    const CASE cases[] = {
        {"whole number, intermediate", I, 1, false, false, "80", true, nullptr},
        {"not a whole number", I, 2, false, false, "1.5k", false, nullptr},
        {"whole number, compact", C, 0, false, false, "75", true, nullptr},
        {"two presets, intermediate", I, 1, true, true, "80", true, "DELAY ARRAY"},
        {"two presets, compact", C, 1, true, true, "80", true, "DELAY ARRAY"},
        {"only the second preset", I, 1, false, true, "80", true, "ARRAY "},
    };
    for (const CASE& c : cases)
    {
        SCOPED_TRACE(c.name);
        QVector<ConfigurationRecord> rows;
        if (c.with_61)
            rows.append(preset_row(61, 2, {"FLAT", "DELAY"}));
        if (c.with_62)
            rows.append(preset_row(62, 3, {"POINT", "ARRAY"}));
        auto speaker = QSharedPointer<vktest::CTestSpeaker>::create(70, ZYO_L3952, rows);
        speaker->GetVisualizationController().SetVisualizationStatus(c.size, true);
        CGeneralDataObjectListController& objects = speaker->GetGeneralDataObjectListController();
        const int hpf = speaker->GetBlockID(vktest::CTestSpeaker::B(67));
        objects.SetStatus(SWITCH_OBJ_TYPE_ID, hpf, c.hpf_status);
        if (c.with_61)
            objects.SetStatus(SWITCH_OBJ_TYPE_ID, speaker->GetBlockID(vktest::CTestSpeaker::B(61)), 1);
        if (c.with_62)
            objects.SetStatus(SWITCH_OBJ_TYPE_ID, speaker->GetBlockID(vktest::CTestSpeaker::B(62)), 1);
        CPresetDetailSynopticItemView strip(speaker, nullptr);
        strip.Initialize();
        const QString name = speaker->GetSwitchObjHumanName(hpf);
        const QString shown_name =
            c.size == C && name.split(QLatin1Char(' ')).size() >= 2 ? name.split(QLatin1Char(' ')).first() : name;
        EXPECT_EQ(strip.GetSwitchText(), shown_name + QStringLiteral(": ") + QString::fromLatin1(c.value));
        EXPECT_EQ(strip.GetUnitsText(), c.units ? QStringLiteral("Hz") : QString());
        const QString presets = c.presets == nullptr ? QString() : QString::fromLatin1(c.presets);
        if (c.presets == nullptr)
        {
            EXPECT_TRUE(strip.GetInlinePresetText().isEmpty());
            EXPECT_TRUE(strip.GetPresetText().isEmpty());
        }
        else if (c.size == I)
        {
            EXPECT_EQ(strip.GetInlinePresetText(), QStringLiteral(" - PRESET: ") + presets);
            EXPECT_TRUE(strip.GetPresetText().isEmpty());
        }
        else
        {
            EXPECT_TRUE(strip.GetInlinePresetText().isEmpty());
            // Without its prefix when the label is too narrow for the whole text.
            EXPECT_TRUE(strip.GetPresetText() == QStringLiteral("PRESET: ") + presets ||
                        strip.GetPresetText() == presets)
                << strip.GetPresetText().toStdString();
        }
    }
}
