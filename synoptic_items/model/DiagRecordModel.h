#pragma once

#include "device_data_object/model/DataObjectTypes.h"
#include "items/model/SynopticItemTypes.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <cstdint>

using DIAG_UID = uint64_t;
inline constexpr DIAG_UID UNDEFINED_DIAG_UID = UINT64_MAX;

// One entry of an item's diagnostics log: what happened, when, how bad, about what, and whether
// it still calls for attention. A copyable value.
class CDiagRecordModel
{
public:
    enum DIAG_TYPE : int32_t
    {
        DIAG_TYPE_NONE = 0,
        DIAG_TYPE_INFO = 1,
        DIAG_TYPE_WARNING = 2,
        DIAG_TYPE_ERROR = 3
    };

    enum class DIAG_CONTEXT : int32_t
    {
        DIAG_CNTX_NONE = 0,
        DIAG_CNTX_GENERIC = 1,
        DIAG_CNTX_COMMAND = 2,
        DIAG_CNTX_HARDWARE = 3,
        DIAG_CNTX_ETH_CONNECTION_STATUS = 4,
        DIAG_CNTX_USB_CONNECTION_STATUS = 5,
        DIAG_CNTX_DEVICE_CONNECTION_STATUS = 6,
        DIAG_CNTX_DANTE_CONNECTION_STATUS = 7,
        DIAG_CNTX_EQ_SYNC = 8,
        DIAG_CNTX_FIRMWARE_COMPATIBILITY = 9,
        DIAG_CNTX_FIRMWARE_FEATURE = 10
    };

    enum DIAG_CRITICAL_LEVEL : int32_t
    {
        DIAG_LEVEL_NOT_CRITICAL = 0,
        DIAG_LEVEL_CRITICAL = 1
    };

    DIAG_UID GetDiagRecordUid() const { return _Diag_Record_Uid; }
    void SetDiagRecordUid(DIAG_UID uid) { _Diag_Record_Uid = uid; }
    QDateTime GetTimeStamp() const { return _Time_Stamp; }
    void SetTimeStamp(const QDateTime& time_stamp) { _Time_Stamp = time_stamp; }
    QString GetDiagStatus() const { return _Diag_Status; }
    QString GetDiagSubject() const { return _Diag_Subject; }
    QString GetDiagValue() const { return _Diag_Value; }
    // Status word, subject, value.
    void SetDescription(const QString& status, const QString& subject, const QString& value);
    DIAG_TYPE GetType() const { return _Type; }
    void SetType(DIAG_TYPE type) { _Type = type; }
    DIAG_CONTEXT GetContext() const { return _Context; }
    void SetContext(DIAG_CONTEXT context) { _Context = context; }
    bool GetDiagnosticsAsAwakeStatus() const { return _Awake_Status; }
    void SetDiagnosticsAsAwakeStatus(bool status) { _Awake_Status = status; }
    bool GetDiagnosticsAsCurrentStatus() const { return _Current_Status; }
    void SetDiagnosticsAsCurrentStatus(bool status) { _Current_Status = status; }
    DIAG_CRITICAL_LEVEL GetCriticalLevel() const { return _Critical_Level; }
    void SetCriticalLevel(DIAG_CRITICAL_LEVEL level) { _Critical_Level = level; }
    int GetBlockId() const { return _Block_Id; }
    void SetBlockId(int block_id) { _Block_Id = block_id; }
    OBJECT_TYPE_ID GetObjectId() const { return _Object_Id; }
    void SetObjectId(OBJECT_TYPE_ID object_id) { _Object_Id = object_id; }
    int GetGenericUid() const { return _Generic_Uid; }
    void SetGenericUid(int uid) { _Generic_Uid = uid; }
    bool GetDiagnosticsAlarmStatus() const { return _Alarm_Status; }
    void SetDiagnosticsAlarmStatus(bool status) { _Alarm_Status = status; }
    SYNOPTIC_ITEM_UID GetSynopticItemUid() const { return _Synoptic_Item_Uid; }
    void SetSynopticItemUid(SYNOPTIC_ITEM_UID uid) { _Synoptic_Item_Uid = uid; }
    int GetPriority() const { return _Priority; }
    void SetPriority(int priority) { _Priority = priority; }
    bool GetResetAlarmWhenAwake() const { return _Reset_Alarm_When_Awake; }
    void SetResetAlarmWhenAwake(bool status) { _Reset_Alarm_When_Awake = status; }

    // A warning or an error at level 1.
    static bool IsTypeCritical(DIAG_TYPE type, DIAG_CRITICAL_LEVEL level);
    // "dd-MM hh:mm:ss.zzz".
    QString GetFormattedTimeStamp() const;
    // "status subject [value]", or "status subject" without a value.
    QString GetDescription() const;
    // "ok" for info, the first character of a warning or error, empty otherwise.
    QString GetDiagStatusAbbreviated() const;

private:
    DIAG_UID _Diag_Record_Uid = UNDEFINED_DIAG_UID;
    QDateTime _Time_Stamp;
    QString _Diag_Status;
    QString _Diag_Subject;
    QString _Diag_Value;
    DIAG_TYPE _Type = DIAG_TYPE_NONE;
    DIAG_CONTEXT _Context = DIAG_CONTEXT::DIAG_CNTX_NONE;
    bool _Awake_Status = true;
    bool _Current_Status = true;
    DIAG_CRITICAL_LEVEL _Critical_Level = DIAG_LEVEL_CRITICAL;
    int _Block_Id = INVALID_BLOCK_ID;
    OBJECT_TYPE_ID _Object_Id = MAX_OBJ_TYPE_ID;
    int _Generic_Uid = -1;
    bool _Alarm_Status = true;
    SYNOPTIC_ITEM_UID _Synoptic_Item_Uid = UNDEFINED_SYNOPTIC_ITEM_UID;
    int _Priority = 0;
    bool _Reset_Alarm_When_Awake = false;
};

Q_DECLARE_METATYPE(CDiagRecordModel::DIAG_TYPE)
Q_DECLARE_METATYPE(CDiagRecordModel::DIAG_CRITICAL_LEVEL)
