#pragma once

// One connection to one SQLite database file: runs statements and returns query results as a
// CSQLTable. Knows nothing of the tables it serves. Failures end as a log line and a failure value.

#include "database_interfaces/SQLBasicData.h"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class CSQLiteInterface
{
public:
    // Statements of the bound forms stay prepared for reuse, up to this many.
    static constexpr size_t STATEMENT_CACHE_SIZE = 32;
    // How long a statement waits for a lock that another connection (another process) holds.
    static constexpr int BUSY_TIMEOUT_MS = 10000;

    CSQLiteInterface() = default;
    ~CSQLiteInterface();
    CSQLiteInterface(const CSQLiteInterface&) = delete;
    CSQLiteInterface& operator=(const CSQLiteInterface&) = delete;

    bool Initialize(const std::string& file_path);
    bool IsLibraryThreadsafe() const;
    bool IsDatabaseHandeled();
    bool OpenDatabase(bool read_only);
    bool CreateDatabase();
    bool CloseDatabase();
    void Reset();
    const std::string& GetFilePath() const { return _File_Path; }

    bool InitDatabaseStructure(const std::string& statements);
    bool ExecuteCommandQuery(const std::string& sql);
    bool ActivateForeignKeys(bool on);
    bool StartTransaction();
    bool CommitTransaction();
    bool RollbackTransaction();
    bool Vacuum();

    int64_t SingleRowInsertStatement(std::string& sql);
    int64_t UpdateStatement(std::string& sql);
    int64_t DeleteStatement(std::string& sql);
    bool ExecuteExtractionQuery(const std::string& sql, CSQLTable& table, bool table_qualified_keys,
                                bool values_as_text);

    // The same with the values bound to the statement's "?" placeholders, in order, so no value is
    // ever part of the statement's text.
    int64_t SingleRowInsertStatement(const std::string& sql, const std::vector<CSQLField>& values);
    int64_t UpdateStatement(const std::string& sql, const std::vector<CSQLField>& values);
    int64_t DeleteStatement(const std::string& sql, const std::vector<CSQLField>& values);
    // A NULL (an outer join without a match) reads as its column's default, 0 or the empty text
    // by the declared type, and is noted in the table (CSQLTable::IsNull); a stored blob reads as
    // text. Nothing a database file holds can make it report a failed precondition.
    bool ExecuteBoundExtractionQuery(const std::string& sql, const std::vector<CSQLField>& values, CSQLTable& table,
                                     bool table_qualified_keys, bool values_as_text);

    // Nested transactions: a savepoint outside a transaction opens one.
    bool Savepoint(const std::string& name);
    bool ReleaseSavepoint(const std::string& name);
    // Undoes the work since the savepoint and ends it.
    bool RollbackToSavepoint(const std::string& name);
    bool IsInTransaction();
    // Write-ahead log, synced at checkpoints: a commit survives the end of the process (killed or
    // not) and readers do not wait for writers.
    bool UseWriteAheadLog();
    // Moves everything logged into the main file.
    bool Checkpoint();

    static std::string GetQuoteSourroundedAndEscapedString(std::string value);

private:
    enum class NULL_HANDLING
    {
        REPORT,
        DEFAULT_VALUE
    };

    bool Open(int flags, const char* failure_text);
    void FinalizeCachedStatements();
    // A prepared statement for sql: from the cache when cache is true; nullptr after logging.
    sqlite3_stmt* Prepare(const std::string& sql, bool cache);
    void Release(sqlite3_stmt* stmt, bool cached);
    // Bound statements (values given) come from the cache; nullptr after logging.
    sqlite3_stmt* PrepareAndBind(const std::string& sql, const std::vector<CSQLField>* values);
    bool Bind(sqlite3_stmt* stmt, const std::vector<CSQLField>& values);
    int64_t RunChange(const std::string& sql, const std::vector<CSQLField>* values, bool single_row_insert);
    bool RunExtraction(const std::string& sql, const std::vector<CSQLField>* values, CSQLTable& table,
                       bool table_qualified_keys, bool values_as_text, NULL_HANDLING nulls);
    void LogQueryError();

    bool _Init = false;
    sqlite3* _Database_Handle = nullptr;
    std::string _File_Path;

    // Guards the cache and a statement while it runs.
    std::mutex _Statement_Mutex;
    std::map<std::string, sqlite3_stmt*> _Statement_Cache;
    std::deque<std::string> _Statement_Cache_Order;
};
