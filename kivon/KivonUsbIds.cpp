#include "kivon/KivonUsbIds.h"

#include "QsLogging/QsLog.h"

#include <QSettings>

namespace
{
bool ReadOne(const char* key, uint16_t* vendor_id)
{
    const QString text = QSettings().value(QLatin1String(key), QString()).toString();
    if (text.trimmed().isEmpty())
        return false;
    if (KivonUsbIds::ParseVendorId(text, vendor_id))
        return true;
    QLOG_WARN() << "setting" << key << "is not a USB vendor id: not configured";
    return false;
}
}

bool KivonUsbIds::ParseVendorId(const QString& text, uint16_t* vendor_id)
{
    QString digits = text.trimmed();
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    if (vendor_id == nullptr || digits.isEmpty() || digits.size() > 4)
        return false;
    for (const QChar c : digits)
    {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    }
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    if (!ok || value == 0)
        return false;
    *vendor_id = static_cast<uint16_t>(value);
    return true;
}

KIVON_USB_VENDOR_IDS KivonUsbIds::ReadSettings()
{
    KIVON_USB_VENDOR_IDS ids;
    ids.has_primary = ReadOne(PRIMARY_USB_VENDOR_ID_SETTING, &ids.primary);
    ids.has_secondary = ReadOne(SECONDARY_USB_VENDOR_ID_SETTING, &ids.secondary);
    return ids;
}
