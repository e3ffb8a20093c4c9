#include "synoptic_items/controller/DiagnosticsController.h"

#include "common/utils/DbgAssert.h"

#include <exception>
#include <mutex>

namespace
{
bool SameSource(const CDiagRecordModel& main_record, const CDiagRecordModel& record)
{
    const bool has_object = main_record.GetObjectId() != MAX_OBJ_TYPE_ID;
    const bool generic_only = main_record.GetGenericUid() != -1 && main_record.GetObjectId() == MAX_OBJ_TYPE_ID &&
                              main_record.GetBlockId() == INVALID_BLOCK_ID;
    if (generic_only)
        return record.GetGenericUid() == main_record.GetGenericUid();
    if (has_object)
        return record.GetObjectId() == main_record.GetObjectId() && record.GetBlockId() == main_record.GetBlockId() &&
               record.GetContext() == main_record.GetContext() && record.GetGenericUid() == main_record.GetGenericUid();
    return false;
}
}

CDiagnosticsController::CDiagnosticsController(int max_records) : _Max_Records(max_records > 0 ? max_records : 1)
{
    // The signal's types under the names it uses, for queued receivers.
    static std::once_flag registered;
    std::call_once(registered,
                   []
                   {
                       qRegisterMetaType<DIAG_UID>("DIAG_UID");
                       qRegisterMetaType<CDiagRecordModel::DIAG_TYPE>("CDiagRecordModel::DIAG_TYPE");
                   });
}

int CDiagnosticsController::GetDiagnosticPriority(const CDiagRecordModel::DIAG_CONTEXT& context)
{
    switch (context)
    {
    case CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_ETH_CONNECTION_STATUS:
    case CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_USB_CONNECTION_STATUS:
    case CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_DEVICE_CONNECTION_STATUS:
    case CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_DANTE_CONNECTION_STATUS: return 0;
    case CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_EQ_SYNC: return -3;
    case CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_FIRMWARE_COMPATIBILITY: return -2;
    case CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_FIRMWARE_FEATURE: return -1;
    default: return -4;
    }
}

DIAG_UID CDiagnosticsController::Advance(DIAG_UID uid)
{
    ++uid;
    return uid == UNDEFINED_DIAG_UID ? 0 : uid;
}

CDiagnosticsController::RECORDS::const_iterator CDiagnosticsController::FirstCurrent() const
{
    auto first = _Diag_Records.constEnd();
    while (first != _Diag_Records.constBegin())
    {
        auto previous = first;
        --previous;
        if (previous.value().isNull() || !previous.value()->GetDiagnosticsAsCurrentStatus())
            break;
        first = previous;
    }
    return first;
}

DIAG_UID CDiagnosticsController::Store(const QSharedPointer<CDiagRecordModel>& record)
{
    while (_Diag_Records.contains(_Next_Uid_Available))
        _Next_Uid_Available = Advance(_Next_Uid_Available);
    const DIAG_UID uid = _Next_Uid_Available;
    record->SetDiagRecordUid(uid);
    _Diag_Records.insert(uid, record);
    if (record->GetDiagRecordUid() != _Next_Uid_Available)
        CASSERT_REPORT(__FILE__, __LINE__, "ret_value == _Next_Uid_Available");
    _Next_Uid_Available = Advance(_Next_Uid_Available);
    return uid;
}

void CDiagnosticsController::DropOneRecord()
{
    // First the oldest record that no longer weighs on the item's state.
    for (auto it = _Diag_Records.begin(); it != _Diag_Records.end(); ++it)
    {
        const QSharedPointer<CDiagRecordModel>& record = it.value();
        if (record.isNull() || !record->GetDiagnosticsAsCurrentStatus() || !record->GetDiagnosticsAlarmStatus() ||
            !CDiagRecordModel::IsTypeCritical(record->GetType(), record->GetCriticalLevel()))
        {
            _Diag_Records.erase(it);
            return;
        }
    }
    if (!_Diag_Records.isEmpty())
        _Diag_Records.erase(_Diag_Records.begin());
}

void CDiagnosticsController::AddDiagActivity(const QString& subject, const QString& value,
                                             CDiagRecordModel::DIAG_TYPE type, CDiagRecordModel::DIAG_CONTEXT context,
                                             int item_uid, QDateTime time_stamp,
                                             CDiagRecordModel::DIAG_CRITICAL_LEVEL level, OBJECT_TYPE_ID object_type,
                                             int block_id, int generic_uid, bool reset_alarm_when_awake)
{
    QSharedPointer<CDiagRecordModel> record;
    try
    {
        record = QSharedPointer<CDiagRecordModel>::create();
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        return;
    }
    QString status;
    switch (type)
    {
    case CDiagRecordModel::DIAG_TYPE_INFO: status = QStringLiteral("ok"); break;
    case CDiagRecordModel::DIAG_TYPE_WARNING: status = QStringLiteral("warning"); break;
    case CDiagRecordModel::DIAG_TYPE_ERROR: status = QStringLiteral("error"); break;
    default: CASSERT_FALSE(); break;
    }
    record->SetTimeStamp(time_stamp);
    record->SetDescription(status, subject, value);
    record->SetType(type);
    record->SetContext(context);
    record->SetSynopticItemUid(item_uid);
    record->SetCriticalLevel(level);
    record->SetObjectId(object_type);
    record->SetBlockId(block_id);
    record->SetGenericUid(generic_uid);
    record->SetPriority(GetDiagnosticPriority(context));
    record->SetResetAlarmWhenAwake(reset_alarm_when_awake);

    while (_Diag_Records.size() >= _Max_Records)
        DropOneRecord();
    const DIAG_UID uid = Store(record);
    if (uid == UNDEFINED_DIAG_UID)
        CASSERT_REPORT(__FILE__, __LINE__, "ret_value != UNDEFINED_DIAG_UID");
    SupersedeAlarms(*record);
    emit DiagnosticChanged(uid, type);
}

void CDiagnosticsController::SupersedeAlarms(const CDiagRecordModel& main_record)
{
    const bool keep_out = main_record.GetCriticalLevel() == CDiagRecordModel::DIAG_LEVEL_CRITICAL;
    if (!keep_out && main_record.GetType() != CDiagRecordModel::DIAG_TYPE_INFO)
        return;
    if (main_record.GetContext() == CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_NONE)
    {
        CASSERT_REPORT(__FILE__, __LINE__,
                       "main_record->GetContext() != CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_NONE");
        return;
    }
    for (auto it = FirstCurrent(); it != _Diag_Records.constEnd(); ++it)
    {
        const QSharedPointer<CDiagRecordModel>& record = it.value();
        if (record.isNull())
        {
            CASSERT_REPORT(__FILE__, __LINE__, "record != NULL");
            continue;
        }
        if (keep_out && record->GetDiagRecordUid() == main_record.GetDiagRecordUid())
            continue;
        if (SameSource(main_record, *record))
            record->SetDiagnosticsAlarmStatus(false);
    }
}

CDiagRecordModel CDiagnosticsController::GetDiagActivity(unsigned long uid) const
{
    const QSharedPointer<CDiagRecordModel> record = _Diag_Records.value(uid);
    if (record.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "record != NULL");
        return CDiagRecordModel();
    }
    return *record;
}

void CDiagnosticsController::SetAllDiagnosticsAsOld()
{
    bool changed = false;
    for (auto it = FirstCurrent(); it != _Diag_Records.constEnd(); ++it)
    {
        if (it.value().isNull())
            continue;
        it.value()->SetDiagnosticsAsCurrentStatus(false);
        changed = true;
    }
    if (changed)
        emit AllDiagnosticsAsOldChanged();
}

void CDiagnosticsController::SetDiagnosticsAsAwakeStatus(const unsigned long& uid, bool awake)
{
    const QSharedPointer<CDiagRecordModel> record = _Diag_Records.value(uid);
    if (record.isNull())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "record != NULL");
        return;
    }
    record->SetDiagnosticsAsAwakeStatus(awake);
    if (record->GetResetAlarmWhenAwake())
        record->SetDiagnosticsAlarmStatus(false);
    emit DiagnosticsAwakeStatusChanged();
}

void CDiagnosticsController::SetDiagnosticsAsAwakeStatus(const QList<CDiagRecordModel>& records, bool awake,
                                                         bool reset_alarm)
{
    for (const CDiagRecordModel& listed : records)
    {
        const QSharedPointer<CDiagRecordModel> record = _Diag_Records.value(listed.GetDiagRecordUid());
        if (record.isNull())
        {
            CASSERT_REPORT(__FILE__, __LINE__, "record != NULL");
            continue;
        }
        record->SetDiagnosticsAsAwakeStatus(awake);
        if (reset_alarm)
            record->SetDiagnosticsAlarmStatus(false);
    }
    emit DiagnosticsAwakeStatusChanged();
}

CDiagRecordModel::DIAG_TYPE CDiagnosticsController::GetDiagnosticCriticalAlarmIssues() const
{
    CDiagRecordModel::DIAG_TYPE result = CDiagRecordModel::DIAG_TYPE_INFO;
    for (auto it = FirstCurrent(); it != _Diag_Records.constEnd(); ++it)
    {
        const QSharedPointer<CDiagRecordModel>& record = it.value();
        if (record.isNull())
            continue;
        if (record->GetDiagnosticsAlarmStatus() &&
            record->GetCriticalLevel() == CDiagRecordModel::DIAG_LEVEL_CRITICAL && record->GetType() > result)
            result = record->GetType();
        if (result == CDiagRecordModel::DIAG_TYPE_ERROR)
            break;
    }
    return result;
}

bool CDiagnosticsController::GetDiagnosticsCriticalAwakeResult(CDiagRecordModel::DIAG_TYPE* type,
                                                               CDiagRecordModel::DIAG_CONTEXT* context) const
{
    CDiagRecordModel::DIAG_TYPE result_type = CDiagRecordModel::DIAG_TYPE_NONE;
    CDiagRecordModel::DIAG_CONTEXT result_context = CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_NONE;
    CDiagRecordModel::DIAG_CRITICAL_LEVEL result_level = CDiagRecordModel::DIAG_LEVEL_NOT_CRITICAL;
    int result_priority = 0;
    for (auto it = FirstCurrent(); it != _Diag_Records.constEnd(); ++it)
    {
        const QSharedPointer<CDiagRecordModel>& record = it.value();
        if (record.isNull() || !record->GetDiagnosticsAsAwakeStatus() ||
            record->GetCriticalLevel() == CDiagRecordModel::DIAG_LEVEL_NOT_CRITICAL)
            continue;
        if (record->GetType() > result_type)
        {
            result_type = record->GetType();
            result_context = record->GetContext();
            result_level = record->GetCriticalLevel();
            result_priority = record->GetPriority();
        }
        else if (record->GetType() == result_type && record->GetContext() != result_context)
        {
            result_context = record->GetPriority() > result_priority
                                 ? record->GetContext()
                                 : CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_GENERIC;
        }
        if (result_type == CDiagRecordModel::DIAG_TYPE_ERROR &&
            result_context == CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_GENERIC)
            break;
    }
    if (type != nullptr)
        *type = result_type;
    if (context != nullptr)
        *context = result_context;
    return CDiagRecordModel::IsTypeCritical(result_type, result_level);
}

void CDiagnosticsController::GetDiagnosticAwakeDatabase(QList<CDiagRecordModel>& list, CDiagRecordModel::DIAG_TYPE type,
                                                        CDiagRecordModel::DIAG_CRITICAL_LEVEL level) const
{
    list.clear();
    if (type != CDiagRecordModel::DIAG_TYPE_INFO && type != CDiagRecordModel::DIAG_TYPE_WARNING &&
        type != CDiagRecordModel::DIAG_TYPE_ERROR)
    {
        CASSERT_REPORT(__FILE__, __LINE__,
                       "(type == CDiagRecordModel::DIAG_TYPE::DIAG_TYPE_INFO) || (type == "
                       "CDiagRecordModel::DIAG_TYPE::DIAG_TYPE_WARNING) || (type == "
                       "CDiagRecordModel::DIAG_TYPE::DIAG_TYPE_ERROR)");
        return;
    }
    for (auto it = FirstCurrent(); it != _Diag_Records.constEnd(); ++it)
    {
        const QSharedPointer<CDiagRecordModel>& record = it.value();
        if (!record.isNull() && record->GetType() == type && record->GetDiagnosticsAsAwakeStatus() &&
            record->GetCriticalLevel() == level)
            list.append(*record);
    }
}

void CDiagnosticsController::GetDiagnosticsList(QList<CDiagRecordModel>& list,
                                                CDiagRecordModel::DIAG_CONTEXT context) const
{
    list.clear();
    for (const QSharedPointer<CDiagRecordModel>& record : _Diag_Records)
    {
        if (record.isNull())
            continue;
        if (context == CDiagRecordModel::DIAG_CONTEXT::DIAG_CNTX_NONE || record->GetContext() == context)
            list.append(*record);
    }
}

void CDiagnosticsController::ResetDiagnosticsList()
{
    _Diag_Records.clear();
}
