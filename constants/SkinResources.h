#pragma once

// Folders of the compiled-in resources, the skin and common style-sheet files, and the device
// log export files. The application style sheet's name, STYLE_SHEET_FILE, is in FileNames.h.

#include <QString>

inline const QString ICONS_RESOURCE_FOLDER = QStringLiteral(":/icons/");
inline const QString STYLE_SHEET_RESOURCE_FOLDER = QStringLiteral(":/stylesheet/stylesheet/");
inline const QString FONTS_RESOURCE_FOLDER = QStringLiteral(":/fonts/fonts/");
inline const QString LICENSES_RESOURCE_FOLDER = QStringLiteral(":/third_parts_license/third_parts_license/");
// Files of FONTS_RESOURCE_FOLDER registered as application fonts, and the licence texts of
// LICENSES_RESOURCE_FOLDER listed by the About panel.
inline const QString FONT_FILE_PATTERN = QStringLiteral("*.ttf");
inline const QString LICENSE_FILE_PATTERN = QStringLiteral("*.LICENSE.txt");

inline const QString COMMON_STYLE_SHEET_FILE = QStringLiteral("common_stylesheet.qss");
inline const QString GLOBAL_SKIN_FILE = QStringLiteral("global_skin.txt");
inline const QString DARK_SKIN_FILE = QStringLiteral("dark_skin.txt");
inline const QString LIGHT_SKIN_FILE = QStringLiteral("light_skin.txt");

inline const QString LOG_EXPORT_EXTENSION = QStringLiteral(".exp");
inline const QString LOG_EXPORT_FILE_FILTER =
    QStringLiteral("Debug Export (*") + LOG_EXPORT_EXTENSION + QStringLiteral(")");
