#include "device_data_object/model/MixerDataObjModel.h"

#include "constants/ProjectFileKeys.h"

#include <QJsonArray>

void CMixerDataObjModel::SaveData(QJsonObject& object) const
{
    QJsonArray array;
    for (double v : _Values)
        array.append(QJsonObject{{VALUE_KEY, v}});
    object.insert(MIXER_KEY, array);
}

void CMixerDataObjModel::ReadData(const QJsonObject& object)
{
    _Values.clear();
    const QJsonArray array = object.value(MIXER_KEY).toArray();
    for (const QJsonValue& element : array)
        _Values.append(element.toObject().value(VALUE_KEY).toDouble(0.0));
}
