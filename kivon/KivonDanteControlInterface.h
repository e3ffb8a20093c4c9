#pragma once

#include "kivon/ControlInterface.h"
#include "kivon/DanteDeviceDataSource.h"

// The Dante control link as the rest of the system reaches it: a link like the others, plus the
// monitoring of the Dante network whose device reports it queues for the device-data task.
class KivonDanteControlInterface : public ControlInterface, public DanteDeviceDataSource
{
public:
    // Prepares the connection-monitor host; false when the Dante configuration cannot be set up.
    virtual bool InitializeConMonHost() = 0;
    virtual void StartBrowserMonitoring() = 0;
    virtual void StopBrowserMonitoring() = 0;
    virtual bool BrowserMonitoringActive() = 0;

protected:
    ~KivonDanteControlInterface() = default;
};
