#pragma once

// Sentences shown in message boxes and written to the log about device maintenance commands,
// processor locking and presets, matching, read-only control units and amplifier preset
// archives. Never translated; kept letter for letter ("succesful", the trailing blank of
// "Matching Phase - Add ").

#include <QString>

// Results of device maintenance commands.
inline const QString RESET_TASK_SUCCESSFUL_MSG = QStringLiteral("Reset task successful");
inline const QString RESET_TASK_FAILURE_MSG = QStringLiteral("Reset task failure");
inline const QString STORE_TASK_SUCCESSFUL_MSG = QStringLiteral("Store task succesful");
inline const QString STORE_TASK_FAILURE_MSG = QStringLiteral("Store task failure");
inline const QString STORE_TASK_COMPLETED_MSG = QStringLiteral("Store task completed");
inline const QString FACTORY_ANGLE_CALIBRATION_SUCCESSFUL_MSG = QStringLiteral("Factory angle calibration successful");
inline const QString FACTORY_ANGLE_CALIBRATION_FAILURE_MSG = QStringLiteral("Factory angle calibration failure");

// Processor locking and presets; "%1" is the preset's name.
inline const QString PROCESSOR_LOCKED_MSG = QStringLiteral("Processor Locked");
inline const QString PROCESSOR_UNLOCKED_MSG = QStringLiteral("Processor Unlocked");
inline const QString PROCESSOR_NOT_UNLOCKED_MSG = QStringLiteral("Processor not unlocked. Wrong password");
inline const QString PROCESSOR_NOT_LOCKED_MSG = QStringLiteral("Processor not locked. Wrong password");
inline const QString PRESET_LOADED_MSG = QStringLiteral("Preset loaded:\n\n%1");
inline const QString PRESET_SAVED_MSG = QStringLiteral("Preset saved:\n\n%1");
inline const QString PRESET_DELETED_MSG = QStringLiteral("Preset deleted:\n\n%1");
inline const QString PRESET_NOT_LOADED_MSG = QStringLiteral("Preset not loaded:\n\n%1");
inline const QString PRESET_NOT_SAVED_MSG = QStringLiteral("Preset not saved:\n\n%1");
inline const QString PRESET_NOT_DELETED_MSG = QStringLiteral("Preset not deleted:\n\n%1");

// Matching log lines (debug level). MATCHING_ADD_LOG is a prefix, followed directly by the
// topology word and the item's description.
inline const QString MATCHING_USB_DEVICE_NOT_RECOGNIZED_LOG =
    QStringLiteral("Matching Phase - Usb device not recognized. Brand:%1 Code:%2 Port:%3 Serial Number:%4");
inline const QString MATCHING_USB_DEVICE_REMOVED_LOG =
    QStringLiteral("Matching Phase - Removed usb device. Comm uid: %1");
inline const QString MATCHING_ADD_LOG = QStringLiteral("Matching Phase - Add ");
inline const QString MATCHING_KIVON_USB_DEVICE_REMOVED_LOG =
    QStringLiteral("Matching Phase - Removed Kivon usb device. Comm uid: %1");
inline const QString MATCHING_SOFTWARE_TEXT = QStringLiteral("software");
inline const QString MATCHING_DETECTED_TEXT = QStringLiteral("detected");

// Control units that cannot be edited while on line.
inline const QString READ_ONLY_CONTROL_MSG =
    QStringLiteral("Selected Control is read only! Go Off Line to execute changes");

// Amplifier preset archives; the version numbers are decimal.
inline const QString LOAD_FILE_FAILS_MSG = QStringLiteral("load file fails");
inline const QString WRONG_FILE_FORMAT_MSG = QStringLiteral("wrong file format");
inline const QString PRESET_FILES_NOT_FOUND_MSG = QStringLiteral("preset files not found");
inline const QString ARCHIVE_VERSION_DIFFERS_MSG =
    QStringLiteral("the file version \"%1\" differs from archive version supported \"%2\"");

// The topology word of a matching log line: the detected topology (1) or the project's items.
inline const QString& MatchingTopologyText(int topology)
{
    return topology == 1 ? MATCHING_DETECTED_TEXT : MATCHING_SOFTWARE_TEXT;
}
