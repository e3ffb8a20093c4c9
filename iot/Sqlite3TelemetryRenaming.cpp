// Device renamings: kept in the device's presentation row until the cloud has the new name.
#include "iot/Sqlite3TelemetryDataBufferManager.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "iot/Sqlite3Transaction.h"

#include <cstdio>

namespace
{
std::string LineText(const char* format, unsigned line, const char* text)
{
    char buffer[200] = {};
    std::snprintf(buffer, sizeof(buffer), format, line, text);
    return buffer;
}
}

bool CSqlite3TelemetryDataBufferManager::InsertDeviceRenamingDatas(int session_id, const std::string& mcu,
                                                                   const std::string& new_name)
{
    LOCK lock(_Operation_Mutex);
    CheckUsable();
    return InsertDeviceRenamingDatas_V0(session_id, mcu, new_name);
}

bool CSqlite3TelemetryDataBufferManager::InsertDeviceRenamingDatas_V0(int session_id, const std::string& mcu,
                                                                      const std::string& new_name)
{
    LOCK lock(_Operation_Mutex);
    CASSERT(session_id != IotConstValues::IOT_INVALID_SESSION_ID);
    CASSERT(mcu.empty() == false);
    CASSERT(new_name.empty() == false);
    const std::vector<std::string>* sites = Descriptor(TABLE_PRESENTATION_SITES);
    const std::vector<std::string>* devices = Descriptor(TABLE_PRESENTATION_DEVICES);
    if (sites == nullptr || devices == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "vector_descriptor_tables_list[i] != nullptr");
        return false;
    }
    COLUMN_MAP column_map;
    const std::string sql = "select " + GetTableRowList(sites, ",", &column_map, true, true, true) + "," +
                            GetTableRowList(devices, ",", &column_map, true, true, true) +
                            " from PRESENTATION_SITES left join PRESENTATION_DEVICES on PRESENTATION_SITES.ROWID = "
                            "PRESENTATION_DEVICES.site_rowid where 1=1 and PRESENTATION_SITES.session_rowid = ? and "
                            "PRESENTATION_DEVICES.mcu_id = ?";
    CSQLTable result;
    if (!_Database.ExecuteBoundExtractionQuery(sql, {CSQLField(session_id), CSQLField(mcu)}, result, true, false))
    {
        QLOG_ERROR() << LineText("[line %u]: %s", __LINE__, "renaming not stored, device not read").c_str();
        return false;
    }
    // A device the session does not hold once is a wrong request, not damage: the session stays.
    if (result.GetNumRecords() != 1)
    {
        QLOG_ERROR()
            << LineText("[line %u]: %s", __LINE__, "renaming not stored, device not in the session once").c_str();
        return false;
    }
    if (!CheckRowChecksum(column_map, result, 0, true))
    {
        MarkSessionInvalid(session_id, __LINE__);
        return false;
    }
    const int64_t device_rowid = ReadInteger(result, "PRESENTATION_DEVICES.rowid", 0);
    if (device_rowid == 0)
        return false;
    QList<Sqlite3Field> fields{Sqlite3Field("new_name", new_name)};
    return ExecuteSingleRowUpdateWithChecksumRefresh(devices, fields, std::to_string(device_rowid), true);
}

bool CSqlite3TelemetryDataBufferManager::GetDeviceRenamingDatas(QList<RENAMING_DEVICE>& renaming_list, int max_count)
{
    LOCK lock(_Operation_Mutex);
    CheckUsable();
    return GetDeviceRenamingDatas_V0(renaming_list, max_count);
}

bool CSqlite3TelemetryDataBufferManager::GetDeviceRenamingDatasOfUser(const std::string& user_id,
                                                                      QList<RENAMING_DEVICE>& renaming_list,
                                                                      int max_count)
{
    LOCK lock(_Operation_Mutex);
    CheckUsable();
    return ReadRenamings(&user_id, renaming_list, max_count);
}

bool CSqlite3TelemetryDataBufferManager::GetDeviceRenamingDatas_V0(QList<RENAMING_DEVICE>& renaming_list, int max_count)
{
    LOCK lock(_Operation_Mutex);
    return ReadRenamings(nullptr, renaming_list, max_count);
}

bool CSqlite3TelemetryDataBufferManager::ReadRenamings(const std::string* user_id,
                                                       QList<RENAMING_DEVICE>& renaming_list, int max_count)
{
    CASSERT(renaming_list.isEmpty());
    COLUMN_MAP column_map;
    std::string select_list;
    for (TABLE_INDEX index : {TABLE_SESSIONS, TABLE_PRESENTATION_SITES, TABLE_PRESENTATION_DEVICES})
    {
        const std::vector<std::string>* def_table = Descriptor(index);
        if (def_table == nullptr)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "vector_descriptor_tables_list[i] != nullptr");
            return false;
        }
        select_list += GetTableRowList(def_table, ",", &column_map, true, true, true) + ",";
    }
    select_list.pop_back();
    std::string sql =
        "select " + select_list +
        " from SESSIONS left join PRESENTATION_SITES on SESSIONS.ROWID = PRESENTATION_SITES.session_rowid "
        "left join PRESENTATION_DEVICES on PRESENTATION_SITES.ROWID = PRESENTATION_DEVICES.site_rowid "
        "where 1=1 and PRESENTATION_DEVICES.new_name <> '' " +
        " and SESSIONS.introduced = ?" + " and SESSIONS.version_id = ?";
    std::vector<CSQLField> values{CSQLField(static_cast<int64_t>(SESSION_INTRODUCED)), CSQLField(0)};
    if (user_id != nullptr)
    {
        sql += " and SESSIONS.userid = ?";
        values.emplace_back(*user_id);
    }
    sql += " order by SESSIONS.timestamp ASC limit ?";
    values.emplace_back(max_count);
    CSQLTable result;
    if (!_Database.ExecuteBoundExtractionQuery(sql, values, result, true, false))
    {
        QLOG_ERROR() << LineText("[line %u]: %s", __LINE__, "renamings not read").c_str();
        return false;
    }
    if (result.GetNumRecords() == 0)
        return false;
    for (unsigned long i = 0; i < result.GetNumRecords(); ++i)
    {
        if (!CheckRowChecksum(column_map, result, i, true))
        {
            MarkSessionInvalid(static_cast<int>(ReadInteger(result, "SESSIONS.rowid", i)), __LINE__);
            return false;
        }
        renaming_list.append(RENAMING_DEVICE(ReadText(result, "PRESENTATION_DEVICES.mcu_id", i),
                                             ReadText(result, "PRESENTATION_DEVICES.new_name", i),
                                             ReadInteger(result, "PRESENTATION_DEVICES.rowid", i)));
    }
    return true;
}

bool CSqlite3TelemetryDataBufferManager::CleanDevicesRenamingDatas(QList<RENAMING_DEVICE>& renaming_list)
{
    LOCK lock(_Operation_Mutex);
    CheckUsable();
    return CleanDevicesRenamingDatas_V0(renaming_list);
}

bool CSqlite3TelemetryDataBufferManager::CleanDevicesRenamingDatas_V0(QList<RENAMING_DEVICE>& renaming_list)
{
    LOCK lock(_Operation_Mutex);
    CASSERT(renaming_list.size() > 0);
    const std::vector<std::string>* devices = Descriptor(TABLE_PRESENTATION_DEVICES);
    CSqlite3Transaction transaction(_Database, "renaming_clean");
    for (const RENAMING_DEVICE& renaming : renaming_list)
    {
        bool done = false;
        if (renaming.device_row_id != 0 && devices != nullptr)
        {
            // A renaming stored after this list was read stays pending: only the delivered one is cleared.
            CSQLTable pending;
            const bool read = _Database.ExecuteBoundExtractionQuery(
                "select new_name from PRESENTATION_DEVICES where rowid = ?",
                {CSQLField(static_cast<int64_t>(renaming.device_row_id))}, pending, false, false);
            QList<Sqlite3Field> fields;
            if (read && pending.GetNumRecords() == 1 && pending.GetValueAsText("new_name", 0) == renaming.new_name)
                fields.append(Sqlite3Field("new_name", std::string()));
            fields.append(Sqlite3Field("name", renaming.new_name));
            done = read && pending.GetNumRecords() == 1 &&
                   ExecuteSingleRowUpdateWithChecksumRefresh(devices, fields, std::to_string(renaming.device_row_id),
                                                             true);
        }
        if (!done)
        {
            QLOG_ERROR() << LineText("[line %u]: %s", __LINE__, "fail renaming device clean row").c_str();
            transaction.Rollback();
            return false;
        }
    }
    transaction.Commit();
    return true;
}
