#pragma once

// The telemetry buffer on one SQLite database file, "mainDB.db", in a folder of its own under the
// cloud buffer folder. Every row carries an MD5 checksum over its values and a trail text; rows
// that fail it are dropped (samples) or invalidate their session (presentations).
//
// One connection serves every thread: each public operation holds the object's lock throughout,
// so the statements of one operation (a transaction, a read and the update that follows) never
// interleave with another's. Values are always bound to statements, never written into them.

#include "database_interfaces/SQLiteInterface.h"
#include "iot/Sqlite3Field.h"
#include "iot/TelemetryDataBufferManager.h"

#include <QList>
#include <QString>

#include <map>
#include <mutex>
#include <string>
#include <vector>

class CSqlite3TelemetryDataBufferManager : public CTelemetryDataBufferManager
{
public:
    // Table name -> column keys in select order.
    using COLUMN_MAP = std::map<std::string, std::vector<std::string>>;

    // SESSIONS.introduced.
    enum SESSION_STATUS : long long
    {
        SESSION_WAITING = 0,
        SESSION_INTRODUCED = 1,
        SESSION_INVALID = 2,
        // The cloud refused the presentation for good: kept, never offered again.
        SESSION_REFUSED = 3
    };

    // Positions in IotSqlite3Definitions::VECTOR_DESCRIPTOR_TABLES_LIST.
    enum TABLE_INDEX : int
    {
        TABLE_SESSIONS = 0,
        TABLE_PRESENTATION_AREAS = 1,
        TABLE_PRESENTATION_SITES = 2,
        TABLE_PRESENTATION_DEVICES = 3,
        TABLE_PRESENTATION_PARAMS = 4,
        TABLE_PARAM_VALUES = 5
    };

    static inline const char* const DATABASE_FILE_NAME = "mainDB.db";
    static inline const char* const DATABASE_FOLDER_PREFIX = "db";
    static inline const char* const ASIDE_FOLDER_PREFIX = "aside-";
    static constexpr long long OLD_RECORD_AGE_S = 31536000;
    // A sample the cloud refused for good keeps its row with this added to its priority; reads
    // take only priorities below it.
    static constexpr int64_t SET_ASIDE_PRIORITY_OFFSET = 1 << 20;

    CSqlite3TelemetryDataBufferManager();
    ~CSqlite3TelemetryDataBufferManager() override;

    bool Initialize() override;
    bool InsertPresentationDatas(int* session_id, std::string& area_name, std::string& site_name,
                                 std::string& core_info, QList<PRESENTATION_DEVICE>& device_list) override;
    bool GetPresentationDatas(int& session_id, std::string& area_name, std::string& site_name, std::string& core_info,
                              QList<PRESENTATION_DEVICE>& device_list) override;
    bool SetSessionIntroduced(int session_id) override;
    bool InsertParameterDatas(IOT_PARAMETER& parameter) override;
    bool GetParameterDatas(QList<IOT_PARAMETER>& parameter_list, int max_count) override;
    bool CleanParameterDatas(QList<IOT_PARAMETER>& parameter_list, bool only_standard_params,
                             bool only_telemetry_params) override;
    bool InsertDeviceRenamingDatas(int session_id, const std::string& mcu, const std::string& new_name) override;
    bool GetDeviceRenamingDatas(QList<RENAMING_DEVICE>& renaming_list, int max_count) override;
    bool CleanDevicesRenamingDatas(QList<RENAMING_DEVICE>& renaming_list) override;

    bool GetPresentationDatasOfUser(const std::string& user_id, int& session_id, std::string& area_name,
                                    std::string& site_name, std::string& core_info,
                                    QList<PRESENTATION_DEVICE>& device_list) override;
    bool GetParameterDatasOfUser(const std::string& user_id, QList<IOT_PARAMETER>& parameter_list,
                                 int max_count) override;
    bool GetDeviceRenamingDatasOfUser(const std::string& user_id, QList<RENAMING_DEVICE>& renaming_list,
                                      int max_count) override;
    bool SetSessionRefused(int session_id) override;
    bool SetAsideParameterDatas(QList<IOT_PARAMETER>& parameter_list, bool only_standard_params,
                                bool only_telemetry_params) override;

    // Database life cycle.
    bool ValidateOldDatabase(QString& path);
    bool OptimizeOldDatabase();
    bool OptimizeOldDatabase_V0();
    bool CreateNewDatabase(QString& path);
    std::string GetDbStructureChecksum(bool from_database);
    // Closes the connection; with remove_folder, deletes the database's folder, but only a "db"
    // folder directly inside the cloud buffer folder, whatever path it is given.
    void ResetDatabase(bool remove_folder, const QString& path);
    // Closes the connection and renames the database's folder (same rule as above) to
    // "aside-<time>-<name>" in the cloud buffer folder; the path of the moved folder, or empty.
    QString MoveDatabaseAside(const QString& path);
    std::string ComposeTableCreationStatement(const std::vector<std::string>* def_table);

    // Rows and their checksums. bound_values receives the statement's values in placeholder order.
    std::string CreateSingleRowInsertStatement(const std::string& table, const QList<Sqlite3Field>& fields,
                                               std::string* concatenate_values_ptr,
                                               std::vector<CSQLField>& bound_values);
    int ExecuteSingleRowInsertionWithRowidAlsoInChecksum(const std::string& table, QList<Sqlite3Field>& fields);
    std::string CreateSingleRowUpdateStatement(const std::string& table, const QList<Sqlite3Field>& fields,
                                               const std::string& rowid, std::vector<CSQLField>& bound_values);
    bool ExecuteSingleRowUpdateWithChecksumRefresh(const std::vector<std::string>* def_table,
                                                   QList<Sqlite3Field>& fields, const std::string& rowid,
                                                   bool rowid_in_checksum);
    std::string GetTableRowList(const std::vector<std::string>* def_table, const std::string& separator,
                                COLUMN_MAP* column_map, bool with_table_prefix, bool include_checksum,
                                bool include_rowid);
    void ConcatenateStringForChecksum(std::string& text, const std::string& item, const std::string& separator);
    void AggregateColumnNameList(std::vector<std::string>& columns, const std::string& column);
    std::string GetRowChecksum(const CSQLTable& table, COLUMN_MAP::const_iterator table_columns,
                               unsigned long record_index, bool rowid_in_checksum);
    bool CheckRowChecksum(const COLUMN_MAP& column_map, const CSQLTable& table, unsigned long record_index,
                          bool rowid_in_checksum);
    std::string CreateRowidListDeleteRowsStatement(const std::string& table, const QList<long long>& rowid_list,
                                                   std::vector<CSQLField>& bound_values);

    bool SetSessionStatus(int session_id, long long status);
    int GetSessionToPresent_V0();

    bool InsertPresentationDatas_V0(int* session_id, std::string& area_name, std::string& site_name,
                                    std::string& core_info, QList<PRESENTATION_DEVICE>& device_list);
    bool GetPresentationDatas_V0(int& session_id, std::string& area_name, std::string& site_name,
                                 std::string& core_info, QList<PRESENTATION_DEVICE>& device_list);
    bool InsertParameterDatas_V0(IOT_PARAMETER& parameter);
    bool GetParameterDatas_V0(QList<IOT_PARAMETER>& parameter_list, int max_count);
    bool CleanParameterDatas_V0(QList<IOT_PARAMETER>& parameter_list, bool only_standard_params,
                                bool only_telemetry_params);
    bool InsertDeviceRenamingDatas_V0(int session_id, const std::string& mcu, const std::string& new_name);
    bool GetDeviceRenamingDatas_V0(QList<RENAMING_DEVICE>& renaming_list, int max_count);
    bool CleanDevicesRenamingDatas_V0(QList<RENAMING_DEVICE>& renaming_list);

    // The connection, for tests that look at the file through it.
    CSQLiteInterface& Database() { return _Database; }

private:
    using LOCK = std::lock_guard<std::recursive_mutex>;

    // The table and column names the structure checksum covers; read_ok tells whether the database
    // could be read at all.
    std::string GetDbStructureNames(bool from_database, bool* read_ok);
    bool IsDatabaseFolderInBufferFolder(const QString& folder) const;
    void CheckUsable();
    static const std::vector<std::string>* Descriptor(TABLE_INDEX index);
    static void FillTableLists();

    int GetSessionToPresent(const std::string* user_id);
    bool ReadPresentation(const std::string* user_id, int& session_id, std::string& area_name, std::string& site_name,
                          std::string& core_info, QList<PRESENTATION_DEVICE>& device_list);
    bool ReadParameters(const std::string* user_id, QList<IOT_PARAMETER>& parameter_list, int max_count);
    bool ReadRenamings(const std::string* user_id, QList<RENAMING_DEVICE>& renaming_list, int max_count);
    QList<long long> SelectRowIds(const QList<IOT_PARAMETER>& parameter_list, bool only_standard_params,
                                  bool only_telemetry_params);
    // Like CheckRowChecksum, leaving out the tables an outer join found no row of.
    bool CheckPresentRowsChecksum(const COLUMN_MAP& column_map, const CSQLTable& table, unsigned long record_index);
    void MarkSessionInvalid(int session_id, unsigned line);
    int64_t ReadInteger(const CSQLTable& table, const std::string& key, unsigned long record_index);
    std::string ReadText(const CSQLTable& table, const std::string& key, unsigned long record_index);

    const int _Concatenation_Order = 0;
    CSQLiteInterface _Database;
    std::recursive_mutex _Operation_Mutex;
};
