#include "communication_data/CommunicationLinks.h"

#include "communication_data/KivonLinkDirectory.h"
#include "kivon/KivonEthControl.h"
#include "kivon/KivonUsbControl.h"
#include "kivon/KivonUsbSerialDevice.h"

void CommunicationLinks::InstallLinkSingletons()
{
    KivonLinkDirectory::Install(KivonLinkDirectory::USB_CONTROL_LINK, &KivonUsbControl::GetInstance());
    KivonLinkDirectory::Install(KivonLinkDirectory::ETH_CONTROL_LINK, KivonEthControl::GetInstance());
    KivonLinkDirectory::Install(KivonLinkDirectory::USB_SERIAL_LINK, &KivonUsbSerialDevice::GetInstance());
}
