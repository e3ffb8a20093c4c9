#include "constants/IotSqlite3Definitions.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace IotSqlite3Definitions;

namespace
{
struct Table
{
    const std::vector<std::string>* descriptor;
    const std::vector<std::string>* constraints;
};

const std::vector<Table> TABLES = {
    {&TABLE_SESSIONS_DESCRIPTOR, &TABLE_SESSIONS_CONSTRAINTS},
    {&TABLE_PRESENTATION_AREAS_DESCRIPTOR, &TABLE_PRESENTATION_AREAS_CONSTRAINTS},
    {&TABLE_PRESENTATION_SITES_DESCRIPTOR, &TABLE_PRESENTATION_SITES_CONSTRAINTS},
    {&TABLE_PRESENTATION_DEVICES_DESCRIPTOR, &TABLE_PRESENTATION_DEVICES_CONSTRAINTS},
    {&TABLE_PRESENTATION_PARAMS_DESCRIPTOR, &TABLE_PRESENTATION_PARAMS_CONSTRAINTS},
    {&TABLE_PARAM_VALUES_DESCRIPTOR, &TABLE_PARAM_VALUES_CONSTRAINTS},
};

// "create table NAME(column,...,constraint,...); " as the telemetry store joins a creator list.
std::string CreateStatement(const Table& table)
{
    std::vector<std::string> creator = *table.descriptor;
    creator.insert(creator.end(), table.constraints->begin(), table.constraints->end());
    std::string sql = "create table " + creator.front() + "(";
    for (std::size_t i = 1; i < creator.size(); ++i)
        sql += (i > 1 ? "," : "") + creator[i];
    return sql + "); ";
}

class Database
{
public:
    Database()
    {
        EXPECT_EQ(sqlite3_open(":memory:", &_Db), SQLITE_OK);
        Exec("PRAGMA foreign_keys = ON;");
    }
    ~Database() { sqlite3_close(_Db); }
    void Exec(const std::string& sql)
    {
        char* error = nullptr;
        const int rc = sqlite3_exec(_Db, sql.c_str(), nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << sql << " -> " << (error ? error : "");
        sqlite3_free(error);
    }
    long long Count(const std::string& table)
    {
        sqlite3_stmt* statement = nullptr;
        const std::string sql = "select count(*) from " + table;
        EXPECT_EQ(sqlite3_prepare_v2(_Db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK);
        long long count = -1;
        if (sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        return count;
    }
    std::vector<std::string> Columns(const std::string& table)
    {
        sqlite3_stmt* statement = nullptr;
        const std::string sql = "PRAGMA table_info(" + table + ")";
        EXPECT_EQ(sqlite3_prepare_v2(_Db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK);
        std::vector<std::string> columns;
        while (sqlite3_step(statement) == SQLITE_ROW)
            columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
        sqlite3_finalize(statement);
        return columns;
    }

private:
    sqlite3* _Db = nullptr;
};
}

TEST(TelemetrySchema, TablesCreateInOrderAndCascadeFromSessions)
{
    EXPECT_EQ(CreateStatement(TABLES.front()),
              "create table SESSIONS(pkid integer not null default 0 unique,version_id int not null default 0,"
              "userid varchar(128) not null default '',timestamp datetime not null default CURRENT_TIMESTAMP,"
              "introduced int not null default 0,checksum char(32) not null default '',"
              "PRIMARY KEY( pkid AUTOINCREMENT)); ");

    Database db;
    for (const Table& table : TABLES)
        db.Exec(CreateStatement(table));

    for (const Table& table : TABLES)
    {
        const std::vector<std::string> columns = db.Columns(table.descriptor->front());
        ASSERT_EQ(columns.size() + 1, table.descriptor->size());
        EXPECT_EQ(columns.back(), "checksum");
    }
    EXPECT_EQ(db.Columns("PARAM_VALUES").front(), "session_rowid");

    // Defaults fill every column but the ones given; pkid counts up by itself.
    db.Exec("insert into SESSIONS(userid) values ('u')");
    db.Exec("insert into PRESENTATION_AREAS(name) values ('a')");
    db.Exec("insert into PRESENTATION_SITES(name, area_rowid, session_rowid) values ('s', 1, 1)");
    db.Exec("insert into PRESENTATION_DEVICES(mcu_id, site_rowid) values ('m', 1)");
    db.Exec("insert into PRESENTATION_PARAMS(parameter_label, device_rowid) values ('p', 1)");
    db.Exec("insert into PARAM_VALUES(session_rowid, device_mcu_id) values (1, 'm')");

    db.Exec("delete from SESSIONS where pkid = 1");
    EXPECT_EQ(db.Count("PRESENTATION_SITES"), 0);
    EXPECT_EQ(db.Count("PRESENTATION_DEVICES"), 0);
    EXPECT_EQ(db.Count("PRESENTATION_PARAMS"), 0);
    EXPECT_EQ(db.Count("PARAM_VALUES"), 0);
    EXPECT_EQ(db.Count("PRESENTATION_AREAS"), 1); // areas hang on nothing
}
