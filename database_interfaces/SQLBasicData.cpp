#include "database_interfaces/SQLBasicData.h"

#include "common/utils/DbgAssert.h"

#include <new>

CSQLField::CSQLField(int64_t value)
{
    try
    {
        _Int_Value = std::make_unique<int64_t>(value);
        _Type = TYPE_INTEGER_FIELD;
    }
    catch (const std::bad_alloc& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
}

CSQLField::CSQLField(double value)
{
    try
    {
        _Floating_Value = std::make_unique<double>(value);
        _Type = TYPE_FLOATING_FIELD;
    }
    catch (const std::bad_alloc& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
}

CSQLField::CSQLField(const std::string& value)
{
    try
    {
        _Text_Value = std::make_unique<std::string>(value);
        _Type = TYPE_TEXT_FIELD;
    }
    catch (const std::bad_alloc& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
}

CSQLField::CSQLField(const std::vector<unsigned char>& value)
{
    try
    {
        _Blob_Value = std::make_unique<std::vector<unsigned char>>(value);
        _Type = TYPE_BLOB_FIELD;
    }
    catch (const std::bad_alloc& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
}

CSQLField::CSQLField(const CSQLField& other)
{
    CopyValueOf(other);
}

CSQLField& CSQLField::operator=(const CSQLField& other)
{
    if (this != &other)
    {
        _Int_Value.reset();
        _Floating_Value.reset();
        _Text_Value.reset();
        _Blob_Value.reset();
        _Type = TYPE_NO_VALUE;
        CopyValueOf(other);
    }
    return *this;
}

CSQLField::CSQLField(CSQLField&& other) noexcept
    : _Int_Value(std::move(other._Int_Value)), _Floating_Value(std::move(other._Floating_Value)),
      _Text_Value(std::move(other._Text_Value)), _Blob_Value(std::move(other._Blob_Value)), _Type(other._Type)
{
    other._Type = TYPE_NO_VALUE;
}

CSQLField& CSQLField::operator=(CSQLField&& other) noexcept
{
    if (this != &other)
    {
        _Int_Value = std::move(other._Int_Value);
        _Floating_Value = std::move(other._Floating_Value);
        _Text_Value = std::move(other._Text_Value);
        _Blob_Value = std::move(other._Blob_Value);
        _Type = other._Type;
        other._Type = TYPE_NO_VALUE;
    }
    return *this;
}

// The copy takes its type from the value it finds, so a field without value stays without.
void CSQLField::CopyValueOf(const CSQLField& other)
{
    try
    {
        if (other._Int_Value)
        {
            _Int_Value = std::make_unique<int64_t>(*other._Int_Value);
            _Type = TYPE_INTEGER_FIELD;
        }
        else if (other._Floating_Value)
        {
            _Floating_Value = std::make_unique<double>(*other._Floating_Value);
            _Type = TYPE_FLOATING_FIELD;
        }
        else if (other._Text_Value)
        {
            _Text_Value = std::make_unique<std::string>(*other._Text_Value);
            _Type = TYPE_TEXT_FIELD;
        }
        else if (other._Blob_Value)
        {
            _Blob_Value = std::make_unique<std::vector<unsigned char>>(*other._Blob_Value);
            _Type = TYPE_BLOB_FIELD;
        }
    }
    catch (const std::bad_alloc& e)
    {
        CAssert::GetInstance()->FatalErrorException(__FILE__, __LINE__, e.what());
    }
}

void CSQLTable::Clear()
{
    _Table.clear();
    _Null_Fields.clear();
}

void CSQLTable::AddField(const std::string& key, const CSQLField& field)
{
    _Table[key].push_back(field);
}

void CSQLTable::MarkNull(const std::string& key, unsigned long record_index)
{
    _Null_Fields.emplace(key, record_index);
}

bool CSQLTable::IsNull(const std::string& key, unsigned long record_index) const
{
    return _Null_Fields.count(std::make_pair(key, record_index)) != 0;
}

const CSQLField* CSQLTable::GetField(const std::string& key, unsigned long record_index) const
{
    const auto it = _Table.find(key);
    if (it == _Table.end())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "it != _Table.end()");
        return nullptr;
    }
    if (!(record_index < it->second.size()))
    {
        CASSERT_REPORT(__FILE__, __LINE__, "record_index < it->second.size()");
        return nullptr;
    }
    return &it->second[record_index];
}

int64_t CSQLTable::GetIntegerValue(const std::string& key, unsigned long record_index) const
{
    const CSQLField* field = GetField(key, record_index);
    if (field == nullptr)
        return 0;
    if (field->_Int_Value == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Int_Value != NULL");
        return 0;
    }
    return *field->_Int_Value;
}

std::string CSQLTable::GetTextValue(const std::string& key, unsigned long record_index) const
{
    const CSQLField* field = GetField(key, record_index);
    if (field == nullptr)
        return std::string();
    if (field->_Text_Value == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "_Text_Value != NULL");
        return std::string();
    }
    return *field->_Text_Value;
}

std::string CSQLTable::GetValueAsText(const std::string& key, unsigned long record_index) const
{
    const CSQLField* field = GetField(key, record_index);
    if (field == nullptr)
        return std::string();
    switch (field->GetType())
    {
    case CSQLField::TYPE_INTEGER_FIELD: return std::to_string(*field->_Int_Value);
    case CSQLField::TYPE_FLOATING_FIELD: return std::to_string(*field->_Floating_Value);
    case CSQLField::TYPE_TEXT_FIELD: return *field->_Text_Value;
    case CSQLField::TYPE_BLOB_FIELD:
    {
        CASSERT_FALSE();
        const std::vector<unsigned char>& bytes = *field->_Blob_Value;
        std::string text;
        for (unsigned char byte : bytes)
        {
            if (byte == 0)
                break;
            text.push_back(static_cast<char>(byte));
        }
        return text;
    }
    default: CASSERT_FALSE(); return std::string();
    }
}

void CSQLTable::GetRecordFields(const std::vector<std::string>& key_list, unsigned long record_index,
                                std::vector<CSQLField>& values_list) const
{
    CASSERT(key_list.empty() == false);
    CASSERT(values_list.empty());
    for (const std::string& key : key_list)
    {
        const auto it = _Table.find(key);
        if (it == _Table.end())
        {
            CASSERT_REPORT(__FILE__, __LINE__, "it != _Table.end()");
            values_list.emplace_back();
            continue;
        }
        if (!(record_index < it->second.size()))
        {
            CASSERT_REPORT(__FILE__, __LINE__, "record_index < it->second.size()");
            values_list.emplace_back();
            continue;
        }
        values_list.push_back(it->second[record_index]);
    }
}

unsigned long CSQLTable::GetNumRecords() const
{
    return _Table.empty() ? 0 : static_cast<unsigned long>(_Table.begin()->second.size());
}
