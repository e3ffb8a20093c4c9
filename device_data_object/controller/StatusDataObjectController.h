#pragma once

#include "device_data_object/controller/DataObjectController.h"
#include "device_data_object/model/StatusDataObjModel.h"

#include <QMutex>

#include <atomic>

// An enumerated parameter (switches, mutes, states). Status and range are atomic so that the
// real-time task and the event loop may set and read them together; alias texts and unit sit
// under the object's own lock.
class CStatusDataObjectController : public CDataObjectController
{
public:
    CStatusDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                SYSTEM_LOCK_CONTEXT lock_context);
    CStatusDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                SYSTEM_LOCK_CONTEXT lock_context, const CStatusDataObjModel& prototype);

    // Default and status, no range test; then checks one alias per value of the range.
    void InitializeStatus(int status);

    bool SetObjectStatus(int value) override;
    int GetObjectStatus() override;
    bool CheckDataIntegrity(int value) const;
    void ResetValueToDefault() override;

    void SetAcceptableValueRange(int min, int max);
    void GetAcceptableValueRange(int& min, int& max) const;
    void SetAliasList(const QStringList& aliases);
    QStringList GetAliasList() const;
    QString GetMeasureUnits() const;
    // The alias of the first record holding the value; its decimal text when there is none.
    QString GetAliasName(int value) const;

private:
    std::atomic<int> _Status{-1};
    std::atomic<int> _Min{-1};
    std::atomic<int> _Max{-1};
    std::atomic<int> _Default{0};
    mutable QMutex _Records_Mutex;
    QList<CStatusDataObjModel::RECORD> _Records;
    QString _Unit;
};
