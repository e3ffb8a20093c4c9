// Parameter samples: one plain-checksummed row each, read in batches for the upload.
#include "iot/Sqlite3TelemetryDataBufferManager.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "iot/Sqlite3Transaction.h"

#include <cstdio>
#include <cstring>
#include <map>

namespace
{
constexpr int PAYLOAD_TEXT_LIMIT = IOT_PAYLOAD::TEXT_SIZE - 1;

std::string CountText(const char* format, unsigned line, long long count)
{
    char text[200] = {};
    std::snprintf(text, sizeof(text), format, line, count);
    return text;
}
}

bool CSqlite3TelemetryDataBufferManager::InsertParameterDatas(IOT_PARAMETER& parameter)
{
    LOCK lock(_Operation_Mutex);
    CheckUsable();
    return InsertParameterDatas_V0(parameter);
}

bool CSqlite3TelemetryDataBufferManager::InsertParameterDatas_V0(IOT_PARAMETER& parameter)
{
    LOCK lock(_Operation_Mutex);
    const int session_id = parameter.session_id;
    CASSERT(session_id != IotConstValues::IOT_INVALID_SESSION_ID);
    const std::vector<std::string>* def_table = Descriptor(TABLE_PARAM_VALUES);
    CASSERT(def_table != nullptr);
    if (def_table == nullptr || def_table->empty())
        return false;
    const std::string mcu(parameter.device_mcu_id, strnlen(parameter.device_mcu_id, IOT_PARAMETER::MCU_ID_SIZE));
    QList<Sqlite3Field> fields;
    for (size_t i = 1; i < def_table->size(); ++i)
    {
        const std::string& definition = (*def_table)[i];
        const std::string column = definition.substr(0, definition.find(' '));
        if (column == "session_rowid")
            fields.append(Sqlite3Field(column, parameter.session_id));
        else if (column == "device_mcu_id")
            fields.append(Sqlite3Field(column, mcu));
        else if (column == "parameter_uid")
            fields.append(Sqlite3Field(column, parameter.parameter_uid));
        else if (column == "value")
            fields.append(Sqlite3Field(column, parameter.payload.GetValueToString()));
        else if (column == "timestamp")
            fields.append(Sqlite3Field(column, parameter.timestamp));
        else if (column == "priority")
            fields.append(Sqlite3Field(column, static_cast<int>(parameter.priority)));
        else if (column == "is_telemetry")
            fields.append(Sqlite3Field(column, parameter.is_telemetry ? 1 : 0));
        else if (column == "telemetry_datetime")
            fields.append(Sqlite3Field(column, parameter.telemetry_datetime));
    }
    std::vector<CSQLField> values;
    const std::string statement = CreateSingleRowInsertStatement(def_table->front(), fields, nullptr, values);
    return _Database.SingleRowInsertStatement(statement, values) != 0;
}

bool CSqlite3TelemetryDataBufferManager::GetParameterDatas(QList<IOT_PARAMETER>& parameter_list, int max_count)
{
    LOCK lock(_Operation_Mutex);
    CheckUsable();
    return GetParameterDatas_V0(parameter_list, max_count);
}

bool CSqlite3TelemetryDataBufferManager::GetParameterDatasOfUser(const std::string& user_id,
                                                                 QList<IOT_PARAMETER>& parameter_list, int max_count)
{
    LOCK lock(_Operation_Mutex);
    CheckUsable();
    return ReadParameters(&user_id, parameter_list, max_count);
}

bool CSqlite3TelemetryDataBufferManager::GetParameterDatas_V0(QList<IOT_PARAMETER>& parameter_list, int max_count)
{
    LOCK lock(_Operation_Mutex);
    return ReadParameters(nullptr, parameter_list, max_count);
}

bool CSqlite3TelemetryDataBufferManager::ReadParameters(const std::string* user_id,
                                                        QList<IOT_PARAMETER>& parameter_list, int max_count)
{
    CASSERT(parameter_list.isEmpty());
    const std::vector<std::string>* sessions = Descriptor(TABLE_SESSIONS);
    const std::vector<std::string>* samples = Descriptor(TABLE_PARAM_VALUES);
    if (sessions == nullptr || samples == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "vector_descriptor_tables_list[i] != nullptr");
        return false;
    }
    COLUMN_MAP column_map;
    std::string sql = "select " + GetTableRowList(sessions, ",", &column_map, true, true, true) + "," +
                      GetTableRowList(samples, ",", &column_map, true, true, true) +
                      " from PARAM_VALUES left join SESSIONS on PARAM_VALUES.session_rowid = SESSIONS." + "rowid" +
                      " where SESSIONS.introduced = ? and SESSIONS.version_id = ? and PARAM_VALUES.priority < ?";
    std::vector<CSQLField> values{CSQLField(static_cast<int64_t>(SESSION_INTRODUCED)), CSQLField(0),
                                  CSQLField(SET_ASIDE_PRIORITY_OFFSET)};
    if (user_id != nullptr)
    {
        sql += " and SESSIONS.userid = ?";
        values.emplace_back(*user_id);
    }
    sql += " order by PARAM_VALUES.priority ASC, PARAM_VALUES.timestamp ASC limit ?";
    values.emplace_back(max_count);
    CSQLTable result;
    if (!_Database.ExecuteBoundExtractionQuery(sql, values, result, true, false))
    {
        QLOG_ERROR() << CountText("[line %u]: samples not read [%lld]", __LINE__, max_count).c_str();
        return false;
    }
    const COLUMN_MAP::const_iterator session_columns = column_map.find(sessions->front());
    const COLUMN_MAP::const_iterator sample_columns = column_map.find(samples->front());
    std::map<int64_t, bool> sound_sessions;
    QList<long long> rowid_wrong_list;
    bool result_ok = true;
    for (unsigned long i = 0; i < result.GetNumRecords(); ++i)
    {
        const int64_t session_rowid = ReadInteger(result, "SESSIONS.rowid", i);
        auto verdict = sound_sessions.find(session_rowid);
        if (verdict == sound_sessions.end())
        {
            const bool sound =
                result.GetValueAsText("SESSIONS.checksum", i) == GetRowChecksum(result, session_columns, i, true);
            verdict = sound_sessions.emplace(session_rowid, sound).first;
        }
        if (!verdict->second)
        {
            MarkSessionInvalid(static_cast<int>(session_rowid), __LINE__);
            result_ok = false;
            break;
        }
        const int64_t rowid = ReadInteger(result, "PARAM_VALUES.rowid", i);
        if (result.GetValueAsText("PARAM_VALUES.checksum", i) != GetRowChecksum(result, sample_columns, i, false))
        {
            rowid_wrong_list.append(rowid);
            continue;
        }
        IOT_PAYLOAD payload;
        payload.type = IOT_PAYLOAD_TEXT;
        const std::string text = ReadText(result, "PARAM_VALUES.value", i).substr(0, PAYLOAD_TEXT_LIMIT);
        std::memcpy(payload.text_value, text.c_str(), text.size() + 1);
        const std::string mcu = ReadText(result, "PARAM_VALUES.device_mcu_id", i);
        IOT_PARAMETER::SetAndAddDeviceParameterToList(
            parameter_list, static_cast<int>(session_rowid), static_cast<int>(rowid), mcu.c_str(),
            static_cast<int>(ReadInteger(result, "PARAM_VALUES.parameter_uid", i)), payload,
            ReadInteger(result, "PARAM_VALUES.timestamp", i),
            static_cast<IOT_PARAM_PRIORITY>(ReadInteger(result, "PARAM_VALUES.priority", i)),
            ReadInteger(result, "PARAM_VALUES.is_telemetry", i) != 0,
            ReadInteger(result, "PARAM_VALUES.telemetry_datetime", i));
    }
    if (!rowid_wrong_list.isEmpty())
    {
        std::vector<CSQLField> rowids;
        const std::string statement = CreateRowidListDeleteRowsStatement(samples->front(), rowid_wrong_list, rowids);
        const int64_t affected_rows = _Database.DeleteStatement(statement, rowids);
        CASSERT(rowid_wrong_list.size() == affected_rows);
        QLOG_ERROR() << CountText("[line %u]: deleted [%lld] samples that failed their checksum", __LINE__,
                                  affected_rows)
                            .c_str();
    }
    return result_ok;
}

QList<long long> CSqlite3TelemetryDataBufferManager::SelectRowIds(const QList<IOT_PARAMETER>& parameter_list,
                                                                  bool only_standard_params, bool only_telemetry_params)
{
    QList<long long> rowids;
    if (only_standard_params && only_telemetry_params)
        return rowids;
    for (const IOT_PARAMETER& parameter : parameter_list)
    {
        if (only_standard_params && parameter.is_telemetry)
            continue;
        if (only_telemetry_params && !parameter.is_telemetry)
            continue;
        const int rowid_param = parameter.row_id;
        CASSERT(rowid_param != IotConstValues::IOT_INVALID_SESSION_ID);
        rowids.append(rowid_param);
    }
    return rowids;
}

bool CSqlite3TelemetryDataBufferManager::CleanParameterDatas(QList<IOT_PARAMETER>& parameter_list,
                                                             bool only_standard_params, bool only_telemetry_params)
{
    LOCK lock(_Operation_Mutex);
    CheckUsable();
    return CleanParameterDatas_V0(parameter_list, only_standard_params, only_telemetry_params);
}

bool CSqlite3TelemetryDataBufferManager::CleanParameterDatas_V0(QList<IOT_PARAMETER>& parameter_list,
                                                                bool only_standard_params, bool only_telemetry_params)
{
    LOCK lock(_Operation_Mutex);
    const std::vector<std::string>* def_table = Descriptor(TABLE_PARAM_VALUES);
    CASSERT(def_table != nullptr);
    if (def_table == nullptr)
        return false;
    const QList<long long> rowids = SelectRowIds(parameter_list, only_standard_params, only_telemetry_params);
    if (rowids.isEmpty())
        return true;
    std::vector<CSQLField> values;
    const std::string statement = CreateRowidListDeleteRowsStatement(def_table->front(), rowids, values);
    return _Database.DeleteStatement(statement, values) == rowids.size();
}

bool CSqlite3TelemetryDataBufferManager::SetAsideParameterDatas(QList<IOT_PARAMETER>& parameter_list,
                                                                bool only_standard_params, bool only_telemetry_params)
{
    LOCK lock(_Operation_Mutex);
    CheckUsable();
    const QList<long long> rowids = SelectRowIds(parameter_list, only_standard_params, only_telemetry_params);
    if (rowids.isEmpty())
        return true;
    std::map<long long, int64_t> priorities;
    for (const IOT_PARAMETER& parameter : parameter_list)
        priorities[parameter.row_id] = parameter.priority;
    CSqlite3Transaction transaction(_Database, "set_aside");
    if (!transaction.IsOpen())
        return false;
    for (long long rowid : rowids)
    {
        int64_t priority = priorities[rowid];
        if (priority < SET_ASIDE_PRIORITY_OFFSET)
            priority += SET_ASIDE_PRIORITY_OFFSET;
        QList<Sqlite3Field> fields{Sqlite3Field("priority", priority)};
        if (!ExecuteSingleRowUpdateWithChecksumRefresh(Descriptor(TABLE_PARAM_VALUES), fields, std::to_string(rowid),
                                                       false))
            return false;
    }
    if (!transaction.Commit())
        return false;
    QLOG_ERROR()
        << CountText("[line %u]: set aside [%lld] samples refused by the cloud", __LINE__, rowids.size()).c_str();
    return true;
}
