#pragma once

// Typed values read from (or bound into) SQLite statements, and the column-keyed table of one
// query's result.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// One value of one of the four kinds SQLite stores; the field owns it. A field without a value
// (a failed allocation) is of type TYPE_NO_VALUE.
class CSQLField
{
public:
    enum FIELD_TYPE : int
    {
        TYPE_INTEGER_FIELD = 0,
        TYPE_FLOATING_FIELD = 1,
        TYPE_TEXT_FIELD = 2,
        TYPE_BLOB_FIELD = 3,
        TYPE_NO_VALUE = 4
    };

    CSQLField() = default;
    explicit CSQLField(int64_t value);
    explicit CSQLField(int value) : CSQLField(static_cast<int64_t>(value)) {}
    explicit CSQLField(double value);
    explicit CSQLField(const std::string& value);
    explicit CSQLField(const std::vector<unsigned char>& value);
    CSQLField(const CSQLField& other);
    CSQLField& operator=(const CSQLField& other);
    CSQLField(CSQLField&& other) noexcept;
    CSQLField& operator=(CSQLField&& other) noexcept;
    ~CSQLField() = default;

    FIELD_TYPE GetType() const { return _Type; }

    std::unique_ptr<int64_t> _Int_Value;
    std::unique_ptr<double> _Floating_Value;
    std::unique_ptr<std::string> _Text_Value;
    std::unique_ptr<std::vector<unsigned char>> _Blob_Value;

private:
    void CopyValueOf(const CSQLField& other);

    FIELD_TYPE _Type = TYPE_NO_VALUE;
};

// The result of one extraction: per column key, the column's values in row order.
class CSQLTable
{
public:
    void Clear();
    void AddField(const std::string& key, const CSQLField& field);
    // Noted by extractions that read a NULL (an outer join without a match) as the column's default.
    void MarkNull(const std::string& key, unsigned long record_index);
    bool IsNull(const std::string& key, unsigned long record_index) const;

    // nullptr, 0 or "" after a reported failed check (missing key, row out of range, other type).
    const CSQLField* GetField(const std::string& key, unsigned long record_index) const;
    int64_t GetIntegerValue(const std::string& key, unsigned long record_index) const;
    std::string GetTextValue(const std::string& key, unsigned long record_index) const;
    // Any kind as text: integers and reals as std::to_string writes them, texts as they are.
    std::string GetValueAsText(const std::string& key, unsigned long record_index) const;
    // Appends the record's field of each key, in key order, to an empty list.
    void GetRecordFields(const std::vector<std::string>& key_list, unsigned long record_index,
                         std::vector<CSQLField>& values_list) const;

    // The length of the first column in key order; a table without keys holds no record.
    unsigned long GetNumRecords() const;
    bool IsEmpty() const { return _Table.empty(); }

    std::map<std::string, std::vector<CSQLField>> _Table;

private:
    std::set<std::pair<std::string, unsigned long>> _Null_Fields;
};
