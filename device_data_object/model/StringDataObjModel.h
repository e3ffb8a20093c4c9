#pragma once

#include <QString>

#include <cstdint>
#include <limits>

// Prototype of a text parameter; a maximum length of all bits set means unlimited.
class CStringDataObjModel
{
public:
    static constexpr uint64_t UNLIMITED_LENGTH = std::numeric_limits<uint64_t>::max();

    CStringDataObjModel() = default;
    CStringDataObjModel(const QString& text, uint64_t max_char) : _Max_Char(max_char), _Text(text) {}
    virtual ~CStringDataObjModel() = default;

    QString GetString() const { return _Text; }
    void SetString(const QString& text) { _Text = text; }
    uint64_t GetMaxChar() const { return _Max_Char; }
    void SetMaxChar(uint64_t max_char) { _Max_Char = max_char; }

private:
    uint64_t _Max_Char = UNLIMITED_LENGTH;
    QString _Text;
};
