#pragma once

// Unit symbols, routing id pieces, the stand-in for a missing address and the identify and
// test button captions. Never translated. The ohm symbol is the ohm sign U+2126, not the
// Greek capital omega.

#include <QChar>
#include <QString>

inline const QString FAHRENHEIT_UNIT_TEXT = QString(QChar(0x00B0)) + QLatin1Char('F');
inline const QString CELSIUS_UNIT_TEXT = QString(QChar(0x00B0)) + QLatin1Char('C');
inline const QString METER_UNIT_TEXT = QStringLiteral("m");
inline const QString FEET_UNIT_TEXT = QStringLiteral("ft");
inline const QString DBU_UNIT_TEXT = QStringLiteral("dBu");
inline const QString DB_UNIT_TEXT = QStringLiteral("dB");
inline const QString DBFS_UNIT_TEXT = QStringLiteral("dBFS");
inline const QString DEGREE_UNIT_TEXT = QString(QChar(0x00B0));
inline const QString HERTZ_UNIT_TEXT = QStringLiteral("Hz");
inline const QString MILLISECONDS_UNIT_TEXT = QStringLiteral("ms");
inline const QString WATT_UNIT_TEXT = QStringLiteral("W");
inline const QString OHM_UNIT_TEXT = QString(QChar(0x2126));
inline const QString MILLIAMPERE_UNIT_TEXT = QStringLiteral("mA");

// Routing ids: a device behind a control unit is "control.subnet.address" (control and subnet
// counted from 1, the address as stored); a part that is not assigned shows "0".
inline const QString ROUTING_ID_ZERO_TEXT = QStringLiteral("0");
inline const QString NO_DEVICE_ADDRESS_TEXT = QStringLiteral("0.0.0.0");
inline const QString DEVICE_ROUTING_ID_FORMAT = QStringLiteral("%1.%2.%3");
inline const QString CONTROL_ROUTING_ID_FORMAT = QStringLiteral("%1");
inline const QString USB_ROUTING_TEXT = QStringLiteral("USB");
inline const QString DEVICE_ADDRESS_FORMAT = QStringLiteral("%1");
inline const QString VALUE_FORMAT = QStringLiteral("%1");

inline const QString IDENTIFY_BUTTON_SHORT_TEXT = QStringLiteral("I");
inline const QString IDENTIFY_BUTTON_TEXT = QStringLiteral("Identify");
inline const QString TEST_BUTTON_SHORT_TEXT = QStringLiteral("T");
inline const QString TEST_BUTTON_TEXT = QStringLiteral("Test");
