// Statements made from column assignments, and the row checksums that go with them.
#include "iot/Sqlite3TelemetryDataBufferManager.h"

#include "common/utils/DbgAssert.h"
#include "iot/Sqlite3Transaction.h"

#include <cerrno>
#include <cstdlib>

namespace
{
// A row id as the statements bind it: the number, or (never written by this code) the text.
CSQLField RowidValue(const std::string& rowid)
{
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(rowid.c_str(), &end, 10);
    if (rowid.empty() || errno != 0 || end == nullptr || *end != '\0')
        return CSQLField(rowid);
    return CSQLField(static_cast<int64_t>(value));
}
}

std::string CSqlite3TelemetryDataBufferManager::CreateSingleRowInsertStatement(const std::string& table,
                                                                               const QList<Sqlite3Field>& fields,
                                                                               std::string* concatenate_values_ptr,
                                                                               std::vector<CSQLField>& bound_values)
{
    CASSERT(fields.isEmpty() == false);
    bound_values.clear();
    std::string names;
    std::string placeholders;
    std::string value_text;
    for (const Sqlite3Field& field : fields)
    {
        names += field.name + ",";
        placeholders += "?,";
        bound_values.push_back(field.ToBoundValue());
        value_text += field.value;
    }
    if (concatenate_values_ptr == nullptr)
    {
        names += "checksum";
        placeholders += "?";
        bound_values.emplace_back(GetTrailIncludedMd5Checksum(value_text));
    }
    else
    {
        CASSERT(concatenate_values_ptr->empty());
        concatenate_values_ptr->append(value_text);
        if (!names.empty())
            names.pop_back();
        if (!placeholders.empty())
            placeholders.pop_back();
    }
    return "insert into " + table + "(" + names + ") values(" + placeholders + ")";
}

int CSqlite3TelemetryDataBufferManager::ExecuteSingleRowInsertionWithRowidAlsoInChecksum(const std::string& table,
                                                                                         QList<Sqlite3Field>& fields)
{
    LOCK lock(_Operation_Mutex);
    // The row and its checksum are written together or not at all.
    CSqlite3Transaction transaction(_Database, "row_insert");
    if (!transaction.IsOpen())
        return 0;
    std::string concatenate_values_string;
    std::vector<CSQLField> values;
    const std::string insert = CreateSingleRowInsertStatement(table, fields, &concatenate_values_string, values);
    const int rowid = static_cast<int>(_Database.SingleRowInsertStatement(insert, values));
    if (rowid == 0)
        return 0;
    CASSERT(concatenate_values_string.empty() == false);
    ConcatenateStringForChecksum(concatenate_values_string, std::to_string(rowid), "");
    const QList<Sqlite3Field> checksum{
        Sqlite3Field("checksum", GetTrailIncludedMd5Checksum(concatenate_values_string))};
    const std::string update = CreateSingleRowUpdateStatement(table, checksum, std::to_string(rowid), values);
    const int64_t affected_rows = _Database.UpdateStatement(update, values);
    CASSERT(affected_rows == 1);
    if (affected_rows != 1 || !transaction.Commit())
        return 0;
    return rowid;
}

std::string CSqlite3TelemetryDataBufferManager::CreateSingleRowUpdateStatement(const std::string& table,
                                                                               const QList<Sqlite3Field>& fields,
                                                                               const std::string& rowid,
                                                                               std::vector<CSQLField>& bound_values)
{
    CASSERT(fields.isEmpty() == false);
    bound_values.clear();
    std::string assignments;
    for (const Sqlite3Field& field : fields)
    {
        assignments += field.name + "=?,";
        bound_values.push_back(field.ToBoundValue());
    }
    if (!assignments.empty())
        assignments.pop_back();
    bound_values.push_back(RowidValue(rowid));
    return "update " + table + " set " + assignments + " where rowid = ?";
}

bool CSqlite3TelemetryDataBufferManager::ExecuteSingleRowUpdateWithChecksumRefresh(
    const std::vector<std::string>* def_table, QList<Sqlite3Field>& fields, const std::string& rowid,
    bool rowid_in_checksum)
{
    LOCK lock(_Operation_Mutex);
    CASSERT(def_table != nullptr);
    if (def_table == nullptr || def_table->empty())
        return false;
    const std::string& table_name = def_table->front();
    COLUMN_MAP column_map;
    const std::string columns = GetTableRowList(def_table, ",", &column_map, false, false, rowid_in_checksum);
    // The row read and the row written are the same: nothing may change it in between.
    CSqlite3Transaction transaction(_Database, "row_update");
    if (!transaction.IsOpen())
        return false;
    CSQLTable result;
    if (!_Database.ExecuteBoundExtractionQuery("select " + columns + " from " + table_name + " where rowid = ?",
                                               {RowidValue(rowid)}, result, false, true))
        result.Clear();
    const unsigned long num_records = result.GetNumRecords();
    if (num_records == 0)
        return false;
    CASSERT(num_records == 1);
    const std::vector<std::string>& keys = column_map[table_name];
    std::vector<CSQLField> current;
    result.GetRecordFields(keys, 0, current);
    std::string text;
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const Sqlite3Field* update = nullptr;
        for (const Sqlite3Field& field : fields)
            if (field.name == keys[i])
                update = &field;
        if (update != nullptr)
            text += update->value;
        else if (current[i]._Text_Value != nullptr)
            text += *current[i]._Text_Value;
        else
            CASSERT_REPORT(__FILE__, __LINE__, "_Text_Value != NULL");
    }
    fields.append(Sqlite3Field("checksum", GetTrailIncludedMd5Checksum(text)));
    std::vector<CSQLField> values;
    const std::string statement = CreateSingleRowUpdateStatement(table_name, fields, rowid, values);
    const int64_t affected_rows = _Database.UpdateStatement(statement, values);
    CASSERT(affected_rows == 1);
    return affected_rows == 1 && transaction.Commit();
}

std::string CSqlite3TelemetryDataBufferManager::GetTableRowList(const std::vector<std::string>* def_table,
                                                                const std::string& separator, COLUMN_MAP* column_map,
                                                                bool with_table_prefix, bool include_checksum,
                                                                bool include_rowid)
{
    CASSERT(def_table != nullptr);
    CASSERT(separator.empty() == false);
    if (def_table == nullptr)
        return std::string();
    const size_t def_table_size = def_table->size();
    CASSERT(def_table_size >= 2);
    if (def_table_size == 0)
        return std::string();
    const std::string& table_name = def_table->front();
    CASSERT(table_name.empty() == false);
    const std::string prefix = with_table_prefix ? table_name + "." : std::string();
    std::string result;
    std::vector<std::string> def_table_col_vector;
    for (size_t i = 1; i < def_table_size; ++i)
    {
        const std::string& definition = (*def_table)[i];
        const std::string field_id = definition.substr(0, definition.find(' '));
        CASSERT(field_id.empty() == false);
        if (field_id == "pkid" || (field_id == "checksum" && !include_checksum))
            continue;
        result += prefix + field_id + separator;
        if (column_map != nullptr)
            def_table_col_vector.push_back(prefix + field_id);
    }
    if (include_rowid)
    {
        ConcatenateStringForChecksum(result, prefix + "rowid", separator);
        if (column_map != nullptr)
            AggregateColumnNameList(def_table_col_vector, prefix + "rowid");
    }
    if (!result.empty())
        result.pop_back();
    if (column_map != nullptr)
    {
        CASSERT(def_table_col_vector.empty() == false);
        column_map->emplace(table_name, def_table_col_vector);
    }
    return result;
}

void CSqlite3TelemetryDataBufferManager::ConcatenateStringForChecksum(std::string& text, const std::string& item,
                                                                      const std::string& separator)
{
    if (_Concatenation_Order == 0)
        text = item + separator + text;
    else if (_Concatenation_Order == 1)
        text = text + item + separator;
    else
        CASSERT_FALSE();
}

void CSqlite3TelemetryDataBufferManager::AggregateColumnNameList(std::vector<std::string>& columns,
                                                                 const std::string& column)
{
    const std::string& def_table_col = column;
    CASSERT(def_table_col.empty() == false);
    if (_Concatenation_Order == 0)
        columns.insert(columns.begin(), column);
    else if (_Concatenation_Order == 1)
        columns.push_back(column);
    else
        CASSERT_FALSE();
}

std::string CSqlite3TelemetryDataBufferManager::GetRowChecksum(const CSQLTable& table,
                                                               COLUMN_MAP::const_iterator table_columns,
                                                               unsigned long record_index, bool rowid_in_checksum)
{
    const std::string& name = table_columns->first;
    std::string text;
    for (const std::string& key : table_columns->second)
    {
        if (key == name + ".pkid" || key == name + ".checksum")
            continue;
        if (key == name + ".rowid" && !rowid_in_checksum)
            continue;
        text += table.GetValueAsText(key, record_index);
    }
    return GetTrailIncludedMd5Checksum(text);
}

bool CSqlite3TelemetryDataBufferManager::CheckRowChecksum(const COLUMN_MAP& column_map, const CSQLTable& table,
                                                          unsigned long record_index, bool rowid_in_checksum)
{
    for (auto it = column_map.begin(); it != column_map.end(); ++it)
    {
        // Read as any kind: a tampered checksum cell is just a wrong checksum.
        const std::string stored = table.GetValueAsText(it->first + ".checksum", record_index);
        if (stored != GetRowChecksum(table, it, record_index, rowid_in_checksum))
            return false;
    }
    return true;
}

bool CSqlite3TelemetryDataBufferManager::CheckPresentRowsChecksum(const COLUMN_MAP& column_map, const CSQLTable& table,
                                                                  unsigned long record_index)
{
    for (auto it = column_map.begin(); it != column_map.end(); ++it)
    {
        if (table.IsNull(it->first + ".rowid", record_index))
            continue;
        const std::string stored = table.GetValueAsText(it->first + ".checksum", record_index);
        if (stored != GetRowChecksum(table, it, record_index, true))
            return false;
    }
    return true;
}

std::string CSqlite3TelemetryDataBufferManager::CreateRowidListDeleteRowsStatement(const std::string& table,
                                                                                   const QList<long long>& rowid_list,
                                                                                   std::vector<CSQLField>& bound_values)
{
    CASSERT(rowid_list.size() > 0);
    bound_values.clear();
    std::string placeholders;
    for (long long rowid : rowid_list)
    {
        placeholders += placeholders.empty() ? "?" : ",?";
        bound_values.emplace_back(static_cast<int64_t>(rowid));
    }
    return "delete from " + table + " where rowid in(" + placeholders + ")";
}
