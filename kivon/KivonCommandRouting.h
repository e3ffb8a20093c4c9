#pragma once

#include "kivon/CommandInterface.h"
#include "kivon/ControlInterface.h"

#include <boost/shared_ptr.hpp>

// Takes the command records of one endpoint: the device-info objects of control units and USB
// devices implement it and hand the record to the link that serves them.
class KivonCommandTarget
{
public:
    virtual bool PushCommand(const CommandInterface::COMMAND* command, unsigned long length) = 0;

protected:
    ~KivonCommandTarget() = default;
};

// A control endpoint (USB, Ethernet or Dante control) as a handle on the link that serves it.
class KivonControlTarget : public KivonCommandTarget
{
public:
    virtual void FlushCommands() = 0;
    // Whether the link still holds a command or a response of this endpoint.
    virtual bool CommandsPending() = 0;
    virtual ControlInterface::STATUS GetDeviceStatus() = 0;

protected:
    ~KivonControlTarget() = default;
};

// Where the commands for a communication uid go. The communication registry, a higher layer,
// implements it and registers itself at start-up; the send paths ask it for every command.
class KivonCommandRouting
{
public:
    enum ENDPOINT_KIND
    {
        UNKNOWN_ENDPOINT,      // the uid names no endpoint
        CONTROL_UNIT_ENDPOINT, // a USB or Ethernet control unit: its commands go to its subnet channel device
        DEVICE_ENDPOINT,       // a device reachable through `target`
        NO_COMMAND_ENDPOINT    // an endpoint that takes no device commands (a Dante control)
    };

    struct DEVICE_ROUTE
    {
        ENDPOINT_KIND kind = UNKNOWN_ENDPOINT;
        bool has_subnet_channel = false;      // control unit: whether its link names a subnet channel device
        unsigned long subnet_channel_uid = 0; // control unit: that device's uid
        unsigned int default_timeout = 0;     // device: its own reply time-out in ms
        // Device: the queue owner for its records, kept referenced until the record is queued.
        boost::shared_ptr<KivonCommandTarget> target;
    };

    virtual bool FindDeviceRoute(unsigned long uid, DEVICE_ROUTE* route) = 0;
    // The control endpoint (USB, Ethernet or Dante control) whose link executes control commands.
    virtual boost::shared_ptr<KivonControlTarget> FindControl(unsigned long uid) = 0;

    // The registry registers itself; nullptr withdraws it. Safe from any thread.
    static void SetInstance(KivonCommandRouting* routing);
    static KivonCommandRouting* GetInstance();

protected:
    ~KivonCommandRouting() = default;
};
