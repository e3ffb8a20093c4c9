#include "synoptic_items/controller/DiagnosticsController.h"

#include "tests/support/AssertExpectation.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
using TYPE = CDiagRecordModel::DIAG_TYPE;
using CONTEXT = CDiagRecordModel::DIAG_CONTEXT;
constexpr TYPE INFO = CDiagRecordModel::DIAG_TYPE_INFO;
constexpr TYPE WARNING = CDiagRecordModel::DIAG_TYPE_WARNING;
constexpr TYPE ERROR_TYPE = CDiagRecordModel::DIAG_TYPE_ERROR;
constexpr CONTEXT GENERIC = CONTEXT::DIAG_CNTX_GENERIC;
constexpr CONTEXT HARDWARE = CONTEXT::DIAG_CNTX_HARDWARE;
constexpr CONTEXT ETH = CONTEXT::DIAG_CNTX_ETH_CONNECTION_STATUS;
constexpr CONTEXT USB = CONTEXT::DIAG_CNTX_USB_CONNECTION_STATUS;
constexpr CONTEXT DEVICE = CONTEXT::DIAG_CNTX_DEVICE_CONNECTION_STATUS;

void Add(CDiagnosticsController& log, TYPE type, CONTEXT context, OBJECT_TYPE_ID object = MAX_OBJ_TYPE_ID,
         int block = INVALID_BLOCK_ID, int generic = -1,
         CDiagRecordModel::DIAG_CRITICAL_LEVEL level = CDiagRecordModel::DIAG_LEVEL_CRITICAL)
{
    log.AddDiagActivity("subject", QString(), type, context, 1, QDateTime::currentDateTime(), level, object, block,
                        generic, false);
}

struct SHOWN
{
    TYPE type;
    CONTEXT context;
    bool critical;
};

SHOWN Shown(const CDiagnosticsController& log)
{
    SHOWN shown{};
    shown.critical = log.GetDiagnosticsCriticalAwakeResult(&shown.type, &shown.context);
    return shown;
}

void ExpectShown(const CDiagnosticsController& log, TYPE type, CONTEXT context, bool critical, const char* step)
{
    const SHOWN shown = Shown(log);
    EXPECT_EQ(shown.type, type) << step;
    EXPECT_EQ(shown.context, context) << step;
    EXPECT_EQ(shown.critical, critical) << step;
}
}

TEST(DiagRecordTest, DefaultsTextsAndCriticality)
{
    CDiagRecordModel record;
    EXPECT_EQ(record.GetDiagRecordUid(), UNDEFINED_DIAG_UID);
    EXPECT_EQ(record.GetType(), CDiagRecordModel::DIAG_TYPE_NONE);
    EXPECT_TRUE(record.GetDiagnosticsAsAwakeStatus() && record.GetDiagnosticsAsCurrentStatus() &&
                record.GetDiagnosticsAlarmStatus());
    EXPECT_EQ(record.GetCriticalLevel(), CDiagRecordModel::DIAG_LEVEL_CRITICAL);
    EXPECT_EQ(record.GetObjectId(), MAX_OBJ_TYPE_ID);
    EXPECT_EQ(record.GetBlockId(), -1);
    EXPECT_EQ(record.GetGenericUid(), -1);
    EXPECT_EQ(record.GetSynopticItemUid(), -1);

    record.SetType(WARNING);
    record.SetDescription("warning", "Mute", "");
    EXPECT_EQ(record.GetDescription(), "warning Mute");
    record.SetDescription("warning", "Mute", "on");
    EXPECT_EQ(record.GetDescription(), "warning Mute [on]");
    EXPECT_EQ(record.GetDiagStatusAbbreviated(), "w");
    record.SetTimeStamp(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9, 42)));
    EXPECT_EQ(record.GetFormattedTimeStamp(), "05-03 14:07:09.042");

    EXPECT_FALSE(CDiagRecordModel::IsTypeCritical(INFO, CDiagRecordModel::DIAG_LEVEL_CRITICAL));
    EXPECT_FALSE(CDiagRecordModel::IsTypeCritical(ERROR_TYPE, CDiagRecordModel::DIAG_LEVEL_NOT_CRITICAL));
    EXPECT_TRUE(CDiagRecordModel::IsTypeCritical(WARNING, CDiagRecordModel::DIAG_LEVEL_CRITICAL));

    vktest::CExpectAssert no_word("!diag_status.isEmpty()");
    EXPECT_TRUE(CDiagRecordModel().GetDiagStatusAbbreviated().isEmpty());
}

TEST(DiagnosticsControllerTest, WhatTheItemShowsAsRecordsArriveAndAreAcknowledged)
{
    CDiagnosticsController log;
    QSignalSpy changed(&log, &CDiagnosticsController::DiagnosticChanged);
    for (CONTEXT context : {ETH, ETH, USB, GENERIC})
        Add(log, INFO, context);
    for (int i = 0; i < 3; ++i)
        Add(log, WARNING, GENERIC);
    EXPECT_EQ(changed.count(), 7);
    EXPECT_EQ(changed.last().at(0).value<DIAG_UID>(), 6u);
    EXPECT_EQ(log.GetDiagnosticCriticalAlarmIssues(), WARNING);
    ExpectShown(log, WARNING, GENERIC, true, "1");
    Add(log, WARNING, USB);
    ExpectShown(log, WARNING, USB, true, "2: connection priority 0 beats -4");
    Add(log, ERROR_TYPE, USB);
    Add(log, ERROR_TYPE, USB);
    EXPECT_EQ(log.GetDiagnosticCriticalAlarmIssues(), ERROR_TYPE);
    ExpectShown(log, ERROR_TYPE, USB, true, "3");
    Add(log, WARNING, USB);
    Add(log, INFO, USB);
    ExpectShown(log, ERROR_TYPE, USB, true, "4");
    Add(log, ERROR_TYPE, HARDWARE);
    ExpectShown(log, ERROR_TYPE, GENERIC, true, "5: -4 does not beat 0");

    // The user acknowledges from the newest down.
    struct STEP
    {
        std::vector<unsigned long> uids;
        TYPE type;
        CONTEXT context;
        bool critical;
    };
    const STEP steps[] = {
        {{12, 11, 10}, ERROR_TYPE, USB, true},
        {{9, 8}, WARNING, USB, true},
        {{7}, WARNING, GENERIC, true},
        {{6, 5, 4, 3}, INFO, GENERIC, false},
        {{2}, INFO, ETH, false},
        {{1, 0}, CDiagRecordModel::DIAG_TYPE_NONE, CONTEXT::DIAG_CNTX_NONE, false},
    };
    for (const STEP& step : steps)
    {
        for (unsigned long uid : step.uids)
            log.SetDiagnosticsAsAwakeStatus(uid, false);
        ExpectShown(log, step.type, step.context, step.critical, std::to_string(step.uids.front()).c_str());
        EXPECT_EQ(log.GetDiagnosticCriticalAlarmIssues(), ERROR_TYPE) << "acknowledging clears no alarm";
    }
    for (CONTEXT context : {ETH, USB, HARDWARE, GENERIC})
        Add(log, INFO, context);
    EXPECT_EQ(log.GetDiagnosticCriticalAlarmIssues(), ERROR_TYPE);
}

TEST(DiagnosticsControllerTest, ANewerRecordOfTheSameSourceSupersedesTheAlarm)
{
    CDiagnosticsController log;
    Add(log, ERROR_TYPE, HARDWARE, GAIN_OBJ_TYPE_ID, 2, 4);
    Add(log, ERROR_TYPE, HARDWARE, GAIN_OBJ_TYPE_ID, 3, 4); // another block: another source
    Add(log, INFO, HARDWARE, GAIN_OBJ_TYPE_ID, 2, 4);
    QList<CDiagRecordModel> records;
    log.GetDiagnosticsList(records, CONTEXT::DIAG_CNTX_NONE);
    ASSERT_EQ(records.size(), 3);
    EXPECT_FALSE(records.at(0).GetDiagnosticsAlarmStatus());
    EXPECT_TRUE(records.at(1).GetDiagnosticsAlarmStatus());
    EXPECT_TRUE(records.at(2).GetDiagnosticsAlarmStatus()) << "a critical record keeps its own alarm";
    EXPECT_EQ(log.GetDiagnosticCriticalAlarmIssues(), ERROR_TYPE);

    // Device went away, then came back: the online record clears the disconnection's alarm.
    CDiagnosticsController device;
    Add(device, WARNING, DEVICE, MAX_OBJ_TYPE_ID, INVALID_BLOCK_ID, 6);
    EXPECT_EQ(device.GetDiagnosticCriticalAlarmIssues(), WARNING);
    Add(device, INFO, DEVICE, MAX_OBJ_TYPE_ID, INVALID_BLOCK_ID, 6);
    EXPECT_EQ(device.GetDiagnosticCriticalAlarmIssues(), INFO);
    device.GetDiagnosticsList(records, CONTEXT::DIAG_CNTX_NONE);
    EXPECT_TRUE(records.at(1).GetDiagnosticsAlarmStatus());

    // A non-critical info record supersedes itself too; a non-critical warning supersedes nothing.
    CDiagnosticsController quiet;
    Add(quiet, ERROR_TYPE, GENERIC, MAX_OBJ_TYPE_ID, INVALID_BLOCK_ID, 9);
    Add(quiet, WARNING, GENERIC, MAX_OBJ_TYPE_ID, INVALID_BLOCK_ID, 9, CDiagRecordModel::DIAG_LEVEL_NOT_CRITICAL);
    EXPECT_EQ(quiet.GetDiagnosticCriticalAlarmIssues(), ERROR_TYPE);
    Add(quiet, INFO, GENERIC, MAX_OBJ_TYPE_ID, INVALID_BLOCK_ID, 9, CDiagRecordModel::DIAG_LEVEL_NOT_CRITICAL);
    quiet.GetDiagnosticsList(records, CONTEXT::DIAG_CNTX_NONE);
    for (const CDiagRecordModel& record : records)
        EXPECT_FALSE(record.GetDiagnosticsAlarmStatus()) << record.GetDiagRecordUid();
}

TEST(DiagnosticsControllerTest, OldRecordsAndTheClearedLog)
{
    CDiagnosticsController log;
    QSignalSpy old(&log, &CDiagnosticsController::AllDiagnosticsAsOldChanged);
    Add(log, ERROR_TYPE, HARDWARE);
    log.SetAllDiagnosticsAsOld();
    log.SetAllDiagnosticsAsOld();
    EXPECT_EQ(old.count(), 1) << "nothing left to make old";
    EXPECT_EQ(log.GetDiagnosticCriticalAlarmIssues(), INFO);
    QList<CDiagRecordModel> awake;
    log.GetDiagnosticAwakeDatabase(awake, ERROR_TYPE, CDiagRecordModel::DIAG_LEVEL_CRITICAL);
    EXPECT_TRUE(awake.isEmpty());
    QList<CDiagRecordModel> all;
    log.GetDiagnosticsList(all, CONTEXT::DIAG_CNTX_NONE);
    EXPECT_EQ(all.size(), 1);
    Add(log, WARNING, GENERIC);
    log.GetDiagnosticsList(all, HARDWARE);
    EXPECT_EQ(all.size(), 1);

    log.ResetDiagnosticsList();
    EXPECT_EQ(log.GetRecordCount(), 0);
    QSignalSpy added(&log, &CDiagnosticsController::DiagnosticChanged);
    Add(log, INFO, GENERIC);
    EXPECT_EQ(added.at(0).at(0).value<DIAG_UID>(), 2u) << "uids are never reused";

    vktest::CExpectAssert unknown("record != NULL");
    EXPECT_EQ(log.GetDiagActivity(99).GetDiagRecordUid(), UNDEFINED_DIAG_UID);
}

TEST(DiagnosticsControllerTest, TheLogIsBoundedAndDropsWhatNoLongerCountsFirst)
{
    CDiagnosticsController log(10);
    Add(log, ERROR_TYPE, HARDWARE, GAIN_OBJ_TYPE_ID, 1, 3); // stays alarmed: the worst the device has
    for (int i = 0; i < 500; ++i)
        Add(log, INFO, GENERIC);
    EXPECT_EQ(log.GetRecordCount(), 10);
    EXPECT_EQ(log.GetDiagnosticCriticalAlarmIssues(), ERROR_TYPE) << "the alarmed record outlives the chatter";
    QList<CDiagRecordModel> all;
    log.GetDiagnosticsList(all, CONTEXT::DIAG_CNTX_NONE);
    EXPECT_EQ(all.first().GetDiagRecordUid(), 0u);
    EXPECT_EQ(all.last().GetDiagRecordUid(), 500u);

    // When every record still counts, the oldest goes.
    CDiagnosticsController full(3);
    for (int i = 0; i < 5; ++i)
        Add(full, ERROR_TYPE, GENERIC);
    full.GetDiagnosticsList(all, CONTEXT::DIAG_CNTX_NONE);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all.first().GetDiagRecordUid(), 2u);
}
