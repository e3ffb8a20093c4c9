#pragma once

// The tables of the local telemetry buffer database: each table's name and column definitions
// (the descriptor, name first) and its table constraints, in the fixed table order used for
// creation and every walk over the tables. Nothing here runs SQL.

#include <string>
#include <vector>

namespace IotSqlite3Definitions
{
inline const std::string SQL_QUOTE = "'";
inline const std::string SQL_ESCAPED_QUOTE = "''";
constexpr int SQL_QUOTE_SIZE = 1;
constexpr int SQL_ESCAPED_QUOTE_SIZE = 2;

inline const std::string COLUMN_PKID_DEFINITION = "pkid integer not null default 0 unique";
inline const std::string PRIMARY_KEY_PKID_CONSTRAINT = "PRIMARY KEY( pkid AUTOINCREMENT)";
inline const std::string COLUMN_CHECKSUM_DEFINITION = "checksum char(32) not null default ''";

inline const std::vector<std::string> TABLE_SESSIONS_DESCRIPTOR = {
    "SESSIONS",
    COLUMN_PKID_DEFINITION,
    "version_id int not null default 0",
    "userid varchar(128) not null default ''",
    "timestamp datetime not null default CURRENT_TIMESTAMP",
    "introduced int not null default 0",
    COLUMN_CHECKSUM_DEFINITION,
};
inline const std::vector<std::string> TABLE_SESSIONS_CONSTRAINTS = {
    PRIMARY_KEY_PKID_CONSTRAINT,
};

inline const std::vector<std::string> TABLE_PRESENTATION_AREAS_DESCRIPTOR = {
    "PRESENTATION_AREAS",
    COLUMN_PKID_DEFINITION,
    "name varchar(64) not null default ''",
    COLUMN_CHECKSUM_DEFINITION,
};
inline const std::vector<std::string> TABLE_PRESENTATION_AREAS_CONSTRAINTS = {
    PRIMARY_KEY_PKID_CONSTRAINT,
};

// Sites refer to their area through area_rowid without a constraint.
inline const std::vector<std::string> TABLE_PRESENTATION_SITES_DESCRIPTOR = {
    "PRESENTATION_SITES",
    COLUMN_PKID_DEFINITION,
    "name varchar(64) not null default ''",
    "core_info varchar(64) not null default ''",
    "area_rowid int not null default 0",
    "session_rowid int not null default 0",
    COLUMN_CHECKSUM_DEFINITION,
};
inline const std::vector<std::string> TABLE_PRESENTATION_SITES_CONSTRAINTS = {
    PRIMARY_KEY_PKID_CONSTRAINT,
    "FOREIGN KEY (session_rowid) REFERENCES SESSIONS(pkid) ON DELETE CASCADE",
};

inline const std::vector<std::string> TABLE_PRESENTATION_DEVICES_DESCRIPTOR = {
    "PRESENTATION_DEVICES",
    COLUMN_PKID_DEFINITION,
    "mcu_id varchar(64) not null default ''",
    "name varchar(64) not null default ''",
    "new_name varchar(64) not null default ''",
    "brand_id int not null default 0",
    "product_id int not null default 0",
    "brand_name varchar(64) not null default ''",
    "product_name varchar(64) not null default ''",
    "firmware_ver varchar(64) not null default ''",
    "site_rowid int not null default 0",
    COLUMN_CHECKSUM_DEFINITION,
};
inline const std::vector<std::string> TABLE_PRESENTATION_DEVICES_CONSTRAINTS = {
    PRIMARY_KEY_PKID_CONSTRAINT,
    "FOREIGN KEY (site_rowid) REFERENCES PRESENTATION_SITES(pkid) ON DELETE CASCADE",
};

inline const std::vector<std::string> TABLE_PRESENTATION_PARAMS_DESCRIPTOR = {
    "PRESENTATION_PARAMS",
    COLUMN_PKID_DEFINITION,
    "parameter_type int not null default 0",
    "parameter_block_type int not null default 0",
    "parameter_block_id int not null default 0",
    "telemetry_param_id int not null default 0",
    "is_parameter_info int not null default 0",
    "parameter_label varchar(64) not null default ''",
    "parameter_udm varchar(64) not null default ''",
    "serialized_states varchar(4096) not null default ''",
    "device_rowid int not null default 0",
    COLUMN_CHECKSUM_DEFINITION,
};
inline const std::vector<std::string> TABLE_PRESENTATION_PARAMS_CONSTRAINTS = {
    PRIMARY_KEY_PKID_CONSTRAINT,
    "FOREIGN KEY (device_rowid) REFERENCES PRESENTATION_DEVICES(pkid) ON DELETE CASCADE",
};

// No pkid and no primary key: rows are found by session, device and parameter.
inline const std::vector<std::string> TABLE_PARAM_VALUES_DESCRIPTOR = {
    "PARAM_VALUES",
    "session_rowid int not null default 0",
    "device_mcu_id varchar(64) not null default ''",
    "parameter_uid int not null default 0",
    "value varchar(64) not null default ''",
    "timestamp int not null default 0",
    "priority int not null default 0",
    "is_telemetry int not null default 0",
    "telemetry_datetime datetime not null default CURRENT_TIMESTAMP",
    COLUMN_CHECKSUM_DEFINITION,
};
inline const std::vector<std::string> TABLE_PARAM_VALUES_CONSTRAINTS = {
    "FOREIGN KEY (session_rowid) REFERENCES SESSIONS(pkid) ON DELETE CASCADE",
};

// Empty until the telemetry store fills them at its initialisation (the six descriptors, and per
// table the descriptor followed by its constraints), before it builds any statement. Only the
// store touches them.
inline std::vector<const std::vector<std::string>*> VECTOR_DESCRIPTOR_TABLES_LIST;
inline std::vector<std::vector<std::string>> VECTOR_CREATOR_TABLES_LIST;
}
