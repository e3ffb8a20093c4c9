#include "communication_data/CommunicationLinks.h"

#include "communication_data/KivonLinkDirectory.h"
#include "ethernet/unix/PingService.h"
#include "kivon/KivonDanteControl.h"
#include "kivon/KivonEthControl.h"
#include "kivon/KivonPatchwellUpdater.h"
#include "kivon/KivonUsbControl.h"
#include "kivon/KivonUsbDevice.h"
#include "kivon/KivonUsbSerialDevice.h"
#include "main/src/CommandResponseTask.h"
#include "utility/Arp.h"

#include <boost/make_shared.hpp>

#include <memory>

namespace
{
void WakeUpCommandResponseTask()
{
    CCommandResponseTask::GetInstance()->WakeUpTask();
}
}

void CommunicationLinks::InstallLinkSingletons()
{
    // Before any link can queue a response, and before discovery asks for a unit's address.
    KivonLinkDirectory::InstallResponseWakeUp(&WakeUpCommandResponseTask);
    Arp::GetInstance()->SetPing(std::make_shared<PingServiceArpPing>(boost::make_shared<SystemPingService>()));

    KivonLinkDirectory::Install(KivonLinkDirectory::USB_CONTROL_LINK, &KivonUsbControl::GetInstance());
    KivonLinkDirectory::Install(KivonLinkDirectory::ETH_CONTROL_LINK, KivonEthControl::GetInstance());
    KivonLinkDirectory::Install(KivonLinkDirectory::USB_SERIAL_LINK, &KivonUsbSerialDevice::GetInstance());
    // The USB device service upgrades and reads logs through the upgrade library.
    KivonUsbDevice* usb_devices = KivonUsbDevice::GetInstance();
    if (!usb_devices->HasUpdater())
        usb_devices->SetUpdater(std::make_unique<KivonPatchwellUpdater>(KivonPatchwellUpdater::ReadSettings()));
    KivonLinkDirectory::InstallDanteControl(KivonDanteControl::GetInstance());
}

void CommunicationLinks::InitializeDanteControl(boost::function<void(unsigned long)> offline_callback,
                                                boost::function<void(unsigned long)> online_callback)
{
    KivonDanteControl::GetInstance()->Initialize(std::move(offline_callback), std::move(online_callback),
                                                 DANTE_UDP_PORT, DANTE_BROADCASTER_TIME_MS, DANTE_UDP_HOSTS);
}
