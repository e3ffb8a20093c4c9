#include "communication_data/DeviceInfoKivonDanteControl.h"

#include "communication_data/KivonLinkDirectory.h"

#include "common/utils/DbgAssert.h"
#include "kivon/KivonDanteControlInterface.h"

DeviceInfoKivonDanteControl::DeviceInfoKivonDanteControl(unsigned long uid, const DESCRIPTOR* descriptor,
                                                         REMOVE_CALLBACK remove_callback)
    : DeviceInfoKivonControlBase(uid, KIVON_DANTE_CONTROL, std::move(remove_callback)),
      _Descriptor(descriptor != nullptr ? *descriptor : DESCRIPTOR()),
      _Dante_Control(KivonLinkDirectory::GetDanteControl())
{
    CASSERT(descriptor != NULL);
}

DeviceInfoKivonDanteControl::~DeviceInfoKivonDanteControl() = default;

KivonDanteControlInterface* DeviceInfoKivonDanteControl::DanteLink() const
{
    if (_Dante_Control == nullptr)
        CASSERT_REPORT(__FILE__, __LINE__, "_Control_Interface != NULL");
    return _Dante_Control;
}

void DeviceInfoKivonDanteControl::StartBrowserMonitoring()
{
    if (KivonDanteControlInterface* dante = DanteLink())
        dante->StartBrowserMonitoring();
}

void DeviceInfoKivonDanteControl::StopBrowserMonitoring()
{
    if (KivonDanteControlInterface* dante = DanteLink())
        dante->StopBrowserMonitoring();
}

bool DeviceInfoKivonDanteControl::BrowserMonitoringActive()
{
    KivonDanteControlInterface* dante = DanteLink();
    return dante != nullptr && dante->BrowserMonitoringActive();
}

bool DeviceInfoKivonDanteControl::InitializeConMonHost()
{
    KivonDanteControlInterface* dante = DanteLink();
    return dante != nullptr && dante->InitializeConMonHost();
}
