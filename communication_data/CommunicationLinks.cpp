#include "communication_data/CommunicationLinks.h"

#include "communication_data/KivonLinkDirectory.h"
#include "kivon/KivonDanteControl.h"
#include "kivon/KivonEthControl.h"
#include "kivon/KivonUsbControl.h"
#include "kivon/KivonUsbSerialDevice.h"

void CommunicationLinks::InstallLinkSingletons()
{
    KivonLinkDirectory::Install(KivonLinkDirectory::USB_CONTROL_LINK, &KivonUsbControl::GetInstance());
    KivonLinkDirectory::Install(KivonLinkDirectory::ETH_CONTROL_LINK, KivonEthControl::GetInstance());
    KivonLinkDirectory::Install(KivonLinkDirectory::USB_SERIAL_LINK, &KivonUsbSerialDevice::GetInstance());
    KivonLinkDirectory::InstallDanteControl(KivonDanteControl::GetInstance());
}

void CommunicationLinks::InitializeDanteControl(boost::function<void(unsigned long)> offline_callback,
                                                boost::function<void(unsigned long)> online_callback)
{
    KivonDanteControl::GetInstance()->Initialize(std::move(offline_callback), std::move(online_callback),
                                                 DANTE_UDP_PORT, DANTE_BROADCASTER_TIME_MS, DANTE_UDP_HOSTS);
}
