#pragma once

// Prototypes of the records a device item keeps about the device itself.

#include "device_data_object/model/StatusDataObjModel.h"
#include "device_data_object/model/StringDataObjModel.h"

#include <QString>

#include <cstdint>

class CFirmwareDetailDataObjModel
{
public:
    CFirmwareDetailDataObjModel() = default;
    CFirmwareDetailDataObjModel(const QString& name, uint64_t name_max_char, const QString& version,
                                uint64_t version_max_char)
        : _Name(name, name_max_char), _Version(version, version_max_char)
    {
    }
    virtual ~CFirmwareDetailDataObjModel() = default;

    CStringDataObjModel GetFwName() const { return _Name; }
    CStringDataObjModel GetFwVersion() const { return _Version; }

private:
    CStringDataObjModel _Name;
    CStringDataObjModel _Version;
};

class CLogicIdDataObjModel
{
public:
    CLogicIdDataObjModel() = default;
    CLogicIdDataObjModel(int status, int min, int max) : _Status(status), _Min(min), _Max(max) {}
    virtual ~CLogicIdDataObjModel() = default;

    int GetStatus() const { return _Status; }
    int GetMin() const { return _Min; }
    int GetMax() const { return _Max; }

private:
    int _Status = 0;
    int _Min = 0;
    int _Max = 0;
};

class CMCUIdDataObjModel
{
public:
    explicit CMCUIdDataObjModel(const QString& text = QString()) : _Text(text) {}
    virtual ~CMCUIdDataObjModel() = default;

    QString GetString() const { return _Text; }

private:
    QString _Text;
};

class CStorageMemoryBayDataObjModel
{
public:
    CStorageMemoryBayDataObjModel() = default;
    CStorageMemoryBayDataObjModel(int flag, int min, int max, uint64_t name_max_char, const QString& name)
        : _Flag(flag, min, max), _Name(name, name_max_char)
    {
    }
    virtual ~CStorageMemoryBayDataObjModel() = default;

    CStatusDataObjModel GetStatus() const { return _Flag; }
    CStringDataObjModel GetName() const { return _Name; }

private:
    CStatusDataObjModel _Flag;
    CStringDataObjModel _Name;
};

// Lock status, and the lock flags with their configuration version; a packed configuration holds
// the version in bits 24 to 31 and the flags in bits 0 to 23.
class CSystemLockDataObjModel
{
public:
    CSystemLockDataObjModel() = default;
    CSystemLockDataObjModel(int lock_status, int packed_configuration, const QString& password)
        : _Lock_Status(lock_status),
          _Configuration_Version(static_cast<int>(static_cast<uint32_t>(packed_configuration) >> 24)),
          _Lock_Configuration(packed_configuration & 0xFFFFFF), _Password(password)
    {
    }
    virtual ~CSystemLockDataObjModel() = default;

    int GetLockStatus() const { return _Lock_Status; }
    int GetConfigurationVersion() const { return _Configuration_Version; }
    int GetLockConfiguration() const { return _Lock_Configuration; }
    QString GetPassword() const { return _Password; }

private:
    int _Lock_Status = 0;
    int _Configuration_Version = 0;
    int _Lock_Configuration = 0;
    QString _Password;
};

class CQueueDataObjModel
{
public:
    virtual ~CQueueDataObjModel() = default;
};
