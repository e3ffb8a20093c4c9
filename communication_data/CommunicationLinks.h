#pragma once

#include <boost/function.hpp>

// The links of this application, installed in the link directory at communication start, before
// the registry creates any endpoint: the USB control link, the Ethernet control, the USB-serial
// device watcher and the Dante control, with the command-response task's wake-up that they call
// and the system's ping that the address lookup of discovery needs; the upgrade library becomes
// the USB device service's updater.
namespace CommunicationLinks
{
// The Dante control's indication port, the status period it asks of the devices, and how many
// UDP transactions it runs at once.
constexpr unsigned short DANTE_UDP_PORT = 4471;
constexpr long DANTE_BROADCASTER_TIME_MS = 50;
constexpr unsigned long DANTE_UDP_HOSTS = 64;

void InstallLinkSingletons();

// Once at communication start, before the links start; the callbacks take the control's uid.
void InitializeDanteControl(boost::function<void(unsigned long)> offline_callback,
                            boost::function<void(unsigned long)> online_callback);
}
