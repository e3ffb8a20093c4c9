// Sessions: one area, one site, its devices and their parameters, stored until the cloud has them.
#include "iot/Sqlite3TelemetryDataBufferManager.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "iot/Sqlite3Transaction.h"
#include "main/src/controller/GlobalSettingsController.h"

#include <QDateTime>

#include <cstdio>

namespace
{
std::string LineText(const char* format, unsigned line, int value)
{
    char text[200] = {};
    std::snprintf(text, sizeof(text), format, line, value);
    return text;
}
}

void CSqlite3TelemetryDataBufferManager::CheckUsable()
{
    CASSERT(_Database.IsDatabaseHandeled());
    CASSERT(_Initialized);
}

int64_t CSqlite3TelemetryDataBufferManager::ReadInteger(const CSQLTable& table, const std::string& key,
                                                        unsigned long record_index)
{
    const CSQLField* field = table.GetField(key, record_index);
    CASSERT(field != nullptr && field->GetType() == CSQLField::TYPE_INTEGER_FIELD);
    return field != nullptr && field->_Int_Value != nullptr ? *field->_Int_Value : 0;
}

std::string CSqlite3TelemetryDataBufferManager::ReadText(const CSQLTable& table, const std::string& key,
                                                         unsigned long record_index)
{
    const CSQLField* field = table.GetField(key, record_index);
    CASSERT(field != nullptr && field->GetType() == CSQLField::TYPE_TEXT_FIELD);
    return field != nullptr && field->_Text_Value != nullptr ? *field->_Text_Value : std::string();
}

void CSqlite3TelemetryDataBufferManager::MarkSessionInvalid(int session_id, unsigned line)
{
    SetSessionStatus(session_id, SESSION_INVALID);
    QLOG_ERROR() << LineText("[line %u]: mark session [%d] as invalid", line, session_id).c_str();
}

bool CSqlite3TelemetryDataBufferManager::InsertPresentationDatas(int* session_id, std::string& area_name,
                                                                 std::string& site_name, std::string& core_info,
                                                                 QList<PRESENTATION_DEVICE>& device_list)
{
    LOCK lock(_Operation_Mutex);
    CheckUsable();
    CASSERT(site_name.empty() == false);
    return InsertPresentationDatas_V0(session_id, area_name, site_name, core_info, device_list);
}

bool CSqlite3TelemetryDataBufferManager::InsertPresentationDatas_V0(int* session_id, std::string& area_name,
                                                                    std::string& site_name, std::string& core_info,
                                                                    QList<PRESENTATION_DEVICE>& device_list)
{
    LOCK lock(_Operation_Mutex);
    CASSERT(session_id != nullptr);
    if (session_id == nullptr)
        return false;
    *session_id = 0;
    CSqlite3Transaction transaction(_Database, "presentation_insert");
    if (!transaction.IsOpen())
        return false;
    const std::vector<std::string>* sessions = Descriptor(TABLE_SESSIONS);
    const std::vector<std::string>* areas = Descriptor(TABLE_PRESENTATION_AREAS);
    const std::vector<std::string>* sites = Descriptor(TABLE_PRESENTATION_SITES);
    const std::vector<std::string>* devices = Descriptor(TABLE_PRESENTATION_DEVICES);
    const std::vector<std::string>* parameters = Descriptor(TABLE_PRESENTATION_PARAMS);
    for (const std::vector<std::string>* def_table : {sessions, areas, sites, devices, parameters})
    {
        CASSERT(def_table != nullptr);
        if (def_table == nullptr)
            return false;
    }

    QList<Sqlite3Field> session{
        Sqlite3Field("version_id", 0),
        Sqlite3Field("userid", CGlobalSettingsController::GetInstance()->GetIotUserId().toStdString()),
        Sqlite3Field("timestamp", static_cast<int64_t>(QDateTime::currentSecsSinceEpoch())),
        Sqlite3Field("introduced", static_cast<int64_t>(SESSION_WAITING))};
    *session_id = ExecuteSingleRowInsertionWithRowidAlsoInChecksum(sessions->front(), session);
    if (*session_id == 0)
        return false;
    QList<Sqlite3Field> area{Sqlite3Field("name", area_name)};
    const int area_rowid = ExecuteSingleRowInsertionWithRowidAlsoInChecksum(areas->front(), area);
    if (area_rowid == 0)
        return false;
    CASSERT(site_name.empty() == false);
    QList<Sqlite3Field> site{Sqlite3Field("name", site_name), Sqlite3Field("core_info", core_info),
                             Sqlite3Field("area_rowid", area_rowid), Sqlite3Field("session_rowid", *session_id)};
    const int site_rowid = ExecuteSingleRowInsertionWithRowidAlsoInChecksum(sites->front(), site);
    if (site_rowid == 0)
        return false;

    CASSERT(device_list.isEmpty() == false);
    for (const PRESENTATION_DEVICE& device : device_list)
    {
        QList<Sqlite3Field> device_row{Sqlite3Field("mcu_id", device.mcu_uid),
                                       Sqlite3Field("name", device.custom_name),
                                       Sqlite3Field("brand_id", static_cast<int64_t>(device.brand_id)),
                                       Sqlite3Field("product_id", static_cast<int64_t>(device.product_id)),
                                       Sqlite3Field("brand_name", device.brand_name),
                                       Sqlite3Field("product_name", device.product_name),
                                       Sqlite3Field("firmware_ver", device.firmware_ver),
                                       Sqlite3Field("site_rowid", site_rowid)};
        const int device_rowid = ExecuteSingleRowInsertionWithRowidAlsoInChecksum(devices->front(), device_row);
        if (device_rowid == 0)
            return false;
        for (const PRESENTATION_PARAMETER& parameter : device.parameter_list)
        {
            QList<Sqlite3Field> parameter_row{Sqlite3Field("parameter_type", parameter.parameter_type),
                                              Sqlite3Field("parameter_block_type", parameter.parameter_block_type),
                                              Sqlite3Field("parameter_block_id", parameter.parameter_block_id),
                                              Sqlite3Field("telemetry_param_id", parameter.telemetry_param_id),
                                              Sqlite3Field("is_parameter_info", parameter.is_parameter_info ? 1 : 0),
                                              Sqlite3Field("parameter_label", parameter.parameter_label),
                                              Sqlite3Field("parameter_udm", parameter.parameter_udm)};
            std::string states;
            if (parameter.SerializeStatusListToJson(states))
                parameter_row.append(Sqlite3Field("serialized_states", states));
            parameter_row.append(Sqlite3Field("device_rowid", device_rowid));
            if (ExecuteSingleRowInsertionWithRowidAlsoInChecksum(parameters->front(), parameter_row) == 0)
                return false;
        }
    }
    return transaction.Commit();
}

int CSqlite3TelemetryDataBufferManager::GetSessionToPresent_V0()
{
    LOCK lock(_Operation_Mutex);
    return GetSessionToPresent(nullptr);
}

int CSqlite3TelemetryDataBufferManager::GetSessionToPresent(const std::string* user_id)
{
    std::vector<CSQLField> values{CSQLField(static_cast<int64_t>(SESSION_WAITING)), CSQLField(0)};
    std::string sql = std::string(" select IFNULL(") + "rowid" + ", " + "-1" + ") as " + "id" +
                      ", IFNULL(min(SESSIONS.timestamp), 0) from SESSIONS where SESSIONS.introduced = ?" +
                      " and SESSIONS.version_id = ?";
    if (user_id != nullptr)
    {
        sql += " and SESSIONS.userid = ?";
        values.emplace_back(*user_id);
    }
    sql += " order by SESSIONS.timestamp ASC limit 1";
    CSQLTable result;
    if (!_Database.ExecuteBoundExtractionQuery(sql, values, result, false, false) || result.GetNumRecords() == 0)
    {
        QLOG_ERROR() << LineText("[line %u]: no session to present read [%d]", __LINE__, 0).c_str();
        return -1;
    }
    return static_cast<int>(ReadInteger(result, "id", 0));
}

bool CSqlite3TelemetryDataBufferManager::GetPresentationDatas(int& session_id, std::string& area_name,
                                                              std::string& site_name, std::string& core_info,
                                                              QList<PRESENTATION_DEVICE>& device_list)
{
    LOCK lock(_Operation_Mutex);
    CheckUsable();
    return GetPresentationDatas_V0(session_id, area_name, site_name, core_info, device_list);
}

bool CSqlite3TelemetryDataBufferManager::GetPresentationDatasOfUser(const std::string& user_id, int& session_id,
                                                                    std::string& area_name, std::string& site_name,
                                                                    std::string& core_info,
                                                                    QList<PRESENTATION_DEVICE>& device_list)
{
    LOCK lock(_Operation_Mutex);
    CheckUsable();
    return ReadPresentation(&user_id, session_id, area_name, site_name, core_info, device_list);
}

bool CSqlite3TelemetryDataBufferManager::GetPresentationDatas_V0(int& session_id, std::string& area_name,
                                                                 std::string& site_name, std::string& core_info,
                                                                 QList<PRESENTATION_DEVICE>& device_list)
{
    LOCK lock(_Operation_Mutex);
    return ReadPresentation(nullptr, session_id, area_name, site_name, core_info, device_list);
}

bool CSqlite3TelemetryDataBufferManager::ReadPresentation(const std::string* user_id, int& session_id,
                                                          std::string& area_name, std::string& site_name,
                                                          std::string& core_info,
                                                          QList<PRESENTATION_DEVICE>& device_list)
{
    session_id = GetSessionToPresent(user_id);
    if (session_id == -1)
        return false;
    COLUMN_MAP column_map;
    std::string select_list;
    for (TABLE_INDEX index : {TABLE_SESSIONS, TABLE_PRESENTATION_AREAS, TABLE_PRESENTATION_SITES,
                              TABLE_PRESENTATION_DEVICES, TABLE_PRESENTATION_PARAMS})
    {
        const std::vector<std::string>* def_table = Descriptor(index);
        if (def_table == nullptr)
        {
            CASSERT_REPORT(__FILE__, __LINE__, "vector_descriptor_tables_list[i] != nullptr");
            return false;
        }
        select_list +=
            (select_list.empty() ? "" : ",") + GetTableRowList(def_table, ",", &column_map, true, true, true);
    }
    // Parameters come back in the order they were stored.
    const std::string sql =
        "select " + select_list +
        " from SESSIONS left join PRESENTATION_SITES on SESSIONS.ROWID = PRESENTATION_SITES.session_rowid join "
        "PRESENTATION_AREAS on PRESENTATION_SITES.area_rowid = PRESENTATION_AREAS.ROWID left join PRESENTATION_DEVICES "
        "on PRESENTATION_SITES.ROWID = PRESENTATION_DEVICES.site_rowid left join PRESENTATION_PARAMS on "
        "PRESENTATION_DEVICES.ROWID = PRESENTATION_PARAMS.device_rowid where 1=1 and SESSIONS.ROWID = ? order by "
        "PRESENTATION_DEVICES.ROWID ASC, PRESENTATION_PARAMS.ROWID ASC";
    CSQLTable result;
    if (!_Database.ExecuteBoundExtractionQuery(sql, {CSQLField(session_id)}, result, true, false))
    {
        QLOG_ERROR() << LineText("[line %u]: session [%d] not read", __LINE__, session_id).c_str();
        return false;
    }
    const unsigned long records = result.GetNumRecords();
    if (records == 0)
    {
        MarkSessionInvalid(session_id, __LINE__);
        return false;
    }
    area_name = result.GetTextValue("PRESENTATION_AREAS.name", 0);
    site_name = result.GetTextValue("PRESENTATION_SITES.name", 0);
    core_info = result.GetTextValue("PRESENTATION_SITES.core_info", 0);
    PRESENTATION_DEVICE device;
    for (unsigned long i = 0; i < records; ++i)
    {
        if (!CheckPresentRowsChecksum(column_map, result, i))
        {
            MarkSessionInvalid(session_id, __LINE__);
            return false;
        }
        // A site without devices, or a device without parameters, adds nothing of what it lacks.
        if (result.IsNull("PRESENTATION_DEVICES.rowid", i))
            continue;
        const std::string mcu = ReadText(result, "PRESENTATION_DEVICES.mcu_id", i);
        if (mcu != device.mcu_uid)
        {
            if (!device.mcu_uid.empty())
                device_list.append(device);
            device =
                PRESENTATION_DEVICE(mcu, ReadText(result, "PRESENTATION_DEVICES.name", i),
                                    static_cast<unsigned>(ReadInteger(result, "PRESENTATION_DEVICES.brand_id", i)),
                                    static_cast<unsigned>(ReadInteger(result, "PRESENTATION_DEVICES.product_id", i)),
                                    ReadText(result, "PRESENTATION_DEVICES.brand_name", i),
                                    ReadText(result, "PRESENTATION_DEVICES.product_name", i),
                                    ReadText(result, "PRESENTATION_DEVICES.firmware_ver", i), false);
        }
        if (result.IsNull("PRESENTATION_PARAMS.rowid", i))
            continue;
        PRESENTATION_PARAMETER parameter;
        parameter.parameter_type = static_cast<int>(ReadInteger(result, "PRESENTATION_PARAMS.parameter_type", i));
        parameter.parameter_block_type =
            static_cast<int>(ReadInteger(result, "PRESENTATION_PARAMS.parameter_block_type", i));
        parameter.parameter_block_id =
            static_cast<int>(ReadInteger(result, "PRESENTATION_PARAMS.parameter_block_id", i));
        parameter.telemetry_param_id =
            static_cast<int>(ReadInteger(result, "PRESENTATION_PARAMS.telemetry_param_id", i));
        parameter.is_parameter_info = ReadInteger(result, "PRESENTATION_PARAMS.is_parameter_info", i) != 0;
        parameter.parameter_label = ReadText(result, "PRESENTATION_PARAMS.parameter_label", i);
        parameter.parameter_udm = ReadText(result, "PRESENTATION_PARAMS.parameter_udm", i);
        const std::string states = ReadText(result, "PRESENTATION_PARAMS.serialized_states", i);
        if (!states.empty())
            parameter.DeserializeStatusListFromJson(states);
        device.parameter_list.push_back(parameter);
    }
    if (!device.mcu_uid.empty())
        device_list.append(device);
    return true;
}

bool CSqlite3TelemetryDataBufferManager::SetSessionStatus(int session_id, long long status)
{
    LOCK lock(_Operation_Mutex);
    QList<Sqlite3Field> fields{Sqlite3Field("introduced", static_cast<int64_t>(status))};
    return ExecuteSingleRowUpdateWithChecksumRefresh(Descriptor(TABLE_SESSIONS), fields, std::to_string(session_id),
                                                     true);
}

bool CSqlite3TelemetryDataBufferManager::SetSessionIntroduced(int session_id)
{
    LOCK lock(_Operation_Mutex);
    CheckUsable();
    const bool result = SetSessionStatus(session_id, SESSION_INTRODUCED);
    if (!result)
    {
        QLOG_ERROR() << LineText("[line %u]: session [%d] not introduced", __LINE__, session_id).c_str();
    }
    return result;
}

bool CSqlite3TelemetryDataBufferManager::SetSessionRefused(int session_id)
{
    LOCK lock(_Operation_Mutex);
    CheckUsable();
    const bool result = SetSessionStatus(session_id, SESSION_REFUSED);
    QLOG_ERROR() << LineText(result ? "[line %u]: session [%d] refused by the cloud, set aside"
                                    : "[line %u]: session [%d] not set aside",
                             __LINE__, session_id)
                        .c_str();
    return result;
}
