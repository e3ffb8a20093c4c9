#pragma once

// Dynamic property names that the panels put on collapsable widgets and their contents, and the
// values of the kind property of the add-items panel.

#include <QString>

inline const QString COLLAPSABLE_WIDGET_PROPERTIES = QStringLiteral("CollapsableWidget_Properties");
inline const QString COLLAPSABLE_WIDGET_TAG = QStringLiteral("HEADER_TAG");
inline const QString KIVON_CONTROL_TAG = QStringLiteral("KIVON_CONTROL");
inline const QString USB_DEVICE_TAG = QStringLiteral("USB_DEVICE");
inline const QString WAREHOUSE_DEVICE_TAG = QStringLiteral("WAREHOUSE_DEVICE");
inline const QString KIVON_CONTROL_UID_PROPERTY = QStringLiteral("KivonControlUID");
