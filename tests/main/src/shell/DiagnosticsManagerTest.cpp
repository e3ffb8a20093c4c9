// The application-wide diagnostic status over real item logs, and the two compatibility checks.
#include "main/src/controller/DiagnosticsManagerController.h"
#include "synoptic_items/controller/DiagnosticsController.h"
#include "tests/support/AssertExpectation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QMap>

#include <gtest/gtest.h>

#include <memory>

namespace
{
using TYPE = CDiagRecordModel::DIAG_TYPE;
using CONTEXT = CDiagRecordModel::DIAG_CONTEXT;
constexpr TYPE WARNING = CDiagRecordModel::DIAG_TYPE_WARNING;
constexpr TYPE ERROR_TYPE = CDiagRecordModel::DIAG_TYPE_ERROR;

struct ITEM
{
    std::unique_ptr<CDiagnosticsController> log = std::make_unique<CDiagnosticsController>();
    qint32 product = 0x12;
    bool connected = true;
    QString firmware = QStringLiteral("2.1.0");
};

class CProjectDouble : public CDiagnosticsItemsSourceInterface
{
public:
    QList<SYNOPTIC_ITEM_UID> GetSynopticItemUIDs() const override { return _Items.keys(); }
    CDiagnosticsController* GetItemDiagnostics(SYNOPTIC_ITEM_UID uid) const override
    {
        auto found = _Items.find(uid);
        return found == _Items.end() ? nullptr : found->second.log.get();
    }
    qint32 GetItemProduct(SYNOPTIC_ITEM_UID uid) const override { return _Items.at(uid).product; }
    bool IsDeviceConnected(SYNOPTIC_ITEM_UID uid) const override { return _Items.at(uid).connected; }
    QString GetSystemFirmware(SYNOPTIC_ITEM_UID uid) const override { return _Items.at(uid).firmware; }

    // std::map: keys() in ascending order like the registry's uids.
    struct MAP : std::map<int, ITEM>
    {
        QList<int> keys() const
        {
            QList<int> uids;
            for (const auto& entry : *this)
                uids.append(entry.first);
            return uids;
        }
    } _Items;
};

// The records a log holds: (message, context).
QList<QPair<QString, int>> Records(const CDiagnosticsController& log)
{
    QList<CDiagRecordModel> list;
    log.GetDiagnosticsList(list, CONTEXT::DIAG_CNTX_NONE);
    QList<QPair<QString, int>> records;
    for (const CDiagRecordModel& record : list)
        records.append({record.GetDiagSubject(), static_cast<int>(record.GetContext())});
    return records;
}

class DiagnosticsManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _Manager.Initialize();
        _Manager.SetItemsSource(&_Project);
    }
    void Report(int uid, TYPE type, CONTEXT context)
    {
        _Project._Items[uid].log->AddDiagActivity(QStringLiteral("subject"), QString(), type, context, uid,
                                                  QDateTime::currentDateTime(), CDiagRecordModel::DIAG_LEVEL_CRITICAL,
                                                  MAX_OBJ_TYPE_ID, -1, -1, false);
        _Manager.ManageDiagnosticItemChanged(uid, 0, type, CDiagRecordModel::DIAG_LEVEL_CRITICAL);
    }
    CDiagnosticsManagerController _Manager;
    CProjectDouble _Project;
};
}

TEST_F(DiagnosticsManagerTest, WorstAwakeDiagnosticByTypeThenContextPriority)
{
    struct REPORT
    {
        int uid;
        TYPE type;
        CONTEXT context;
    };
    struct STATUS_CASE
    {
        QList<REPORT> reports;
        TYPE type;
        CONTEXT context;
    };
    const CONTEXT ETH = CONTEXT::DIAG_CNTX_ETH_CONNECTION_STATUS;
    const CONTEXT USB = CONTEXT::DIAG_CNTX_USB_CONNECTION_STATUS;
    const CONTEXT EQ = CONTEXT::DIAG_CNTX_EQ_SYNC;
    const CONTEXT GENERIC = CONTEXT::DIAG_CNTX_GENERIC;
    const STATUS_CASE cases[] = {
        {{{1, WARNING, ETH}}, WARNING, ETH},
        // An error outranks a warning whatever the order.
        {{{1, WARNING, ETH}, {2, ERROR_TYPE, USB}}, ERROR_TYPE, USB},
        {{{1, ERROR_TYPE, USB}, {2, WARNING, ETH}}, ERROR_TYPE, USB},
        // Same type, a lower-priority context: generic.
        {{{1, WARNING, ETH}, {2, WARNING, EQ}}, WARNING, GENERIC},
        // Same type, a higher-priority context: that context.
        {{{1, WARNING, EQ}, {2, WARNING, ETH}}, WARNING, ETH},
    };
    for (const STATUS_CASE& c : cases)
    {
        _Project._Items.clear();
        _Manager.ManageDeleteSynopticItemsChanging(true, nullptr);
        for (const REPORT& report : c.reports)
            Report(report.uid, report.type, report.context);
        int analyses = 0;
        const QMetaObject::Connection counting = QObject::connect(
            &_Manager, &CDiagnosticsManagerController::DiagnosticsDatabaseStatusChanged, [&analyses] { ++analyses; });
        const QDeadlineTimer deadline(5000);
        while (analyses == 0 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QObject::disconnect(counting);
        ASSERT_EQ(analyses, 1);
        TYPE type = CDiagRecordModel::DIAG_TYPE_NONE;
        CONTEXT context = CONTEXT::DIAG_CNTX_NONE;
        TYPE alarm = CDiagRecordModel::DIAG_TYPE_NONE;
        _Manager.GetResult(type, context, alarm);
        EXPECT_EQ(type, c.type) << c.reports.size();
        EXPECT_EQ(context, c.context) << c.reports.size();
    }
    // An item that left the project leaves the list at the next analysis; deletion empties it too.
    _Project._Items.erase(1);
    _Manager.ManageStartAnalisys();
    EXPECT_EQ(_Manager.GetCriticalItems(), std::vector<SYNOPTIC_ITEM_UID>{2});
    QList<SYNOPTIC_ITEM_UID> removed{2};
    _Manager.ManageDeleteSynopticItemsChanging(false, &removed);
    EXPECT_TRUE(_Manager.GetCriticalItems().empty());
}

TEST_F(DiagnosticsManagerTest, FirmwareChecksWithinAProductAndAcrossProductRanges)
{
    struct FIRMWARE_CASE
    {
        QStringList firmware;
        QString expected; // the message each connected item receives, empty for none
    };
    const FIRMWARE_CASE cases[] = {
        {{"2.1.0", "2.1.0", "2.3.0"}, CDiagnosticsManagerController::FIRMWARE_SYNC},
        {{"2.1.0", "3.0.0"}, CDiagnosticsManagerController::FIRMWARE_UPDATE_NEEDED},
        {{"v2.1.0", "V2.1.0lb"}, CDiagnosticsManagerController::FIRMWARE_SYNC},
        {{"2.1.0", "Unknown", "2.1.0"}, ""},
        // An empty text from a device counts as unknown, with a log line and no failed check.
        {{"2.1.0", "", "2.1.0"}, ""},
        {{"2.1.0", "2.1.0"}, ""},
    };
    for (const FIRMWARE_CASE& c : cases)
    {
        _Project._Items.clear();
        int uid = 1;
        for (const QString& firmware : c.firmware)
            _Project._Items[uid++].firmware = firmware;
        _Manager.ManageFirmwareCompatibilityAnalisys();
        for (auto& entry : _Project._Items)
        {
            const auto records = Records(*entry.second.log);
            if (c.expected.isEmpty())
            {
                EXPECT_TRUE(records.isEmpty()) << c.firmware.join(' ').toStdString();
                continue;
            }
            ASSERT_EQ(records.size(), 1) << c.firmware.join(' ').toStdString();
            EXPECT_EQ(records.first().first, c.expected);
            EXPECT_EQ(records.first().second, static_cast<int>(CONTEXT::DIAG_CNTX_FIRMWARE_COMPATIBILITY));
        }
    }

    // The product ranges: one of each range in the project warns the connected devices of both.
    struct MIX_CASE
    {
        QList<qint32> products;
        bool warned;
    };
    const MIX_CASE mixes[] = {
        {{0x800000, 0x800006}, true},
        {{0x800003, 0x800009, 0x12}, true},
        {{0x800000, 0x800001}, false},
        {{0x800006, 0x12}, false},
    };
    for (const MIX_CASE& mix : mixes)
    {
        _Project._Items.clear();
        int uid = 1;
        for (qint32 product : mix.products)
            _Project._Items[uid++].product = product;
        _Project._Items[uid].product = mix.products.first();
        _Project._Items[uid].connected = false;
        _Manager.ManageProductCompatibilityAnalisys();
        for (auto& entry : _Project._Items)
        {
            const bool in_range = entry.second.product != 0x12;
            const int expected = mix.warned && in_range && entry.second.connected ? 1 : 0;
            const auto records = Records(*entry.second.log);
            ASSERT_EQ(records.size(), expected) << entry.first;
            if (expected == 1)
            {
                EXPECT_EQ(records.first(),
                          qMakePair(QString::fromLatin1(CDiagnosticsManagerController::FIRMWARE_UPDATE_NEEDED),
                                    static_cast<int>(CONTEXT::DIAG_CNTX_GENERIC)));
            }
        }
    }
    EXPECT_EQ(CDiagnosticsManagerController::GetFirmwareVersionValueMajorNumber("HS12.4"), "12");
}
