#pragma once

// One column assignment of a statement the telemetry buffer builds: the column, its value in text
// form (what enters a row checksum) and whether it is a text. Bound to the statement as it is.

#include "database_interfaces/SQLBasicData.h"

#include <cstdint>
#include <string>

struct Sqlite3Field
{
    Sqlite3Field(const std::string& name, const std::string& value) : name(name), value(value), is_text(true) {}
    Sqlite3Field(const std::string& name, int64_t value)
        : name(name), value(std::to_string(value)), is_text(false), int_value(value)
    {
    }
    Sqlite3Field(const std::string& name, int value) : Sqlite3Field(name, static_cast<int64_t>(value)) {}
    Sqlite3Field(const std::string& name, long long value) : Sqlite3Field(name, static_cast<int64_t>(value)) {}

    CSQLField ToBoundValue() const { return is_text ? CSQLField(value) : CSQLField(int_value); }

    std::string name;
    std::string value;
    bool is_text;
    int64_t int_value = 0;
};
