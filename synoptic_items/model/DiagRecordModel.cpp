#include "synoptic_items/model/DiagRecordModel.h"

#include "common/utils/DbgAssert.h"

void CDiagRecordModel::SetDescription(const QString& status, const QString& subject, const QString& value)
{
    _Diag_Status = status;
    _Diag_Subject = subject;
    _Diag_Value = value;
}

bool CDiagRecordModel::IsTypeCritical(DIAG_TYPE type, DIAG_CRITICAL_LEVEL level)
{
    return level == DIAG_LEVEL_CRITICAL && (type == DIAG_TYPE_WARNING || type == DIAG_TYPE_ERROR);
}

QString CDiagRecordModel::GetFormattedTimeStamp() const
{
    return _Time_Stamp.toString(QStringLiteral("dd-MM hh:mm:ss.zzz"));
}

QString CDiagRecordModel::GetDescription() const
{
    if (!_Diag_Value.isEmpty())
        return QStringLiteral("%1 %2 [%3]").arg(_Diag_Status, _Diag_Subject, _Diag_Value);
    return QStringLiteral("%1 %2").arg(_Diag_Status, _Diag_Subject);
}

QString CDiagRecordModel::GetDiagStatusAbbreviated() const
{
    if (_Diag_Status.isEmpty())
        CASSERT_REPORT(__FILE__, __LINE__, "!diag_status.isEmpty()");
    switch (_Type)
    {
    case DIAG_TYPE_INFO: return _Diag_Status;
    case DIAG_TYPE_WARNING:
    case DIAG_TYPE_ERROR: return _Diag_Status.left(1);
    default: return QString();
    }
}
