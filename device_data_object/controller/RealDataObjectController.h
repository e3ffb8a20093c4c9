#pragma once

#include "device_data_object/controller/DataObjectController.h"
#include "device_data_object/model/RealDataObjModel.h"

#include <QMutex>

#include <atomic>

// A real-valued parameter in its engineering unit. The real-time task writes meters while the
// event loop reads them: every number is atomic and a set is one compare-and-swap, so reads and
// writes from two threads neither race nor allocate.
class CRealDataObjectController : public CDataObjectController
{
public:
    CRealDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                              SYSTEM_LOCK_CONTEXT lock_context);
    CRealDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                              SYSTEM_LOCK_CONTEXT lock_context, const CRealDataObjModel& prototype);

    // Default and value, no conversion, no range test.
    void InitializeValue(double value);

    // Raw device number through the object's own scaling.
    bool SetObjectValue(double raw) override;
    // Raw number through the given scaling; the direction of the range test stays the model's.
    bool SetObjectValue(double raw, double multiplier, double offset);
    double GetObjectValue() override;
    bool CheckDataIntegrity(double value) const;
    void ResetValueToDefault() override;

    void SetMinTh(double v) { _Min_Th.store(v); }
    double GetMinTh() const { return _Min_Th.load(); }
    void SetMaxTh(double v) { _Max_Th.store(v); }
    double GetMaxTh() const { return _Max_Th.load(); }
    void SetMultiplier(double v) { _Multiplier.store(v); }
    double GetMultiplier() const { return _Multiplier.load(); }
    void SetOffset(double v) { _Offset.store(v); }
    double GetOffset() const { return _Offset.load(); }
    void SetUnit(const QString& unit);
    QString GetUnit() const;

    // A copy of the current model (value, thresholds, scaling, unit).
    CRealDataObjModel GetModel() const;

private:
    bool StoreCandidate(double candidate);

    std::atomic<double> _Value{0.0};
    std::atomic<double> _Min_Th{0.0};
    std::atomic<double> _Max_Th{0.0};
    std::atomic<double> _Multiplier{0.0};
    std::atomic<double> _Offset{0.0};
    std::atomic<double> _Default{0.0};
    mutable QMutex _Unit_Mutex;
    QString _Unit;
};
