#pragma once

#include "device_data_object/controller/DataObjectController.h"
#include "device_data_object/model/DeviceRecordDataObjModels.h"

#include <QJsonObject>
#include <QMutex>

#include <atomic>

// Device lock: status, lock flags with their configuration version, and the password. The
// password never goes into the project file, a log or a view.
class CSystemLockDataObjController : public CDataObjectController
{
public:
    CSystemLockDataObjController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                 SYSTEM_LOCK_CONTEXT lock_context);
    CSystemLockDataObjController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                 SYSTEM_LOCK_CONTEXT lock_context, const CSystemLockDataObjModel& prototype);

    bool SetLockStatus(int status) { return _Lock_Status.exchange(status) != status; }
    bool SetConfigurationVersion(int version) { return _Configuration_Version.exchange(version) != version; }
    bool SetLockConfiguration(int configuration)
    {
        return _Lock_Configuration.exchange(configuration) != configuration;
    }
    int GetLockStatus() const { return _Lock_Status.load(); }
    int GetConfigurationVersion() const { return _Configuration_Version.load(); }
    int GetLockConfiguration() const { return _Lock_Configuration.load(); }
    bool SetLockPassword(const QString& password);
    QString GetLockPassword() const;

    static int GetConfiguration(int version, int lock_configuration)
    {
        return static_cast<int>((static_cast<uint32_t>(version) << 24) | static_cast<uint32_t>(lock_configuration));
    }
    static int GetConfigurationVersionByConfiguration(int packed)
    {
        return static_cast<int>(static_cast<uint32_t>(packed) >> 24);
    }
    static int GetConfigurationLockByConfiguration(int packed) { return packed & 0xFFFFFF; }
    static int GetAvailableLockConfigurationFlags() { return 24; }

    void SaveData(QJsonObject& object) const;
    void ReadData(const QJsonObject& object);

    // No default: a reset keeps the lock as it is.
    void ResetValueToDefault() override {}

private:
    std::atomic<int> _Lock_Status{0};
    std::atomic<int> _Configuration_Version{0};
    std::atomic<int> _Lock_Configuration{0};
    mutable QMutex _Password_Mutex;
    QString _Password;
};
