#include "communication_data/CommunicationLinks.h"

#include "communication_data/KivonLinkDirectory.h"
#include "kivon/KivonEthControl.h"
#include "kivon/KivonPatchwellUpdater.h"
#include "kivon/KivonUsbControl.h"
#include "kivon/KivonUsbDevice.h"
#include "kivon/KivonUsbSerialDevice.h"

void CommunicationLinks::InstallLinkSingletons()
{
    KivonLinkDirectory::Install(KivonLinkDirectory::USB_CONTROL_LINK, &KivonUsbControl::GetInstance());
    KivonLinkDirectory::Install(KivonLinkDirectory::ETH_CONTROL_LINK, KivonEthControl::GetInstance());
    KivonLinkDirectory::Install(KivonLinkDirectory::USB_SERIAL_LINK, &KivonUsbSerialDevice::GetInstance());
    // The USB device service upgrades and reads logs through the upgrade library.
    KivonUsbDevice* usb_devices = KivonUsbDevice::GetInstance();
    if (!usb_devices->HasUpdater())
        usb_devices->SetUpdater(std::make_unique<KivonPatchwellUpdater>(KivonPatchwellUpdater::ReadSettings()));
}
