#include "device_data_object/controller/EqDataObjectController.h"

#include "common/utils/DbgAssert.h"
#include "constants/ProjectFileKeys.h"

CEqDataObjController::CEqDataObjController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                           SYSTEM_LOCK_CONTEXT lock_context)
    : CDataObjectController(EQUALIZER_DATA_TYPE, type_id, block_id, store, command, lock_context), _Equalizer(0)
{
}

CEqDataObjController::CEqDataObjController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                           SYSTEM_LOCK_CONTEXT lock_context, const CEqDataObjModel& prototype)
    : CDataObjectController(EQUALIZER_DATA_TYPE, type_id, block_id, store, command, lock_context), _Model(prototype),
      _Equalizer(static_cast<unsigned long>(prototype.GetMaxBQuadPerBank() * prototype.GetBankNumber()))
{
    for (uint64_t i = 0; i < prototype.GetBankNumber(); ++i)
        _MD5_CRC_Bank_Eq_Sent.append(QString());
}

bool CEqDataObjController::CheckBank(int bank_id) const
{
    if (bank_id < 0)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "bank_id >= 0");
        return false;
    }
    if (bank_id >= _MD5_CRC_Bank_Eq_Sent.count())
    {
        CASSERT_REPORT(__FILE__, __LINE__, "bank_id < _MD5_CRC_Bank_Eq_Sent.count()");
        return false;
    }
    return true;
}

void CEqDataObjController::SetBankMD5Crc(const QString& text, int bank_id)
{
    if (CheckBank(bank_id))
        _MD5_CRC_Bank_Eq_Sent[bank_id] = text;
}

QString CEqDataObjController::GetBankMD5Crc(int bank_id) const
{
    return CheckBank(bank_id) ? _MD5_CRC_Bank_Eq_Sent.at(bank_id) : QString();
}

void CEqDataObjController::SetFilters(const QList<CFilter>& filters, bool keep)
{
    if (!keep)
        _Equalizer.ClearAllFilters();
    _Equalizer.AppendFilter(filters);
}

void CEqDataObjController::SetChannelViewConfiguration(const QList<int>& configuration)
{
    _Equalizer.SetChannelViewConfiguration(configuration);
}

void CEqDataObjController::SetShowPhase(bool show)
{
    _Equalizer.SetShowPhase(show);
}

void CEqDataObjController::ResetValueToDefault()
{
    _Model = CEqDataObjModel();
}

void CEqDataObjController::SaveData(QJsonObject& object) const
{
    _Equalizer.SaveData(object, EQ_KEY);
}

void CEqDataObjController::ReadData(const QJsonObject& object)
{
    // A document over the budget leaves the equaliser as it was.
    _Equalizer.ReadData(object, EQ_KEY);
}
