#pragma once

#include "communication_data/DeviceInfoBase.h"

class ControlInterface;
class KivonDanteControlInterface;

// The link that serves each kind of endpoint. The links sit above the device-info objects, so
// the application installs its link singletons here at communication start and the endpoints
// find them here; a kind without an installed link has none (the Dante link until it exists).
class KivonLinkDirectory
{
public:
    enum LINK
    {
        USB_CONTROL_LINK = 0,   // control units on USB
        ETH_CONTROL_LINK = 1,   // control units on Ethernet
        USB_SERIAL_LINK = 2,    // devices on their own USB-serial port
        DANTE_CONTROL_LINK = 3, // the Dante control
        LINK_NUMBER = 4
    };

    // What a link calls after it queued a response: the command-response task's wake-up, which
    // the application installs with its links (the links sit below the tasks).
    typedef void (*RESPONSE_WAKE_UP)();

    // nullptr withdraws the link. Safe from any thread.
    static void Install(LINK link, ControlInterface* control);
    static void InstallDanteControl(KivonDanteControlInterface* dante);
    static void Clear();

    // nullptr withdraws the wake-up; Clear leaves it. Safe from any thread.
    static void InstallResponseWakeUp(RESPONSE_WAKE_UP wake_up);
    // Wakes whoever empties the links' response queues; nothing when none is installed.
    static void WakeUpResponses();

    static ControlInterface* Get(LINK link);
    static KivonDanteControlInterface* GetDanteControl();
    // The link of a control endpoint type; nullptr for device types.
    static ControlInterface* ForControlType(DeviceInfoBase::TYPE type);
};
