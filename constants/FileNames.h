#pragma once

// Folder and file names, extensions, file-dialog filters, drag-and-drop formats and the
// matching help address. An extension comes as its name, the name with its dot and the
// dialog filter; composite constants use only constants defined above them.
// FIR_EXTENSION and TEXT_EXTENSION share ".txt" but stay two constants.

#include <QString>

inline const QString COMPRESSOR_EXTENSION = QStringLiteral(".cmp");
inline const QString COMPRESSOR_FILE_FILTER =
    QStringLiteral("Compressor (*") + COMPRESSOR_EXTENSION + QStringLiteral(")");
inline const QString PEQ_EXTENSION_NAME = QStringLiteral("peq");
inline const QString PEQ_EXTENSION = QStringLiteral(".%1").arg(PEQ_EXTENSION_NAME);
inline const QString PEQ_FILE_FILTER = QStringLiteral("PEQ (*") + PEQ_EXTENSION + QStringLiteral(")");
inline const QString XOVER_EXTENSION_NAME = QStringLiteral("xvr");
inline const QString XOVER_EXTENSION = QStringLiteral(".%1").arg(XOVER_EXTENSION_NAME);
inline const QString XOVER_FILE_FILTER = QStringLiteral("XOVER (*") + XOVER_EXTENSION + QStringLiteral(")");
inline const QString PRESET_EXTENSION_NAME = QStringLiteral("prst");
inline const QString PRESET_EXTENSION = QStringLiteral(".%1").arg(PRESET_EXTENSION_NAME);
inline const QString PRESET_FILE_FILTER = QStringLiteral("Preset (*") + PRESET_EXTENSION + QStringLiteral(")");
inline const QString GROUP_EXTENSION = QStringLiteral(".grp");
inline const QString GROUP_FILE_FILTER = QStringLiteral("GROUP (*") + GROUP_EXTENSION + QStringLiteral(")");
inline const QString PROJECT_EXTENSION = QStringLiteral(".kvx");
inline const QString PROJECT_FILE_FILTER = QStringLiteral("Project (*") + PROJECT_EXTENSION + QStringLiteral(")");
inline const QString NEW_PROJECT_NAME = QStringLiteral("New Project");
inline const QString PROJECTS_FOLDER = QStringLiteral("projects");
inline const QString AUTO_UPDATE_FOLDER = QStringLiteral("AutoUpdate");
inline const QString RECOVERY_FILE_PREFIX = QStringLiteral("prj_file_tmp_");
// "%1" is the recovery slot number.
inline const QString RECOVERY_FILE_NAME_FORMAT = RECOVERY_FILE_PREFIX + QStringLiteral("%1");
inline const QString STYLE_SHEET_FILE = QStringLiteral("stylesheet.qss");
inline const QString FIRMWARE_LIBRARY_FOLDER = QStringLiteral("FirmwareLibrary");
inline const QString FIRMWARE_PACKAGE_EXTENSION = QStringLiteral(".qoy2");
inline const QString PRESETS_LIBRARY_FOLDER = QStringLiteral("PresetsLibrary");
inline const QString PRESETS_FOLDER = QStringLiteral("Presets");
inline const QString FIR_EXTENSION_NAME = QStringLiteral("txt");
inline const QString FIR_EXTENSION = QStringLiteral(".%1").arg(FIR_EXTENSION_NAME);
inline const QString DYNAMICS_EXTENSION = QStringLiteral(".dyn");
inline const QString PROCESSING_EQ_EXTENSION_NAME = QStringLiteral("eq");
inline const QString PROCESSING_EQ_EXTENSION = QStringLiteral(".%1").arg(PROCESSING_EQ_EXTENSION_NAME);
inline const QString PROCESSING_EQ_FILE_FILTER =
    QStringLiteral("Processing EQ (*") + PROCESSING_EQ_EXTENSION + QStringLiteral(")");
inline const QString TEXT_EXTENSION = QStringLiteral(".txt");
inline const QString TEXT_FILE_FILTER = QStringLiteral("Text (*") + TEXT_EXTENSION + QStringLiteral(")");
inline const QString AMPLIFIER_EXTENSION = QStringLiteral(".amp");
inline const QString AMPLIFIER_FILE_FILTER = QStringLiteral("Amplifier (*") + AMPLIFIER_EXTENSION + QStringLiteral(")");
inline const QString DRAG_DROP_LIST_MIME_TYPE = QStringLiteral("varkel_drag_drop_list");
inline const QString DRAG_DROP_COLLAPSABLE_MIME_TYPE = QStringLiteral("varkel_drag_drop_collapsable");
// Deployment address of the matching help page. None is known for this build: empty, and the
// matching panel's help action says that it is not configured.
inline const QString MATCHING_HELP_PAGE_ADDRESS = QString();

// The per-user folders and files of the application-data folder, and the application's folder
// inside the user's documents.
inline const QString APPLICATION_DOCUMENTS_FOLDER = QStringLiteral("VarkelNet");
inline const QString LOG_FOLDER = QStringLiteral("log");
inline const QString LOG_FILE = QStringLiteral("log.txt");
inline const QString DEBUG_FOLDER = QStringLiteral("dbg");
inline const QString DEBUG_FILE = QStringLiteral("dbg.txt");
inline const QString TEST_FOLDER = QStringLiteral("test");
inline const QString TEST_RESULT_FILE = QStringLiteral("TestsResult.txt");
inline const QString CLOUD_BUFFER_FOLDER = QStringLiteral("data");
inline const QString DEVICE_LOG_FOLDER = QStringLiteral("device_log");
inline const QString TEMP_FOLDER = QStringLiteral("temp");
