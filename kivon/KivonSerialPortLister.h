#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Lists the serial ports present with the USB identity of the device behind each one. The links
// that watch USB-serial devices hold a lister through this interface, so tests hand them ports
// of their own (pty pairs).
class KivonSerialPortLister
{
public:
    struct PORT_INFO
    {
        std::string location;     // the path the port is opened by ("/dev/ttyACM0")
        bool has_usb_ids = false; // false: not a USB port, the ids below mean nothing
        uint16_t vendor_id = 0;
        uint16_t product_id = 0;
        std::string serial_number; // of the USB device; may be empty
        int interface_number = -1; // the USB interface carrying the port; -1 when unknown
    };

    virtual ~KivonSerialPortLister() = default;

    // Every serial port present, in the platform's order. A failure to list is thrown as a
    // standard exception.
    virtual std::vector<PORT_INFO> ListPorts() = 0;
};

// The platform lister: Qt's serial port information, with the USB interface number read from
// sysfs ("bInterfaceNumber" of the interface the tty hangs off).
class KivonSystemSerialPortLister : public KivonSerialPortLister
{
public:
    // sysfs_tty_root: where the tty class lives; other roots serve tests.
    explicit KivonSystemSerialPortLister(std::string sysfs_tty_root = "/sys/class/tty");

    std::vector<PORT_INFO> ListPorts() override;

    // The interface number of the USB interface above /<root>/<port_name>/device, looking up to
    // three levels up (a CDC-ACM tty sits on the interface, a USB-serial adapter's tty below it);
    // -1 when there is none.
    static int ReadInterfaceNumber(const std::string& sysfs_tty_root, const std::string& port_name);

private:
    const std::string _Sysfs_Tty_Root;
};
