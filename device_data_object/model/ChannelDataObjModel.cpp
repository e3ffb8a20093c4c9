#include "device_data_object/model/ChannelDataObjModel.h"

#include "common/utils/DbgAssert.h"

namespace
{
QVector<ConfigurationRecord> CopyTable(const ConfigurationRecord* table, unsigned long array_size)
{
    QVector<ConfigurationRecord> records;
    if (table == nullptr)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "table != NULL");
        return records;
    }
    if (array_size == 0)
    {
        CASSERT_REPORT(__FILE__, __LINE__, "array_size > 0");
        return records;
    }
    records.reserve(static_cast<int>(array_size));
    for (unsigned long i = 0; i < array_size; ++i)
        records.append(table[i]);
    return records;
}
}

CChannelDataObjModel::CChannelDataObjModel(CHANNEL_TYPE type, const ConfigurationRecord* table,
                                           unsigned long array_size)
    : _Channel_Type(type), _Records(CopyTable(table, array_size))
{
}

CProcessorChannelDataObjModel::CProcessorChannelDataObjModel(CHANNEL_TYPE type, const ConfigurationRecord* table,
                                                             unsigned long array_size)
    : _Channel_Type(type), _Records(CopyTable(table, array_size))
{
}
