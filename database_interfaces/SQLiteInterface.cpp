#include "database_interfaces/SQLiteInterface.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "constants/IotSqlite3Definitions.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

namespace
{
constexpr size_t NAME_LIMIT = 99;
const char* const NO_CONNECTION = "no database connection";

void LogLine(const std::string& prefix, const char* detail)
{
    QLOG_INFO() << (prefix + (detail ? detail : "") + "]").c_str();
}

std::string Cut(const std::string& text)
{
    return text.size() > NAME_LIMIT ? text.substr(0, NAME_LIMIT) : text;
}

std::string ColumnText(sqlite3_stmt* stmt, int column)
{
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// A declared type with text affinity reads a NULL as the empty text; any other as 0.
bool HasTextAffinity(const char* declared_type)
{
    if (declared_type == nullptr)
        return false;
    std::string type(declared_type);
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
    return type.find("CHAR") != std::string::npos || type.find("CLOB") != std::string::npos ||
           type.find("TEXT") != std::string::npos;
}
}

CSQLiteInterface::~CSQLiteInterface()
{
    try
    {
        Reset();
    }
    catch (...)
    {
    }
}

bool CSQLiteInterface::Initialize(const std::string& file_path)
{
    CASSERT(_Init == false);
    CASSERT(file_path.length() > 0);
    _File_Path = file_path;
    _Init = true;
    return true;
}

bool CSQLiteInterface::IsLibraryThreadsafe() const
{
    return sqlite3_threadsafe() > 0;
}

bool CSQLiteInterface::IsDatabaseHandeled()
{
    CASSERT(_Init);
    return _Database_Handle != nullptr;
}

bool CSQLiteInterface::Open(int flags, const char* failure_text)
{
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(_File_Path.c_str(), &handle, flags, nullptr) != SQLITE_OK)
    {
        LogLine(failure_text, handle ? sqlite3_errmsg(handle) : "out of memory");
        sqlite3_close(handle);
        return false;
    }
    sqlite3_busy_timeout(handle, BUSY_TIMEOUT_MS);
    std::lock_guard<std::mutex> lock(_Statement_Mutex);
    _Database_Handle = handle;
    return true;
}

bool CSQLiteInterface::OpenDatabase(bool read_only)
{
    CASSERT(_Init);
    return Open(read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, "Error in open database: [");
}

bool CSQLiteInterface::CreateDatabase()
{
    CASSERT(_Init);
    CASSERT(_Database_Handle == nullptr);
    return Open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "Error in create database: [");
}

bool CSQLiteInterface::CloseDatabase()
{
    CASSERT(_Init);
    CASSERT(_Database_Handle != nullptr);
    std::lock_guard<std::mutex> lock(_Statement_Mutex);
    if (_Database_Handle == nullptr)
        return false;
    FinalizeCachedStatements();
    bool closed = true;
    if (sqlite3_close(_Database_Handle) != SQLITE_OK)
    {
        LogLine("Error in close database: [", sqlite3_errmsg(_Database_Handle));
        // Whatever still holds the connection, this object lets go of it.
        sqlite3_close_v2(_Database_Handle);
        closed = false;
    }
    _Database_Handle = nullptr;
    return closed;
}

void CSQLiteInterface::Reset()
{
    if (_Init && _Database_Handle != nullptr)
        CloseDatabase();
    _File_Path.clear();
    _Database_Handle = nullptr;
    _Init = false;
}

void CSQLiteInterface::FinalizeCachedStatements()
{
    for (auto& entry : _Statement_Cache)
        sqlite3_finalize(entry.second);
    _Statement_Cache.clear();
    _Statement_Cache_Order.clear();
}

bool CSQLiteInterface::InitDatabaseStructure(const std::string& statements)
{
    return ExecuteCommandQuery(statements);
}

bool CSQLiteInterface::ExecuteCommandQuery(const std::string& sql)
{
    CASSERT(_Init);
    CASSERT(IsDatabaseHandeled());
    std::lock_guard<std::mutex> lock(_Statement_Mutex);
    if (_Database_Handle == nullptr)
    {
        LogLine("Error on SQL command: [", NO_CONNECTION);
        return false;
    }
    char* error = nullptr;
    const int result = sqlite3_exec(_Database_Handle, sql.c_str(), nullptr, nullptr, &error);
    if (result != SQLITE_OK)
        LogLine("Error on SQL command: [", error ? error : sqlite3_errstr(result));
    sqlite3_free(error);
    return result == SQLITE_OK;
}

bool CSQLiteInterface::ActivateForeignKeys(bool on)
{
    return ExecuteCommandQuery(std::string("pragma foreign_keys=") + (on ? "on" : "off"));
}

bool CSQLiteInterface::StartTransaction()
{
    return ExecuteCommandQuery("BEGIN TRANSACTION");
}

bool CSQLiteInterface::CommitTransaction()
{
    return ExecuteCommandQuery("COMMIT TRANSACTION");
}

bool CSQLiteInterface::RollbackTransaction()
{
    return ExecuteCommandQuery("ROLLBACK TRANSACTION");
}

bool CSQLiteInterface::Vacuum()
{
    return ExecuteCommandQuery("VACUUM");
}

bool CSQLiteInterface::Savepoint(const std::string& name)
{
    return ExecuteCommandQuery("SAVEPOINT " + name);
}

bool CSQLiteInterface::ReleaseSavepoint(const std::string& name)
{
    return ExecuteCommandQuery("RELEASE SAVEPOINT " + name);
}

bool CSQLiteInterface::RollbackToSavepoint(const std::string& name)
{
    return ExecuteCommandQuery("ROLLBACK TO SAVEPOINT " + name) && ReleaseSavepoint(name);
}

bool CSQLiteInterface::IsInTransaction()
{
    std::lock_guard<std::mutex> lock(_Statement_Mutex);
    return _Database_Handle != nullptr && sqlite3_get_autocommit(_Database_Handle) == 0;
}

bool CSQLiteInterface::UseWriteAheadLog()
{
    CSQLTable mode;
    if (!ExecuteBoundExtractionQuery("pragma journal_mode=WAL", {}, mode, false, true))
        return false;
    if (mode.GetNumRecords() != 1 || mode.GetValueAsText("journal_mode", 0) != "wal")
        return false;
    return ExecuteCommandQuery("pragma synchronous=NORMAL");
}

bool CSQLiteInterface::Checkpoint()
{
    std::lock_guard<std::mutex> lock(_Statement_Mutex);
    if (_Database_Handle == nullptr)
        return false;
    const int result =
        sqlite3_wal_checkpoint_v2(_Database_Handle, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (result != SQLITE_OK)
        LogLine("Error on SQL command: [", sqlite3_errmsg(_Database_Handle));
    return result == SQLITE_OK;
}

void CSQLiteInterface::LogQueryError()
{
    LogLine("Error in query database: [", _Database_Handle ? sqlite3_errmsg(_Database_Handle) : NO_CONNECTION);
}

sqlite3_stmt* CSQLiteInterface::Prepare(const std::string& sql, bool cache)
{
    if (_Database_Handle == nullptr)
    {
        LogQueryError();
        return nullptr;
    }
    if (cache)
    {
        const auto found = _Statement_Cache.find(sql);
        if (found != _Statement_Cache.end())
            return found->second;
    }
    sqlite3_stmt* stmt = nullptr;
    const int result =
        cache ? sqlite3_prepare_v3(_Database_Handle, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr)
              : sqlite3_prepare_v2(_Database_Handle, sql.c_str(), -1, &stmt, nullptr);
    if (result != SQLITE_OK || stmt == nullptr)
    {
        // An empty text prepares to no statement: nothing to run, and no error text to show.
        if (result == SQLITE_OK)
            LogLine("Error in query database: [", "empty statement");
        else
            LogQueryError();
        sqlite3_finalize(stmt);
        return nullptr;
    }
    if (cache)
    {
        if (_Statement_Cache.size() >= STATEMENT_CACHE_SIZE)
        {
            const std::string oldest = _Statement_Cache_Order.front();
            _Statement_Cache_Order.pop_front();
            sqlite3_finalize(_Statement_Cache[oldest]);
            _Statement_Cache.erase(oldest);
        }
        _Statement_Cache.emplace(sql, stmt);
        _Statement_Cache_Order.push_back(sql);
    }
    return stmt;
}

void CSQLiteInterface::Release(sqlite3_stmt* stmt, bool cached)
{
    if (cached)
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    else
    {
        sqlite3_finalize(stmt);
    }
}

bool CSQLiteInterface::Bind(sqlite3_stmt* stmt, const std::vector<CSQLField>& values)
{
    if (static_cast<int>(values.size()) != sqlite3_bind_parameter_count(stmt))
    {
        LogLine("Error in query database: [", "wrong number of values for the statement");
        return false;
    }
    for (size_t i = 0; i < values.size(); ++i)
    {
        const int index = static_cast<int>(i) + 1;
        const CSQLField& value = values[i];
        int result = SQLITE_OK;
        switch (value.GetType())
        {
        case CSQLField::TYPE_INTEGER_FIELD:
            result = sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(*value._Int_Value));
            break;
        case CSQLField::TYPE_FLOATING_FIELD: result = sqlite3_bind_double(stmt, index, *value._Floating_Value); break;
        case CSQLField::TYPE_TEXT_FIELD:
            result = sqlite3_bind_text64(stmt, index, value._Text_Value->data(), value._Text_Value->size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        case CSQLField::TYPE_BLOB_FIELD:
            result = sqlite3_bind_blob64(stmt, index, value._Blob_Value->data(), value._Blob_Value->size(),
                                         SQLITE_TRANSIENT);
            break;
        default: result = sqlite3_bind_null(stmt, index); break;
        }
        if (result != SQLITE_OK)
        {
            LogQueryError();
            return false;
        }
    }
    return true;
}

sqlite3_stmt* CSQLiteInterface::PrepareAndBind(const std::string& sql, const std::vector<CSQLField>* values)
{
    sqlite3_stmt* stmt = Prepare(sql, values != nullptr);
    if (stmt != nullptr && values != nullptr && !Bind(stmt, *values))
    {
        Release(stmt, true);
        return nullptr;
    }
    return stmt;
}

int64_t CSQLiteInterface::RunChange(const std::string& sql, const std::vector<CSQLField>* values,
                                    bool single_row_insert)
{
    CASSERT(_Init);
    CASSERT(IsDatabaseHandeled());
    std::lock_guard<std::mutex> lock(_Statement_Mutex);
    const bool cached = values != nullptr;
    sqlite3_stmt* stmt = PrepareAndBind(sql, values);
    if (stmt == nullptr)
        return 0;
    CASSERT(sqlite3_stmt_readonly(stmt) == false);
    if (sqlite3_step(stmt) != SQLITE_DONE)
    {
        LogQueryError();
        Release(stmt, cached);
        return 0;
    }
    int64_t result = 0;
    if (single_row_insert)
    {
        CASSERT(sqlite3_changes64(_Database_Handle) <= 1);
        result = sqlite3_last_insert_rowid(_Database_Handle);
    }
    else
    {
        result = sqlite3_changes64(_Database_Handle);
    }
    Release(stmt, cached);
    return result;
}

int64_t CSQLiteInterface::SingleRowInsertStatement(std::string& sql)
{
    return RunChange(sql, nullptr, true);
}

int64_t CSQLiteInterface::UpdateStatement(std::string& sql)
{
    return RunChange(sql, nullptr, false);
}

int64_t CSQLiteInterface::DeleteStatement(std::string& sql)
{
    return RunChange(sql, nullptr, false);
}

int64_t CSQLiteInterface::SingleRowInsertStatement(const std::string& sql, const std::vector<CSQLField>& values)
{
    return RunChange(sql, &values, true);
}

int64_t CSQLiteInterface::UpdateStatement(const std::string& sql, const std::vector<CSQLField>& values)
{
    return RunChange(sql, &values, false);
}

int64_t CSQLiteInterface::DeleteStatement(const std::string& sql, const std::vector<CSQLField>& values)
{
    return RunChange(sql, &values, false);
}

bool CSQLiteInterface::ExecuteExtractionQuery(const std::string& sql, CSQLTable& table, bool table_qualified_keys,
                                              bool values_as_text)
{
    return RunExtraction(sql, nullptr, table, table_qualified_keys, values_as_text, NULL_HANDLING::REPORT);
}

bool CSQLiteInterface::ExecuteBoundExtractionQuery(const std::string& sql, const std::vector<CSQLField>& values,
                                                   CSQLTable& table, bool table_qualified_keys, bool values_as_text)
{
    return RunExtraction(sql, &values, table, table_qualified_keys, values_as_text, NULL_HANDLING::DEFAULT_VALUE);
}

bool CSQLiteInterface::RunExtraction(const std::string& sql, const std::vector<CSQLField>* values, CSQLTable& table,
                                     bool table_qualified_keys, bool values_as_text, NULL_HANDLING nulls)
{
    table.Clear();
    CASSERT(_Init);
    CASSERT(IsDatabaseHandeled());
    std::lock_guard<std::mutex> lock(_Statement_Mutex);
    const bool cached = values != nullptr;
    sqlite3_stmt* stmt = PrepareAndBind(sql, values);
    if (stmt == nullptr)
        return false;
    const int columns = sqlite3_column_count(stmt);
    if (columns == 0)
    {
        Release(stmt, cached);
        return true;
    }
    std::vector<std::string> keys(columns);
    for (int i = 0; i < columns; ++i)
    {
        const char* name = sqlite3_column_name(stmt, i);
        std::string column = Cut(name ? name : "");
        if (column == "pkid")
            column = "rowid";
        const char* origin = table_qualified_keys ? sqlite3_column_table_name(stmt, i) : nullptr;
        keys[i] = origin ? Cut(std::string(origin) + "." + column) : column;
    }
    int step = SQLITE_ROW;
    unsigned long record = 0;
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW)
    {
        for (int i = 0; i < columns; ++i)
        {
            switch (sqlite3_column_type(stmt, i))
            {
            case SQLITE_INTEGER:
                if (values_as_text)
                    table.AddField(keys[i], CSQLField(ColumnText(stmt, i)));
                else
                    table.AddField(keys[i], CSQLField(static_cast<int64_t>(sqlite3_column_int64(stmt, i))));
                break;
            case SQLITE_FLOAT:
                if (values_as_text)
                    table.AddField(keys[i], CSQLField(ColumnText(stmt, i)));
                else
                    table.AddField(keys[i], CSQLField(sqlite3_column_double(stmt, i)));
                break;
            case SQLITE_TEXT: table.AddField(keys[i], CSQLField(ColumnText(stmt, i))); break;
            case SQLITE_BLOB:
                if (nulls == NULL_HANDLING::DEFAULT_VALUE)
                {
                    table.AddField(keys[i], CSQLField(ColumnText(stmt, i)));
                }
                else if (values_as_text)
                {
                    CASSERT_FALSE();
                    table.AddField(keys[i], CSQLField(ColumnText(stmt, i)));
                }
                else
                {
                    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, i));
                    const int size = sqlite3_column_bytes(stmt, i);
                    table.AddField(keys[i], CSQLField(std::vector<unsigned char>(bytes, bytes + size)));
                }
                break;
            default:
                if (nulls == NULL_HANDLING::REPORT)
                {
                    CASSERT_FALSE();
                    break;
                }
                if (HasTextAffinity(sqlite3_column_decltype(stmt, i)))
                    table.AddField(keys[i], CSQLField(std::string()));
                else if (values_as_text)
                    table.AddField(keys[i], CSQLField(std::string("0")));
                else
                    table.AddField(keys[i], CSQLField(static_cast<int64_t>(0)));
                table.MarkNull(keys[i], record);
                break;
            }
        }
        ++record;
    }
    bool complete = true;
    if (step != SQLITE_DONE)
    {
        LogQueryError();
        // The bound form never hands over part of a result as if it were the whole.
        complete = nulls == NULL_HANDLING::REPORT;
        if (!complete)
            table.Clear();
    }
    Release(stmt, cached);
    return complete;
}

std::string CSQLiteInterface::GetQuoteSourroundedAndEscapedString(std::string value)
{
    using namespace IotSqlite3Definitions;
    size_t position = value.find(SQL_QUOTE, 0);
    while (position != std::string::npos)
    {
        value.replace(position, SQL_QUOTE_SIZE, SQL_ESCAPED_QUOTE);
        position = value.find(SQL_QUOTE, position + SQL_ESCAPED_QUOTE_SIZE);
    }
    return SQL_QUOTE + value + SQL_QUOTE;
}
