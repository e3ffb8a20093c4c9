#pragma once

// The links of this application, installed in the link directory at communication start, before
// the registry creates any endpoint: the USB control link, the Ethernet control and the
// USB-serial device watcher; the upgrade library becomes the USB device service's updater. The Dante
// control joins once the application has one.
namespace CommunicationLinks
{
void InstallLinkSingletons();
}
