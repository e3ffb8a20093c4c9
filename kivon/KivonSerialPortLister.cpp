#include "kivon/KivonSerialPortLister.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>

KivonSystemSerialPortLister::KivonSystemSerialPortLister(std::string sysfs_tty_root)
    : _Sysfs_Tty_Root(std::move(sysfs_tty_root))
{
}

int KivonSystemSerialPortLister::ReadInterfaceNumber(const std::string& sysfs_tty_root, const std::string& port_name)
{
    // Names come from the platform's list, but they must never lead outside the tty class.
    if (port_name.empty() || port_name.find('/') != std::string::npos || port_name == "." || port_name == "..")
        return -1;
    const QString device_link = QString::fromStdString(sysfs_tty_root) + QLatin1Char('/') +
                                QString::fromStdString(port_name) + QLatin1String("/device");
    QString directory = QFileInfo(device_link).canonicalFilePath();
    for (int level = 0; level < 3 && !directory.isEmpty(); ++level)
    {
        QFile file(directory + QLatin1String("/bInterfaceNumber"));
        if (file.open(QIODevice::ReadOnly))
        {
            bool ok = false;
            const int number = QString::fromLatin1(file.read(16)).trimmed().toInt(&ok, 16);
            return ok && number >= 0 ? number : -1;
        }
        const int slash = directory.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            break;
        directory.truncate(slash);
    }
    return -1;
}

std::vector<KivonSerialPortLister::PORT_INFO> KivonSystemSerialPortLister::ListPorts()
{
    std::vector<PORT_INFO> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
    {
        PORT_INFO port;
        port.location = info.systemLocation().toStdString();
        port.has_usb_ids = info.hasVendorIdentifier() && info.hasProductIdentifier();
        port.vendor_id = info.vendorIdentifier();
        port.product_id = info.productIdentifier();
        port.serial_number = info.serialNumber().toStdString();
        if (port.has_usb_ids)
            port.interface_number = ReadInterfaceNumber(_Sysfs_Tty_Root, info.portName().toStdString());
        ports.push_back(std::move(port));
    }
    return ports;
}
