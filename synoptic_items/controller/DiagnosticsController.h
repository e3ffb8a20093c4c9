#pragma once

#include "synoptic_items/model/DiagRecordModel.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>

// An item's diagnostics log: numbers and keeps the records, lets a newer record of a source
// supersede the alarms of older ones, marks records old when the device connects again, keeps
// what the user acknowledged, and summarises the log for the item's status. The log is bounded:
// past its size the oldest record that no longer weighs on the status (old, acknowledged by a newer
// record of its source, or no alarmed warning or error) goes first, else the oldest of all, so a
// long show cannot grow it without limit. Event-loop thread only.
class CDiagnosticsController : public QObject
{
    Q_OBJECT

public:
    static constexpr int DEFAULT_MAX_RECORDS = 2000;

    explicit CDiagnosticsController(int max_records = DEFAULT_MAX_RECORDS);

    void AddDiagActivity(const QString& subject, const QString& value, CDiagRecordModel::DIAG_TYPE type,
                         CDiagRecordModel::DIAG_CONTEXT context, int item_uid, QDateTime time_stamp,
                         CDiagRecordModel::DIAG_CRITICAL_LEVEL level, OBJECT_TYPE_ID object_type, int block_id,
                         int generic_uid, bool reset_alarm_when_awake);
    static int GetDiagnosticPriority(const CDiagRecordModel::DIAG_CONTEXT& context);
    // A copy; a default record after reporting an unknown uid.
    CDiagRecordModel GetDiagActivity(unsigned long uid) const;
    void SetAllDiagnosticsAsOld();
    void SetDiagnosticsAsAwakeStatus(const unsigned long& uid, bool awake);
    void SetDiagnosticsAsAwakeStatus(const QList<CDiagRecordModel>& records, bool awake, bool reset_alarm);
    // The worst type among current, alarmed, critical records; info when there is none.
    CDiagRecordModel::DIAG_TYPE GetDiagnosticCriticalAlarmIssues() const;
    // The type and context to show for the item, and whether that is critical.
    bool GetDiagnosticsCriticalAwakeResult(CDiagRecordModel::DIAG_TYPE* type,
                                           CDiagRecordModel::DIAG_CONTEXT* context) const;
    void GetDiagnosticAwakeDatabase(QList<CDiagRecordModel>& list, CDiagRecordModel::DIAG_TYPE type,
                                    CDiagRecordModel::DIAG_CRITICAL_LEVEL level) const;
    // Every record (current or not), or those of one context.
    void GetDiagnosticsList(QList<CDiagRecordModel>& list, CDiagRecordModel::DIAG_CONTEXT context) const;
    // Removes every record; uids are never reused while the item lives.
    void ResetDiagnosticsList();

    int GetRecordCount() const { return _Diag_Records.size(); }
    int GetMaxRecords() const { return _Max_Records; }

signals:
    void DiagnosticChanged(DIAG_UID diag_uid, CDiagRecordModel::DIAG_TYPE type);
    void AllDiagnosticsAsOldChanged();
    void DiagnosticsAwakeStatusChanged();

private:
    using RECORDS = QMap<DIAG_UID, QSharedPointer<CDiagRecordModel>>;

    static DIAG_UID Advance(DIAG_UID uid);
    // The first record of the current run at the end of the map.
    RECORDS::const_iterator FirstCurrent() const;
    DIAG_UID Store(const QSharedPointer<CDiagRecordModel>& record);
    void SupersedeAlarms(const CDiagRecordModel& main_record);
    void DropOneRecord();

    RECORDS _Diag_Records;
    DIAG_UID _Next_Uid_Available = 0;
    const int _Max_Records;
};
