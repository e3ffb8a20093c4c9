#pragma once

#include "communication_data/ControlDescriptors.h"
#include "communication_data/DeviceInfoKivonControlBase.h"

class KivonDanteControlInterface;

// The one Dante control: the endpoint behind which every device of the Dante network lies.
class DeviceInfoKivonDanteControl : public DeviceInfoKivonControlBase
{
public:
    typedef KIVON_DANTE_CONTROL_DESCRIPTOR DESCRIPTOR;

    DeviceInfoKivonDanteControl(unsigned long uid, const DESCRIPTOR* descriptor, REMOVE_CALLBACK remove_callback);
    ~DeviceInfoKivonDanteControl() override;

    // The Dante link's discover command starts the network discovery with it.
    DESCRIPTOR GetDescriptor() const { return _Descriptor; }

    // The monitoring of the Dante network, forwarded to the Dante link.
    void StartBrowserMonitoring();
    void StopBrowserMonitoring();
    bool BrowserMonitoringActive();
    bool InitializeConMonHost();

private:
    // The Dante link, or nullptr after the report.
    KivonDanteControlInterface* DanteLink() const;

    const DESCRIPTOR _Descriptor;
    KivonDanteControlInterface* const _Dante_Control;
};
