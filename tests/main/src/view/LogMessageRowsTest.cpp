// The rows of the diagnostics log tree on real loudspeaker items of a project registry: their
// context groups, counts and controls, and the group-equaliser resolution that follows the devices.
#include "main/src/view/LogMessageTreeWidgetItemView.h"

#include "QsLogging/QsLog.h"
#include "main/src/controller/SpeakerItemBuilders.h"
#include "main/src/controller/SynopticItemsController.h"
#include "main/src/view/LogMessageTreeWidgetItemForm.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"

#include <QMutex>
#include <QSignalSpy>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace
{
QMutex g_mutex;
QStringList g_lines;

void Capture(const QString& message, QsLogging::Level)
{
    QMutexLocker lock(&g_mutex);
    g_lines << message;
}

bool Logged(const QString& text)
{
    QsLogging::Logger::instance().waitForWritten();
    QMutexLocker lock(&g_mutex);
    for (const QString& line : g_lines)
        if (line.contains(text))
            return true;
    return false;
}

using C = CDiagRecordModel::DIAG_CONTEXT;
using Row = CLogMessageTreeWidgetItemView;
using P = Row::PARENT_DIAG_CONTEXT_TYPE;

CDiagRecordModel Record(C context, SYNOPTIC_ITEM_UID uid,
                        CDiagRecordModel::DIAG_TYPE type = CDiagRecordModel::DIAG_TYPE_WARNING)
{
    static DIAG_UID next = 1;
    CDiagRecordModel record;
    record.SetDiagRecordUid(next++);
    record.SetContext(context);
    record.SetSynopticItemUid(uid);
    record.SetType(type);
    return record;
}

class LogMessageRowsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        qRegisterMetaType<SYNOPTIC_ITEM_UID>("SYNOPTIC_ITEM_UID");
        QsLogging::Logger::instance().setLoggingLevel(QsLogging::LevelDebug);
        QsLogging::Logger::instance().addDestination(QsLogging::DestinationFactory::MakeFunctorDestination(&Capture));
    }
    void SetUp() override
    {
        SpeakerItemBuilders::Register();
        _Registry.reset(new CSynopticItemsController());
        Row::SetProjectRegistry(_Registry.data());
        QPointF place(10, 10);
        for (const auto& item : _Registry->AddDevices(GUX_S67, 2, QString(), &place, -1))
            _Speakers << item.dynamicCast<CCommDeviceSynopticItemController>();
        ASSERT_EQ(_Speakers.size(), 2);
        ASSERT_FALSE(_Speakers[0].isNull());
    }
    void TearDown() override
    {
        Row::SetProjectRegistry(nullptr);
        _Speakers.clear();
        _Registry->Clear();
        _Registry.reset();
        SpeakerItemBuilders::Withdraw();
    }
    void SetOnLine(int index, bool on_line)
    {
        const auto& speaker = _Speakers[index];
        speaker->GetCommModel()->SetKivonControlStatus(on_line ? ControlInterface::CONTROL_ITEM_ONLINE
                                                               : ControlInterface::CONTROL_ITEM_DISCONNECTED);
        speaker->SetDeviceConnected(on_line);
    }
    SYNOPTIC_ITEM_UID Uid(int index) const { return _Speakers[index]->GetUID(); }

    QScopedPointer<CSynopticItemsController> _Registry;
    QList<QSharedPointer<CCommDeviceSynopticItemController>> _Speakers;
    QTreeWidget _Tree;
};

TEST_F(LogMessageRowsTest, ContextsFallIntoTheirGroupsAndAnUnknownOneIsLoggedNotChecked)
{
    const struct
    {
        int context;
        P parent;
        const char* name;
    } cases[] = {
        {1, P::GENERAL, "General"},
        {2, P::GENERAL, "General"},
        {3, P::GENERAL, "General"},
        {4, P::NETWORK, "Network"},
        {7, P::NETWORK, "Network"},
        {8, P::GROUP_SYNCHRONIZATION, "group sync"},
        {9, P::FIRMWARE_COMPATIBILITY, "Firmware"},
        {10, P::FIRMWARE_FEATURE, "Firmware"},
        {0, P::UNDEF, ""},
        {11, P::UNDEF, ""},
        {-4, P::UNDEF, ""},
    };
    for (const auto& c : cases)
    {
        CDiagRecordModel record = Record(static_cast<C>(c.context), Uid(0));
        EXPECT_EQ(Row::EvaluateParentDiagnosticContextType(record), c.parent) << c.context;
        EXPECT_EQ(Row::GetGenericContextTypeName(record), QString::fromLatin1(c.name)) << c.context;
    }
    EXPECT_TRUE(Logged(QStringLiteral("has the context 11 outside 1 to 10")));

    // A row of such a record is made, joins no group and offers no resolution.
    CDiagRecordModel unknown = Record(static_cast<C>(13), Uid(0));
    auto* item = new QTreeWidgetItem(&_Tree);
    Row row(QStringLiteral("odd"), item, unknown, false);
    EXPECT_EQ(row.GetParentDiagnosticContextType(), P::UNDEF);
    EXPECT_FALSE(row.IsResolveManagementManaged());
    EXPECT_FALSE(row.GetUi()->_Log_Checked_Value->isHidden());
    EXPECT_TRUE(row.GetUi()->_Log_Message_Resolve_Value->isHidden());
}

TEST_F(LogMessageRowsTest, HeadingGroupAndItemRowsShowTheirCountsAndControls)
{
    QList<CDiagRecordModel> records;
    for (int i = 0; i < 12; ++i)
        records << Record(C::DIAG_CNTX_GENERIC, Uid(i % 2), CDiagRecordModel::DIAG_TYPE_ERROR);
    auto* heading_item = new QTreeWidgetItem(&_Tree);
    Row heading(QStringLiteral("Errors"), heading_item, records, CDiagRecordModel::DIAG_TYPE_ERROR);
    EXPECT_TRUE(heading.IsSubParentType());
    EXPECT_EQ(heading.GetUi()->_Log_Messages_Count_Value->text(), QStringLiteral("(12)"));
    EXPECT_FALSE(heading.GetUi()->_Log_Messages_Count_Value->isHidden());
    EXPECT_FALSE(heading.GetUi()->_Log_Message_Expansion_Value->isHidden());
    EXPECT_TRUE(heading.GetUi()->_Log_Message_Resolve_Value->isHidden());
    EXPECT_EQ(heading.GetUi()->_Log_Message_Value->property(Row::DIAG_TYPE_PROPERTY).toInt(), 3);

    QSignalSpy checked(&heading, &Row::LogMessageChecked);
    heading.SetChecked(true);
    EXPECT_TRUE(heading.IsChecked());
    ASSERT_EQ(checked.count(), 1);
    EXPECT_EQ(checked.at(0).at(0).value<Row*>(), &heading);

    // The expansion button folds the tree item and swaps the icon.
    auto* child = new QTreeWidgetItem(heading_item);
    _Tree.setItemWidget(heading_item, 0, &heading);
    heading.ManageExpansionChange(true);
    EXPECT_TRUE(heading_item->isExpanded());
    EXPECT_FALSE(heading.IsChildItem());
    heading.GetUi()->_Log_Message_Expansion_Value->pressed();
    EXPECT_FALSE(heading_item->isExpanded());
    (void)child;

    CDiagRecordModel record = Record(C::DIAG_CNTX_ETH_CONNECTION_STATUS, Uid(1));
    auto* item = new QTreeWidgetItem(&_Tree);
    Row row(QStringLiteral("<i>device text</i>"), item, record, false);
    EXPECT_TRUE(row.IsItemType());
    EXPECT_TRUE(row.GetUi()->_Log_Message_Expansion_Value->isHidden());
    EXPECT_TRUE(row.GetUi()->_Log_Messages_Count_Value->isHidden());
    EXPECT_EQ(row.GetUi()->_End_Spacer->sizeHint().width(), 30);
    EXPECT_EQ(row.GetUi()->_Log_Message_Value->textFormat(), Qt::PlainText);
    EXPECT_EQ(row.GetSynopticItemUID(), Uid(1));
    EXPECT_EQ(row.GetDiagRecordUid(), record.GetDiagRecordUid());
    EXPECT_TRUE(row.GetLogMessageResolveButtonText().isEmpty());
    EXPECT_TRUE(row.IsChildItem());
}

TEST_F(LogMessageRowsTest, GroupSyncResolutionIsOfferedOnlyWhileEveryDeviceIsOnLine)
{
    // An item row: its device comes on line, the check box gives way to "eq sync".
    CDiagRecordModel first = Record(C::DIAG_CNTX_EQ_SYNC, Uid(0));
    auto* item = new QTreeWidgetItem(&_Tree);
    Row row(QStringLiteral("eq"), item, first, false);
    EXPECT_FALSE(row.GetUi()->_Log_Checked_Value->isHidden());
    EXPECT_TRUE(row.GetUi()->_Log_Message_Resolve_Value->isHidden());
    SetOnLine(0, true);
    EXPECT_TRUE(row.GetUi()->_Log_Checked_Value->isHidden());
    EXPECT_FALSE(row.GetUi()->_Log_Message_Resolve_Value->isHidden());
    EXPECT_EQ(row.GetUi()->_Log_Message_Resolve_Value->text(), QStringLiteral("eq sync"));

    // A hidden check box is not set.
    QSignalSpy checked(&row, &Row::LogMessageChecked);
    row.SetChecked(true);
    EXPECT_FALSE(row.IsChecked());
    EXPECT_EQ(checked.count(), 0);

    QSignalSpy resolved(&row, &Row::LogMessageResolveChanged);
    row.GetUi()->_Log_Message_Resolve_Value->pressed();
    ASSERT_EQ(resolved.count(), 1);
    EXPECT_EQ(resolved.at(0).at(1).toInt(), Uid(0));

    // A group row over two devices, the second off line.
    auto* group_item = new QTreeWidgetItem(&_Tree);
    CDiagRecordModel group_first = Record(C::DIAG_CNTX_EQ_SYNC, Uid(0));
    Row group(QStringLiteral("group sync"), group_item, group_first, true);
    EXPECT_FALSE(group.GetUi()->_Log_Message_Resolve_Value->isHidden());
    CDiagRecordModel second = Record(C::DIAG_CNTX_EQ_SYNC, Uid(1));
    group.AddNewDiagRecord(second);
    EXPECT_EQ(group.GetUi()->_Log_Messages_Count_Value->text(), QStringLiteral("(2)"));
    EXPECT_TRUE(group.GetUi()->_Log_Message_Resolve_Value->isHidden());
    SetOnLine(1, true);
    EXPECT_FALSE(group.GetUi()->_Log_Message_Resolve_Value->isHidden());
    QSignalSpy group_resolved(&group, &Row::LogMessageResolveChanged);
    group.GetUi()->_Log_Message_Resolve_Value->pressed();
    ASSERT_EQ(group_resolved.count(), 1);
    EXPECT_EQ(group_resolved.at(0).at(1).toInt(), UNDEFINED_SYNOPTIC_ITEM_UID);
    SetOnLine(0, false);
    EXPECT_TRUE(group.GetUi()->_Log_Message_Resolve_Value->isHidden());
    EXPECT_FALSE(group.GetUi()->_Log_Checked_Value->isHidden());
    EXPECT_TRUE(row.GetUi()->_Log_Message_Resolve_Value->isHidden());

    // A heading never resolves, whatever its records.
    auto* heading_item = new QTreeWidgetItem(&_Tree);
    Row heading(QStringLiteral("Warnings"), heading_item, {first, second}, CDiagRecordModel::DIAG_TYPE_WARNING);
    EXPECT_FALSE(heading.IsResolveManagementManaged());
    EXPECT_TRUE(heading.GetUi()->_Log_Message_Resolve_Value->isHidden());
}
}
