// The item framework below the communicating item: the synoptic item with its identity and
// project keys, the models, visualization state, lock bitmap, group memberships, the pending
// block-id list, command contexts and the log export buffer.
#include "main/src/controller/GlobalSettingsController.h"
#include "main/src/model/TelemetryExportHelper.h"
#include "synoptic_items/controller/DeviceSynopticItemController.h"
#include "synoptic_items/controller/ItemServices.h"
#include "synoptic_items/controller/QueueManagementController.h"
#include "synoptic_items/controller/SystemLockBitmapManaging.h"
#include "synoptic_items/model/CommandContext.h"
#include "synoptic_items/model/ProductSynopticItemModels.h"

#include "tests/support/AssertExpectation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>

using vktest::CExpectAssert;

namespace
{
class CMainWindow : public CMainWindowFitToViewInterface
{
public:
    void RequestItemToFitToView(int uid, ITEM_TYPE item_type) override { requests.append({uid, item_type}); }
    QList<QPair<int, ITEM_TYPE>> requests;
};

QSharedPointer<CDeviceSynopticItemController> MakeDevice(int uid, SYNOPTIC_ITEM_PRODUCT product, int counter)
{
    auto item =
        QSharedPointer<CDeviceSynopticItemController>::create(QSharedPointer<CDeviceSynopticItemModel>::create());
    item->InitializeDevice(uid, SYNOPTIC_ITEM_CATEGORY_DEVICE);
    item->GetIdentityController()->SetProduct(product);
    item->GetIdentityController()->SetDeviceUserCounter(counter);
    return item;
}
}

TEST(SynopticItemTest, InitialisationGivesTheMostDerivedIdentityAndType)
{
    CSynopticItemIdentityController fresh(QSharedPointer<CSynopticItemIdentityModel>::create());
    EXPECT_EQ(fresh.GetProduct(), static_cast<SYNOPTIC_ITEM_PRODUCT>(-1));
    EXPECT_EQ(fresh.GetDeviceUserCounter(), 0);
    EXPECT_EQ(fresh.GetProductRevision(), 0u);
    EXPECT_EQ(fresh.GetCategory(), SYNOPTIC_ITEM_CATEGORY_UNDEF);
    EXPECT_EQ(fresh.GetSynopticItemNameMaxTextLenght(), 16);

    const auto item = MakeDevice(7, static_cast<SYNOPTIC_ITEM_PRODUCT>(5), 2);
    EXPECT_EQ(item->GetSynopticItemType(), SYNOPTIC_ITEM_TYPE::DEVICE_ITEM);
    EXPECT_EQ(item->GetItemType(), ITEM_TYPE::SYNOPTIC);
    EXPECT_FALSE(item->GetDeviceIdentityController().isNull());
    EXPECT_EQ(item->GetIdentityController()->GetCategory(), SYNOPTIC_ITEM_CATEGORY_DEVICE);

    QSignalSpy named(item->GetDeviceIdentityController().data(),
                     &CDeviceSynopticItemIdentityController::ProductNameChanged);
    item->GetDeviceIdentityController()->SetProductName("X");
    item->GetDeviceIdentityController()->SetProductName("X");
    EXPECT_EQ(named.count(), 2);

    CSynopticItemController bare(QSharedPointer<CSynopticItemModel>::create());
    EXPECT_TRUE(
        QSharedPointer<CDeviceSynopticItemController>::create(QSharedPointer<CDeviceSynopticItemModel>::create())
            ->GetDeviceIdentityController()
            .isNull())
        << "no identity before initialisation, and no report";
    CExpectAssert not_named("false");
    bare.InitializeCustomName("x", 1);
}

TEST(SynopticItemTest, ProjectKeysAndTheirReading)
{
    const auto item = MakeDevice(7, static_cast<SYNOPTIC_ITEM_PRODUCT>(5), 2);
    item->SetPosition(QPointF(1, 2));
    QJsonObject full;
    item->SaveData(full, true);
    EXPECT_EQ(full, (QJsonObject{{"uid", 7}, {"product_counter", 2}, {"product", 5}, {"x_pos", 1.0}, {"y_pos", 2.0}}));
    QJsonObject own;
    item->SaveData(own, false);
    EXPECT_EQ(own, (QJsonObject{{"product", 5}}));

    struct READ_CASE
    {
        QJsonValue uid;
        int expected_uid;
    };
    const READ_CASE cases[] = {
        {QJsonValue(3.0), 3}, {QJsonValue(3.5), 0}, {QJsonValue("3"), 0}, {QJsonValue(true), 0}, {QJsonValue(5e10), 0}};
    for (const READ_CASE& c : cases)
    {
        QJsonObject json{{"uid", c.uid}, {"product_counter", 4}};
        item->ReadData(json);
        EXPECT_EQ(item->GetUID(), c.expected_uid) << c.uid.toVariant().toString().toStdString();
        EXPECT_EQ(item->GetIdentityController()->GetDeviceUserCounter(), 4);
    }
    QJsonObject nothing;
    item->ReadData(nothing);
    EXPECT_EQ(item->GetUID(), 0) << "missing keys leave the item as it is";
    QJsonObject undefined{{"uid", -1}};
    item->ReadData(undefined);
    EXPECT_EQ(item->GetUID(), 0) << "a file's undefined uid is refused, never a failed precondition";
}

TEST(SynopticItemTest, DoubleClickAsksTheMainWindowAndEnvironmentModeRulesTheSize)
{
    const auto item = MakeDevice(9, static_cast<SYNOPTIC_ITEM_PRODUCT>(5), 1);
    item->ManageDoubleClickOnItem(); // without a main window: logged
    CMainWindow window;
    ItemServices::RegisterFitToView(&window);
    item->ManageDoubleClickOnItem();
    ItemServices::RegisterFitToView(nullptr);
    ASSERT_EQ(window.requests.size(), 1);
    EXPECT_EQ(window.requests.at(0).first, 9);
    EXPECT_EQ(window.requests.at(0).second, ITEM_TYPE::SYNOPTIC);

    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    item->GetVisualizationController().SetVisualizationStatus(ITEM_VISUALIZATION_STATUS_EXTENDED);
    settings->SetEnvironmentMode(CGlobalSettingsModel::GROUPS_ENVIRONMENT);
    EXPECT_EQ(item->GetVisualizationStatusByEnvironmentMode(), ITEM_VISUALIZATION_STATUS_COMPACT);
    settings->SetEnvironmentMode(CGlobalSettingsModel::ITEMS_ENVIRONMENT);
    EXPECT_EQ(item->GetVisualizationStatusByEnvironmentMode(), ITEM_VISUALIZATION_STATUS_EXTENDED);
}

TEST(SynopticItemTest, ModelsStartAsDocumented)
{
    CVQ7391RSynopticItemModel amplifier;
    EXPECT_EQ(amplifier.GetCurrentMonitoringPageType(), 0);
    EXPECT_EQ(amplifier.GetCurrentRoutingPageType(), 0);
    EXPECT_EQ(amplifier.GetCurrentEqPageIndex(), 0);
    EXPECT_EQ(amplifier.GetCurrentLimiterPageType(), CChannelDataObjModel::CHANNEL_AMPLIFIER);
    CZYOL3952SynopticItemModel speaker;
    EXPECT_FALSE(speaker.IsDeviceConnected() || speaker.IsDeviceStatusCompliance() ||
                 speaker.GetOscExportRealtimeValues());
    EXPECT_EQ(speaker.GetIotSessionId(), -1);
    EXPECT_EQ(speaker.GetKivonControlStatus(), ControlInterface::CONTROL_ITEM_DISCONNECTED);

    CControl5SynopticItemModel control;
    control.AllocateChnsInfo(4);
    ASSERT_EQ(control.GetChannelsNumber(), 4);
    EXPECT_EQ(control.GetChannelInfo(3)._Channel_State, 2);
    EXPECT_EQ(control.GetChannelInfo(3)._Connected_Items, 0);
    {
        CExpectAssert out_of_range("channel_index < GetChannelsNumber()");
        control.SetChannelInfo(CControlCommDeviceSynopticItemModel::CHANNEL_INFO{3, 1}, 4);
        EXPECT_EQ(control.GetChannelInfo(4)._Channel_State, 2);
    }
    CExpectAssert none("count > 0");
    control.AllocateChnsInfo(0);
    EXPECT_EQ(control.GetChannelsNumber(), 0);
}

TEST(SynopticItemTest, VisualizationStates)
{
    CVisualizationController size;
    QSignalSpy size_changed(&size, &CVisualizationController::VisualizationStatusChanged);
    size.SetVisualizationStatus(ITEM_VISUALIZATION_STATUS_UNDEF);
    EXPECT_EQ(size.GetVisualizationStatus(), ITEM_VISUALIZATION_STATUS_COMPACT);
    EXPECT_EQ(size.GetOldVisualizationStatus(), ITEM_VISUALIZATION_STATUS_COMPACT);
    size.SetVisualizationStatus(ITEM_VISUALIZATION_STATUS_COMPACT);
    EXPECT_EQ(size_changed.count(), 1);
    size.SetVisualizationStatus(ITEM_VISUALIZATION_STATUS_COMPACT, true);
    EXPECT_EQ(size_changed.count(), 2);
    size.SetVisualizationStatus(ITEM_VISUALIZATION_STATUS_EXTENDED);
    size.SetVisualizationStatus(ITEM_VISUALIZATION_STATUS_INTERMEDIATE);
    EXPECT_EQ(size.GetOldVisualizationStatus(), ITEM_VISUALIZATION_STATUS_EXTENDED);
    size.SetRawVisualizationStatus(ITEM_VISUALIZATION_STATUS_UNDEF);
    EXPECT_EQ(size.GetVisualizationStatus(), ITEM_VISUALIZATION_STATUS_UNDEF);
    EXPECT_EQ(size_changed.last().at(0).value<ITEM_VISUALIZATION_STATUS>(), ITEM_VISUALIZATION_STATUS_UNDEF);

    QSignalSpy detail(&size, &CVisualizationController::DetailVisualizationStatusChanged);
    size.SetDetailVisualizationStatus(DETAIL_VISUALIZATION_NAME);
    size.SetDetailVisualizationStatus(DETAIL_VISUALIZATION_NAME);
    size.SetDetailVisualizationStatus(DETAIL_VISUALIZATION_NAME, true);
    EXPECT_EQ(detail.count(), 2);
    QSignalSpy shrinked(&size, &CVisualizationController::ShrinkedStatusChanged);
    size.SetShrinkedStatus(true);
    size.SetShrinkedStatus(true);
    EXPECT_EQ(shrinked.count(), 1);

    CGeneralVisualizationController page(0, 1);
    QSignalSpy page_changed(&page, &CGeneralVisualizationController::VisualizationStatusChanged);
    page.UpdateVisualizationStatus();
    EXPECT_EQ(page_changed.count(), 0) << "a fresh page controller has chosen nothing";
    page.SetVisualizationStatus(0);
    EXPECT_EQ(page.GetVisualizationStatus(), 1);
    EXPECT_EQ(page.GetOldVisualizationStatus(), 1);
    page.SetVisualizationStatus(1);
    EXPECT_EQ(page_changed.count(), 1);
}

TEST(SynopticItemTest, LockBitmapOfLayoutZero)
{
    CSystemLockBitmapManaging bitmap;
    bitmap.Initialize(0);
    const QMap<int, int> map = bitmap.GetFlagMap();
    ASSERT_EQ(map.keys(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(map.value(1), 0x01);
    EXPECT_EQ(map.value(7), 0x40);
    const int word = 0x05;
    QList<int> locked;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        if ((word & it.value()) == it.value())
            locked.append(it.key());
    EXPECT_EQ(locked, (QList<int>{1, 3}));

    CSystemLockBitmapManaging unknown;
    unknown.Initialize(1);
    CExpectAssert not_initialised("_Is_Initialized");
    EXPECT_TRUE(unknown.GetFlagMap().isEmpty());
}

TEST(SynopticItemTest, GroupMemberships)
{
    CLogicalGroupageController groups;
    EXPECT_TRUE(groups.JoinToGroupageUID(AUDIO_SPEAKER_GROUPAGE, 5));
    EXPECT_FALSE(groups.JoinToGroupageUID(AUDIO_SPEAKER_GROUPAGE, 5));
    EXPECT_EQ(groups.GetGroupageNumbers(AUDIO_SPEAKER_GROUPAGE), 1);
    EXPECT_FALSE(groups.LeaveToGroupageUID(AUDIO_SPEAKER_GROUPAGE, 6));

    EXPECT_TRUE(groups.JoinChannelToGroupageUID(AUDIO_AMPLIFIER_GROUPAGE, 2, {0, 1}));
    EXPECT_TRUE(groups.JoinChannelToGroupageUID(AUDIO_AMPLIFIER_GROUPAGE, 3, {1}));
    EXPECT_FALSE(groups.JoinChannelToGroupageUID(AUDIO_AMPLIFIER_GROUPAGE, 2, {0, 1})) << "every channel is in";
    QList<int> uids;
    EXPECT_TRUE(groups.GetGroupageChannelUIDs(AUDIO_AMPLIFIER_GROUPAGE, uids, 1));
    EXPECT_EQ(uids, (QList<int>{2, 3}));
    uids.clear();
    groups.GetGroupageChannelUIDs(AUDIO_AMPLIFIER_GROUPAGE, uids, 0);
    EXPECT_EQ(uids, QList<int>{2});
    EXPECT_FALSE(groups.FindChannelToGroupageUID(AUDIO_AMPLIFIER_GROUPAGE, 2, {0, 5}));

    EXPECT_TRUE(groups.LeaveChannelToGroupageUID(AUDIO_AMPLIFIER_GROUPAGE, 2, {0}));
    EXPECT_TRUE(groups.FindGroupageUID(AUDIO_AMPLIFIER_GROUPAGE, 2));
    EXPECT_TRUE(groups.LeaveChannelToGroupageUID(AUDIO_AMPLIFIER_GROUPAGE, 2, {1}));
    EXPECT_FALSE(groups.FindGroupageUID(AUDIO_AMPLIFIER_GROUPAGE, 2)) << "the last channel takes the membership";

    CExpectAssert bad_type("type < GROUPAGE_ITEM_TYPE::GROUPAGE_MAX");
    EXPECT_EQ(groups.GetGroupageNumbers(GROUPAGE_MAX), 0);
    EXPECT_FALSE(groups.JoinToGroupageUID(GROUPAGE_UNDEF, 1));
}

TEST(SynopticItemTest, PendingBlockIdsLeaveTwoHundredMillisecondsLate)
{
    CQueueManagementController pending;
    pending.AddBlockId(3);
    pending.AddBlockId(3);
    pending.RemoveBlockIdDelayed(3);
    EXPECT_TRUE(pending.FindBlockId(3)) << "one removal takes one occurrence";
    pending.RemoveBlockIdDelayed(8);

    QElapsedTimer clock;
    clock.start();
    pending.RemoveBlockId(3);
    EXPECT_TRUE(pending.FindBlockId(3)) << "the stale status of the next cycles must not ask again";
    while (pending.FindBlockId(3) && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_FALSE(pending.FindBlockId(3));
    EXPECT_GE(clock.elapsed(), CQueueManagementController::REMOVE_DELAY_MS - 5);

    pending.AddBlockId(4);
    pending.RemoveBlockId(4);
    pending.Clear();
    EXPECT_FALSE(pending.FindBlockId(4));
}

TEST(SynopticItemTest, CommandContextsFreeTheirPayloadThroughTheBasePointer)
{
    QSharedPointer<CBaseCommandContext> context = QSharedPointer<CCommandContext<FIR_VALUES_COMMAND>>::create(
        FIR_OBJ_TYPE_ID, 2, CBaseCommandContext::FIR_COMMAND_CONTEXT, INTERACTION_TYPE::USER, -1,
        CBaseCommandContext::GET_COMMAND, FIR_VALUES_COMMAND{false, QVector<double>(1000, 1.0), 1000});
    EXPECT_EQ(context->GetCommandResult(), KivonDeviceCommunication::MAX_RESULT_NUMBER);
    EXPECT_EQ(context->GetCommandId(), 0u);
    EXPECT_FALSE(context->GetRejectResponse());
    EXPECT_EQ(context->GetChannelBlockId(), -1);
    context.reset(); // the payload's vector goes with it (the leak check of the sanitizer build sees it)

    USER_EQ_COMMAND crcs;
    crcs.SetBankCrcs(0x1234, 0xABCD);
    EXPECT_EQ(crcs.FirstBankCrc(), 0x1234);
    EXPECT_EQ(crcs.SecondBankCrc(), 0xABCD);
}

TEST(SynopticItemTest, LogExportBuffer)
{
    CTelemetryExportHelper buffer;
    EXPECT_EQ(buffer.GetStartingPoint(), CTelemetryExportHelper::UNDEF);
    buffer.CleanLogVector();
    for (int16_t id : {5, 6, 7})
    {
        LOG_RECORD record{};
        record.record_number = id;
        buffer.AppendRecord(record);
    }
    buffer.SetRequestStopAction(true);
    ASSERT_EQ(buffer.GetRecordVectorSize(), 3);
    EXPECT_EQ(buffer.GetRecordAt(0).record_number, 5);
    EXPECT_EQ(buffer.GetRecordAt(2).record_number, 7);
    EXPECT_EQ(buffer.GetRecordAt(3).record_number, 0) << "out of range reads a zeroed record";
    // A new export after an interrupted one.
    buffer.SetStartingPoint(CTelemetryExportHelper::TO_FILE);
    buffer.CleanLogVector();
    buffer.SetRequestStopAction(false);
    EXPECT_EQ(buffer.GetRecordVectorSize(), 0);
    EXPECT_FALSE(buffer.GetRequestStopAction());
}
