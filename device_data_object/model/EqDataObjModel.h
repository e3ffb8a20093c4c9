#pragma once

#include <cstdint>

// Equaliser limits of a device: its bank layout and the ranges of the equaliser's own delay and
// gain and of the local gain.
class CEqDataObjModel
{
public:
    CEqDataObjModel() = default;
    // The two trailing values are accepted for the tables' sake and not kept.
    CEqDataObjModel(uint64_t bquad_per_bank, uint64_t bank_number, double min_delay_ms, double max_delay_ms,
                    double min_gain_db, double max_gain_db, double min_local_gain_db, double max_local_gain_db,
                    double = 0.0, double = 0.0)
        : _Max_BQuad_Per_Bank(bquad_per_bank), _Bank_Number(bank_number), _Min_User_Eq_Delay_Ms(min_delay_ms),
          _Max_User_Eq_Delay_Ms(max_delay_ms), _Min_User_Eq_Gain_Db(min_gain_db), _Max_User_Eq_Gain_Db(max_gain_db),
          _Min_Local_Gain_Db(min_local_gain_db), _Max_Local_Gain_Db(max_local_gain_db)
    {
    }
    virtual ~CEqDataObjModel() = default;

    uint64_t GetMaxBQuadPerBank() const { return _Max_BQuad_Per_Bank; }
    void SetMaxBQuadPerBank(uint64_t v) { _Max_BQuad_Per_Bank = v; }
    uint64_t GetBankNumber() const { return _Bank_Number; }
    void SetBankNumber(uint64_t v) { _Bank_Number = v; }
    double GetMinUserEqDelayMs() const { return _Min_User_Eq_Delay_Ms; }
    void SetMinUserEqDelayMs(double v) { _Min_User_Eq_Delay_Ms = v; }
    double GetMaxUserEqDelayMs() const { return _Max_User_Eq_Delay_Ms; }
    void SetMaxUserEqDelayMs(double v) { _Max_User_Eq_Delay_Ms = v; }
    double GetMinUserEqGainDb() const { return _Min_User_Eq_Gain_Db; }
    void SetMinUserEqGainDb(double v) { _Min_User_Eq_Gain_Db = v; }
    double GetMaxUserEqGainDb() const { return _Max_User_Eq_Gain_Db; }
    void SetMaxUserEqGainDb(double v) { _Max_User_Eq_Gain_Db = v; }
    double GetMinLocalGainDb() const { return _Min_Local_Gain_Db; }
    void SetMinLocalGainDb(double v) { _Min_Local_Gain_Db = v; }
    double GetMaxLocalGainDb() const { return _Max_Local_Gain_Db; }
    void SetMaxLocalGainDb(double v) { _Max_Local_Gain_Db = v; }

private:
    uint64_t _Max_BQuad_Per_Bank = 0;
    uint64_t _Bank_Number = 0;
    double _Min_User_Eq_Delay_Ms = 0.0;
    double _Max_User_Eq_Delay_Ms = 0.0;
    double _Min_User_Eq_Gain_Db = 0.0;
    double _Max_User_Eq_Gain_Db = 0.0;
    double _Min_Local_Gain_Db = 0.0;
    double _Max_Local_Gain_Db = 0.0;
};
