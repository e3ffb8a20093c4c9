#include "device_data_object/model/StatusDataObjModel.h"

#include <climits>

CStatusDataObjModel::CStatusDataObjModel(int status, int min, int max, const QStringList& aliases, const QString& unit)
    : _Status(status), _Min(min), _Max(max), _Unit(unit)
{
    SetAliasList(aliases);
}

CStatusDataObjModel::CStatusDataObjModel(int status, const QList<RECORD>& records, const QString& unit)
    : _Status(status), _Min(INT_MAX), _Max(INT_MIN), _Records(records), _Unit(unit)
{
    for (const RECORD& r : records)
    {
        if (r.value < _Min)
            _Min = r.value;
        if (r.value > _Max)
            _Max = r.value;
    }
}

void CStatusDataObjModel::SetAliasList(const QStringList& aliases)
{
    _Records.clear();
    int value = _Min;
    for (const QString& alias : aliases)
        _Records.append(RECORD{value++, alias});
}

QStringList CStatusDataObjModel::GetAliasList() const
{
    QStringList ret;
    for (const RECORD& r : _Records)
        ret.append(r.alias);
    return ret;
}
