#pragma once

#include "device_data_object/controller/DataObjectController.h"
#include "device_data_object/controller/EqualizerObjController.h"
#include "device_data_object/model/EqDataObjModel.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>

// One equaliser of a device or channel (user or crossover): the device's equaliser limits, the
// equaliser itself, and per bank the check text of the content the device last confirmed.
class CEqDataObjController : public CDataObjectController
{
public:
    CEqDataObjController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                         SYSTEM_LOCK_CONTEXT lock_context);
    CEqDataObjController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                         SYSTEM_LOCK_CONTEXT lock_context, const CEqDataObjModel& prototype);

    unsigned long GetMaxBQuadPerBank() const { return static_cast<unsigned long>(_Model.GetMaxBQuadPerBank()); }
    void SetMaxBQuadPerBank(unsigned long v) { _Model.SetMaxBQuadPerBank(v); }
    unsigned long GetBankNumber() const { return static_cast<unsigned long>(_Model.GetBankNumber()); }
    void SetBankNumber(unsigned long v) { _Model.SetBankNumber(v); }
    unsigned long GetMaxBQuadResources() const { return GetMaxBQuadPerBank() * GetBankNumber(); }
    double GetMinUserEqDelayMs() const { return _Model.GetMinUserEqDelayMs(); }
    void SetMinUserEqDelayMs(double v) { _Model.SetMinUserEqDelayMs(v); }
    double GetMaxUserEqDelayMs() const { return _Model.GetMaxUserEqDelayMs(); }
    void SetMaxUserEqDelayMs(double v) { _Model.SetMaxUserEqDelayMs(v); }
    double GetMinUserEqGainDb() const { return _Model.GetMinUserEqGainDb(); }
    void SetMinUserEqGainDb(double v) { _Model.SetMinUserEqGainDb(v); }
    double GetMaxUserEqGainDb() const { return _Model.GetMaxUserEqGainDb(); }
    void SetMaxUserEqGainDb(double v) { _Model.SetMaxUserEqGainDb(v); }
    double GetMinLocalGainDb() const { return _Model.GetMinLocalGainDb(); }
    void SetMinLocalGainDb(double v) { _Model.SetMinLocalGainDb(v); }
    double GetMaxLocalGainDb() const { return _Model.GetMaxLocalGainDb(); }
    void SetMaxLocalGainDb(double v) { _Model.SetMaxLocalGainDb(v); }

    void SetBankMD5Crc(const QString& text, int bank_id);
    QString GetBankMD5Crc(int bank_id) const;

    CEqualizerObjController GetEqualizer() const { return _Equalizer; }
    // Without keep the filters are removed first; appended filters without a colour get the
    // table colour of their index.
    void SetFilters(const QList<CFilter>& filters, bool keep);
    void SetChannelViewConfiguration(const QList<int>& configuration);
    void SetShowPhase(bool show);

    // Sets the eight limits to 0; the equaliser and the bank texts stay.
    void ResetValueToDefault() override;
    void SaveData(QJsonObject& object) const;
    void ReadData(const QJsonObject& object);

private:
    bool CheckBank(int bank_id) const;

    CEqDataObjModel _Model;
    QStringList _MD5_CRC_Bank_Eq_Sent;
    CEqualizerObjController _Equalizer;
};
