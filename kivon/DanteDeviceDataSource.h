#pragma once

#include "kivon/DanteConMonData.h"

// Where the Dante device-data task takes the device reports from: the Dante control link.
class DanteDeviceDataSource
{
public:
    // One report without waiting; false when none is queued.
    virtual bool PopDanteData(DanteConMonData::DANTE_DEVICE_DATA* data, unsigned long* length) = 0;

protected:
    ~DanteDeviceDataSource() = default;
};
