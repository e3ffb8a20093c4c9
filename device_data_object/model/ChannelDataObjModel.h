#pragma once

#include "device_data_object/model/ConfigurationRecord.h"

#include <QVector>

// A channel of a multichannel device: its kind and a copy of its parameter table. Copies share
// the table (and, through the records, the prototypes).
class CChannelDataObjModel
{
public:
    enum CHANNEL_TYPE : int32_t
    {
        CHANNEL_ANALOG_INPUT = 0,
        CHANNEL_ANALOG_OUTPUT = 1,
        CHANNEL_AMPLIFIER = 2,
        CHANNEL_GPIO = 3,
        CHANNEL_PRESET_OUTPUT = 4,
        CHANNEL_AES_INPUT = 5,
        CHANNEL_AES_OUTPUT = 6,
        CHANNEL_DANTE_INPUT = 7,
        CHANNEL_DANTE_OUTPUT = 8,
        CHANNEL_UNDEFINED = 9
    };
    // Length of a channel label, from the longest to the shortest form.
    enum CHANNEL_LABEL_SIZE : int32_t
    {
        CHANNEL_LABEL_FULL = 0,
        CHANNEL_LABEL_MEDIUM = 1,
        CHANNEL_LABEL_SHORT = 2,
        CHANNEL_LABEL_MINIMAL = 3
    };

    CChannelDataObjModel(CHANNEL_TYPE type, const ConfigurationRecord* table, unsigned long array_size);
    virtual ~CChannelDataObjModel() = default;

    CHANNEL_TYPE GetChannelType() const { return _Channel_Type; }
    const ConfigurationRecord* GetRecords() const { return _Records.constData(); }
    unsigned long GetRecordsNumber() const { return static_cast<unsigned long>(_Records.size()); }

private:
    CHANNEL_TYPE _Channel_Type;
    QVector<ConfigurationRecord> _Records;
};

// A channel of a loudspeaker processor: input or output, and its parameter table.
class CProcessorChannelDataObjModel
{
public:
    enum CHANNEL_TYPE : int32_t
    {
        INPUT_CHANNEL = 0,
        OUTPUT_CHANNEL = 1
    };

    CProcessorChannelDataObjModel(CHANNEL_TYPE type, const ConfigurationRecord* table, unsigned long array_size);
    virtual ~CProcessorChannelDataObjModel() = default;

    CHANNEL_TYPE GetChannelType() const { return _Channel_Type; }
    const ConfigurationRecord* GetRecords() const { return _Records.constData(); }
    unsigned long GetRecordsNumber() const { return static_cast<unsigned long>(_Records.size()); }

private:
    CHANNEL_TYPE _Channel_Type;
    QVector<ConfigurationRecord> _Records;
};
