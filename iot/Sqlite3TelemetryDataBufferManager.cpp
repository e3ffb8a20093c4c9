// The database's life cycle: validation of the file the settings name, creation, clean-up.
#include "iot/Sqlite3TelemetryDataBufferManager.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/HelperPathDir.h"
#include "constants/IotSqlite3Definitions.h"
#include "main/src/controller/GlobalSettingsController.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <exception>

namespace
{
std::string ColumnId(const std::string& definition)
{
    return definition.substr(0, definition.find(' '));
}

// Both table lists are filled once per process with the same content; later calls find them
// complete and leave them as they are, so a reader never sees them change.
std::mutex g_Table_Lists_Mutex;
}

CSqlite3TelemetryDataBufferManager::CSqlite3TelemetryDataBufferManager()
{
    FillTableLists();
}

CSqlite3TelemetryDataBufferManager::~CSqlite3TelemetryDataBufferManager()
{
    LOCK lock(_Operation_Mutex);
    _Database.Reset();
}

void CSqlite3TelemetryDataBufferManager::FillTableLists()
{
    using namespace IotSqlite3Definitions;
    const std::vector<const std::vector<std::string>*> descriptors = {&TABLE_SESSIONS_DESCRIPTOR,
                                                                      &TABLE_PRESENTATION_AREAS_DESCRIPTOR,
                                                                      &TABLE_PRESENTATION_SITES_DESCRIPTOR,
                                                                      &TABLE_PRESENTATION_DEVICES_DESCRIPTOR,
                                                                      &TABLE_PRESENTATION_PARAMS_DESCRIPTOR,
                                                                      &TABLE_PARAM_VALUES_DESCRIPTOR};
    const std::vector<const std::vector<std::string>*> constraints = {&TABLE_SESSIONS_CONSTRAINTS,
                                                                      &TABLE_PRESENTATION_AREAS_CONSTRAINTS,
                                                                      &TABLE_PRESENTATION_SITES_CONSTRAINTS,
                                                                      &TABLE_PRESENTATION_DEVICES_CONSTRAINTS,
                                                                      &TABLE_PRESENTATION_PARAMS_CONSTRAINTS,
                                                                      &TABLE_PARAM_VALUES_CONSTRAINTS};
    std::vector<std::vector<std::string>> creators;
    for (size_t i = 0; i < descriptors.size(); ++i)
    {
        std::vector<std::string> creator = *descriptors[i];
        creator.insert(creator.end(), constraints[i]->begin(), constraints[i]->end());
        creators.push_back(creator);
    }
    std::lock_guard<std::mutex> lock(g_Table_Lists_Mutex);
    if (VECTOR_DESCRIPTOR_TABLES_LIST == descriptors && VECTOR_CREATOR_TABLES_LIST == creators)
        return;
    VECTOR_DESCRIPTOR_TABLES_LIST = descriptors;
    VECTOR_CREATOR_TABLES_LIST = creators;
}

const std::vector<std::string>* CSqlite3TelemetryDataBufferManager::Descriptor(TABLE_INDEX index)
{
    const auto& list = IotSqlite3Definitions::VECTOR_DESCRIPTOR_TABLES_LIST;
    return static_cast<size_t>(index) < list.size() ? list[index] : nullptr;
}

bool CSqlite3TelemetryDataBufferManager::Initialize()
{
    LOCK lock(_Operation_Mutex);
    CASSERT(!_Initialized);
    // A second initialisation would open a second connection over the first.
    if (_Initialized)
        return true;
    CASSERT(_Database.IsLibraryThreadsafe());
    FillTableLists();
    QString path;
    bool result = false;
    if (ValidateOldDatabase(path))
    {
        QLOG_INFO() << "reuse database";
        result = true;
        if (OptimizeOldDatabase())
        {
            QLOG_INFO() << "database has been optimized";
        }
    }
    else if (CreateNewDatabase(path))
    {
        result = true;
        QLOG_INFO() << "create database";
    }
    _Initialized = result;
    return result;
}

bool CSqlite3TelemetryDataBufferManager::ValidateOldDatabase(QString& path)
{
    LOCK lock(_Operation_Mutex);
    path = CGlobalSettingsController::GetInstance()->GetIotSqlite3DatabasePath();
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists() || file.size() == 0)
    {
        ResetDatabase(false, path);
        return false;
    }
    if (!_Database.Initialize(path.toStdString()) || !_Database.OpenDatabase(false))
    {
        MoveDatabaseAside(path);
        return false;
    }
    bool read_ok = false;
    const std::string live_names = GetDbStructureNames(true, &read_ok);
    const std::string live = GetTrailIncludedMd5Checksum(live_names);
    const std::string described = GetDbStructureChecksum(false);
    const std::string stored =
        CGlobalSettingsController::GetInstance()->GetIotSqlite3DatabaseStructNamesChecksum().toStdString();
    const bool accepted = !live.empty() && live == stored && !described.empty() && described == live &&
                          _Database.ActivateForeignKeys(true);
    if (accepted)
    {
        if (!_Database.UseWriteAheadLog())
        {
            QLOG_ERROR() << "unable to use the write-ahead log";
        }
        return true;
    }
    // Only a file that provably holds other tables is deleted; any other is kept for a look.
    if (read_ok && live_names != GetDbStructureNames(false, nullptr))
        ResetDatabase(true, path);
    else
        MoveDatabaseAside(path);
    return false;
}

bool CSqlite3TelemetryDataBufferManager::OptimizeOldDatabase()
{
    LOCK lock(_Operation_Mutex);
    CASSERT(_Database.IsDatabaseHandeled());
    CASSERT(!_Initialized);
    return OptimizeOldDatabase_V0();
}

bool CSqlite3TelemetryDataBufferManager::OptimizeOldDatabase_V0()
{
    LOCK lock(_Operation_Mutex);
    auto clean = [this](const std::string& sql, const std::vector<CSQLField>& values, const char* what)
    {
        const int64_t count = _Database.DeleteStatement(sql, values);
        QLOG_INFO() << ("clean [" + std::to_string(count) + "] " + what).c_str();
    };
    clean("delete from SESSIONS where introduced = ?", {CSQLField(static_cast<int64_t>(SESSION_INVALID))},
          "invalid sessions");
    const int64_t oldest = QDateTime::currentSecsSinceEpoch() - OLD_RECORD_AGE_S;
    clean("delete from PARAM_VALUES where is_telemetry = 0 and timestamp < ?", {CSQLField(oldest)},
          "old (one year) data records");
    // A session that still holds a renaming waits for it to reach the cloud.
    clean("delete from SESSIONS where rowid not in (  select PARAM_VALUES.session_rowid ss from PARAM_VALUES group "
          "by ss ) and rowid not in ( select PRESENTATION_SITES.session_rowid from PRESENTATION_SITES join "
          "PRESENTATION_DEVICES on PRESENTATION_SITES.rowid = PRESENTATION_DEVICES.site_rowid where "
          "PRESENTATION_DEVICES.new_name <> '' )",
          {}, "empty sessions");
    clean("delete from PRESENTATION_AREAS where rowid not in (  select PRESENTATION_SITES.area_rowid aa from "
          "PRESENTATION_SITES group by aa )",
          {}, "empty areas");
    const bool vacuumed = _Database.Vacuum();
    QLOG_INFO() << "vacuum database";
    if (!vacuumed)
    {
        QLOG_ERROR() << "on vacuum";
    }
    return vacuumed;
}

bool CSqlite3TelemetryDataBufferManager::CreateNewDatabase(QString& path)
{
    LOCK lock(_Operation_Mutex);
    const CHelperPathDir* folders = CHelperPathDir::GetInstance();
    if (!folders->CreateCloudBufferDirPath())
    {
        QLOG_ERROR() << "unable to create main buffer dir";
        ResetDatabase(false, path);
        return false;
    }
    QTemporaryDir folder(QStringLiteral("%1/%2").arg(folders->GetCloudBufferDirPath(), DATABASE_FOLDER_PREFIX));
    folder.setAutoRemove(false);
    if (!folder.isValid())
    {
        QLOG_ERROR() << "unable to create temporary buffer dir";
        ResetDatabase(false, path);
        return false;
    }
    path = folder.path();
    QLOG_DEBUG() << path;
    path += QStringLiteral("/") + DATABASE_FILE_NAME;
    if (!_Database.Initialize(path.toStdString()))
    {
        QLOG_ERROR() << "unable to initialize database";
        ResetDatabase(false, path);
        return false;
    }
    if (!_Database.CreateDatabase())
    {
        QLOG_ERROR() << "unable to create database";
        ResetDatabase(true, path);
        return false;
    }
    const auto& creators = IotSqlite3Definitions::VECTOR_CREATOR_TABLES_LIST;
    const size_t vect_descriptor_tables_size = creators.size();
    CASSERT(vect_descriptor_tables_size > 0);
    std::string creation;
    for (size_t i = 0; i < vect_descriptor_tables_size; ++i)
    {
        CASSERT(IotSqlite3Definitions::VECTOR_CREATOR_TABLES_LIST[i].size() != 0);
        creation += ComposeTableCreationStatement(&creators[i]);
    }
    if (!_Database.ActivateForeignKeys(true))
    {
        QLOG_ERROR() << "unable to set database fkey";
        ResetDatabase(true, path);
        return false;
    }
    if (!_Database.UseWriteAheadLog())
    {
        QLOG_ERROR() << "unable to use the write-ahead log";
    }
    if (!_Database.InitDatabaseStructure(creation))
    {
        QLOG_ERROR() << "unable to initialize database structure";
        ResetDatabase(true, path);
        return false;
    }
    // The tables reach the main file before the settings name it, so it is never found empty.
    _Database.Checkpoint();
    const QString& db_path = path;
    CASSERT(db_path.isEmpty() == false);
    CGlobalSettingsController* settings = CGlobalSettingsController::GetInstance();
    settings->SetIotSqlite3DatabasePath(path);
    settings->SetIotSqlite3DatabaseStructNamesChecksum(QString::fromStdString(GetDbStructureChecksum(true)));
    try
    {
        if (!settings->ImmediatelySaveIotSqlite3DatabaseSettings())
        {
            QLOG_ERROR() << "unable to save the database settings";
        }
    }
    catch (const std::exception& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
    return true;
}

std::string CSqlite3TelemetryDataBufferManager::GetDbStructureChecksum(bool from_database)
{
    return GetTrailIncludedMd5Checksum(GetDbStructureNames(from_database, nullptr));
}

std::string CSqlite3TelemetryDataBufferManager::GetDbStructureNames(bool from_database, bool* read_ok)
{
    std::string names;
    if (from_database)
    {
        LOCK lock(_Operation_Mutex);
        CSQLTable table;
        const bool ok = _Database.ExecuteBoundExtractionQuery(
            std::string("SELECT m.name as ") + "tableName" + ", p.name as " + "columnName" +
                " FROM sqlite_master m left outer join pragma_table_info((m.name)) p on m.name <> p.name" +
                " where m.type = 'table' and p.type <> '' order by tableName, columnName",
            {}, table, false, true);
        if (read_ok)
            *read_ok = ok;
        for (unsigned long i = 0; ok && i < table.GetNumRecords(); ++i)
            names += table.GetValueAsText("tableName", i) + table.GetValueAsText("columnName", i);
        return names;
    }
    const auto& list = IotSqlite3Definitions::VECTOR_DESCRIPTOR_TABLES_LIST;
    const size_t vect_descriptor_tables_size = list.size();
    CASSERT(vect_descriptor_tables_size > 0);
    std::vector<std::string> tables;
    for (size_t i = 0; i < list.size(); ++i)
    {
        CASSERT(IotSqlite3Definitions::VECTOR_DESCRIPTOR_TABLES_LIST[i] != nullptr);
        const std::vector<std::string>* table_def = list[i];
        CASSERT(table_def != nullptr);
        if (table_def != nullptr && !table_def->empty())
            tables.push_back(table_def->front());
    }
    std::sort(tables.begin(), tables.end());
    for (const std::string& table : tables)
    {
        for (size_t j = 0; j < list.size(); ++j)
        {
            CASSERT(IotSqlite3Definitions::VECTOR_DESCRIPTOR_TABLES_LIST[j] != nullptr);
            const std::vector<std::string>* table_def = list[j];
            CASSERT(table_def != nullptr);
            if (table_def == nullptr || table_def->empty() || table_def->front() != table)
                continue;
            std::vector<std::string> columns;
            for (size_t c = 1; c < table_def->size(); ++c)
                columns.push_back(ColumnId((*table_def)[c]));
            std::sort(columns.begin(), columns.end());
            for (const std::string& column : columns)
                names += table + column;
            break;
        }
    }
    if (read_ok)
        *read_ok = true;
    return names;
}

bool CSqlite3TelemetryDataBufferManager::IsDatabaseFolderInBufferFolder(const QString& folder) const
{
    const QFileInfo info(folder);
    if (!info.exists() || !info.isDir() || info.isSymLink())
        return false;
    if (!info.fileName().startsWith(QLatin1String(DATABASE_FOLDER_PREFIX)))
        return false;
    const QString buffer = QFileInfo(CHelperPathDir::GetInstance()->GetCloudBufferDirPath()).canonicalFilePath();
    const QString parent = QFileInfo(info.canonicalFilePath()).absolutePath();
    return !buffer.isEmpty() && parent == buffer;
}

void CSqlite3TelemetryDataBufferManager::ResetDatabase(bool remove_folder, const QString& path)
{
    LOCK lock(_Operation_Mutex);
    _Database.Reset();
    if (!remove_folder)
        return;
    const QString& db_path = path;
    CASSERT(db_path.isEmpty() == false);
    if (db_path.isEmpty())
        return;
    const QString folder = QFileInfo(path).absolutePath();
    if (!IsDatabaseFolderInBufferFolder(folder))
    {
        QLOG_ERROR()
            << ("not removed, not a database folder of the cloud buffer: [" + folder.toStdString() + "]").c_str();
        return;
    }
    if (!QDir(folder).removeRecursively())
    {
        QLOG_ERROR() << ("unable to remove database folder: [" + folder.toStdString() + "]").c_str();
    }
}

QString CSqlite3TelemetryDataBufferManager::MoveDatabaseAside(const QString& path)
{
    LOCK lock(_Operation_Mutex);
    _Database.Reset();
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    if (path.isEmpty() || !IsDatabaseFolderInBufferFolder(folder))
    {
        QLOG_ERROR()
            << ("not moved aside, not a database folder of the cloud buffer: [" + folder.toStdString() + "]").c_str();
        return QString();
    }
    const QString target = QStringLiteral("%1/%2%3-%4")
                               .arg(CHelperPathDir::GetInstance()->GetCloudBufferDirPath(), ASIDE_FOLDER_PREFIX,
                                    QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz")),
                                    QFileInfo(folder).fileName());
    if (!QDir().rename(folder, target))
    {
        QLOG_ERROR() << ("unable to move database folder aside: [" + folder.toStdString() + "]").c_str();
        return QString();
    }
    QLOG_ERROR() << ("database failed its checks, moved aside: [" + target.toStdString() + "]").c_str();
    return target;
}

std::string CSqlite3TelemetryDataBufferManager::ComposeTableCreationStatement(const std::vector<std::string>* def_table)
{
    CASSERT(def_table != nullptr);
    if (def_table == nullptr)
        return std::string();
    const size_t def_table_size = def_table->size();
    CASSERT(def_table_size >= 2);
    if (def_table_size == 0)
        return std::string();
    std::string statement = "create table " + def_table->front() + "(";
    for (size_t i = 1; i < def_table_size; ++i)
        statement += (*def_table)[i] + (i + 1 < def_table_size ? "," : "");
    return statement + "); ";
}
