#include "main/src/controller/GlobalSettingsController.h"

#include "QsLogging/QsLog.h"
#include "common/utils/DbgAssert.h"
#include "common/utils/HelperPathDir.h"
#include "common/utils/Md5.h"
#include "main/src/controller/SettingsValueReader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSemaphore>
#include <QSettings>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <exception>
#include <limits>

namespace
{
const char* const MULTI_SELECTION_KEY = "multi_selection_items";
const char* const MODALITY_KEY = "vis_status_modality";
const char* const POSITIONING_KEY = "pos_status_mode";
const char* const DISCOVERY_PORT_KEY = "udp_discovery_port";
const char* const LAST_FILE_KEY = "last_file_prj_opened";
const char* const LOAD_FILE_KEY = "load_file_prj";
const char* const LAST_SAVED_PATH_KEY = "last_prj_saved_path";
const char* const SKIN_KEY = "skin";
const char* const TEMPERATURE_KEY = "temperature_measure_unit";
const char* const LENGHT_KEY = "lenght_measure_unit";
const char* const DETAIL_TOOLBAR_KEY = "detail_toolbar_automatic_closure_status";
const char* const CLOUD_PROJECT_KEY = "last_prj_saved_id_on_cloud";
const char* const DEBUG_TOOLS_KEY = "debug_tools";
const char* const NOT_OFFICIAL_KEY = "n_o_p_k";
const char* const BRAND_KEY = "main_brand_id";
const char* const LOG_EXPORT_KEY = "devices_log_export_path";
const char* const OSC_ENABLED_KEY = "osc_enabled";
const char* const OSC_ADDRESS_KEY = "osc_address";
const char* const OSC_IN_PORT_KEY = "osc_in_port";
const char* const OSC_OUT_PORT_KEY = "osc_out_port";
const char* const OSC_PROTOCOL_KEY = "osc_comm_protocol";
const char* const OSC_BOOL_FORMAT_KEY = "osc_bool_data_format";
const char* const OSC_INT_FORMAT_KEY = "osc_int_data_format";
const char* const OSC_REAL_FORMAT_KEY = "osc_real_data_format";
const char* const IOT_SHOW_LOGIN_KEY = "iot_show_login_panel";
const char* const IOT_USER_KEY = "iot_user";
const char* const IOT_MAX_PARAMETERS_KEY = "iot_max_parameters_per_sending";
const char* const IOT_AUTOUPDATE_KEY = "iot_autoupdate_enabled";
const char* const IOT_ENABLED_KEY = "iot_enabled";
const char* const IOT_DATE_START_KEY = "iot_token_date_start";
const char* const IOT_DATE_STOP_KEY = "iot_token_date_stop";
const char* const IOT_DATABASE_PATH_KEY = "iot_persistent_buffer_path";
const char* const IOT_DATABASE_CHECKSUM_KEY = "iot_database_struct_checksum";
const char* const SIZE_KEY = "size";
const char* const POSITION_KEY = "position";
const char* const MAXIMIZED_KEY = "maximized";
const char* const FULL_SCREEN_KEY = "full_screen";

const QString DEFAULT_OSC_ADDRESS = QStringLiteral("127.0.0.1");
constexpr qint64 MAX_PORT = 65535;
constexpr qint64 MAX_UINT = std::numeric_limits<unsigned int>::max();
constexpr qint64 MAX_USHORT = std::numeric_limits<unsigned short>::max();

QLatin1String Key(const char* key)
{
    return QLatin1String(key);
}

// Runs one group operation; a standard exception is reported and gives false.
template <typename Operation>
bool Guarded(Operation operation)
{
    try
    {
        return operation();
    }
    catch (const std::exception& e)
    {
        CASSERT_EXCEPTION(e);
        return false;
    }
}
}

int CGlobalSettingsController::CSkinProvider::GetApplicationSkin() const
{
    const CGlobalSettingsModel::APPLICATION_SKIN skin = _Owner->GetApplicationSkin();
    return skin == CGlobalSettingsModel::UNDEF_APPLICATION_SKIN ? CApplicationSkin::DEFAULT_APPLICATION_SKIN
                                                                : static_cast<int>(skin);
}

CGlobalSettingsController* CGlobalSettingsController::GetInstance()
{
    static CGlobalSettingsController instance;
    return &instance;
}

CGlobalSettingsController::CGlobalSettingsController(std::unique_ptr<ICredentialStore> credential_store)
    : _Credential_Store(std::move(credential_store))
{
    if (!_Credential_Store)
        _Credential_Store = std::make_unique<CSessionCredentialStore>(
            std::make_unique<CKeychainCredentialStore>(QCoreApplication::applicationName()));
    qRegisterMetaType<CGlobalSettingsModel::ENVIRONMENT_MODE>();
    qRegisterMetaType<CGlobalSettingsModel::ITEM_VISUALIZATION_STATUS_MODALITY>();
    qRegisterMetaType<ITEM_VISUALIZATION_STATUS>();
    qRegisterMetaType<SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS>();
    qRegisterMetaType<SYNOPTIC_ITEM_EXTENDED_DETAIL_VISUALIZATION_STATUS>();
    qRegisterMetaType<PROJECT_CHANGED>();
}

CGlobalSettingsController::~CGlobalSettingsController()
{
    CSynopticItemsInformations::SetNotOfficialProductsProvider(nullptr);
    CFileReadLimit::SetProvider(nullptr);
}

bool CGlobalSettingsController::Initialize()
{
    // A store that cannot be read (a folder or an unreadable file in its place) would also lose
    // every setting at the next save: start-up fails with the settings error instead.
    if (QSettings().status() == QSettings::AccessError)
    {
        QLOG_ERROR() << "The settings store cannot be read:" << qUtf8Printable(QSettings().fileName());
        return false;
    }
    CSynopticItemsInformations::SetNotOfficialProductsProvider(this);
    _File_Read_Limit.Load();
    CFileReadLimit::SetProvider(&_File_Read_Limit);
    return LoadGlobalConfiguration();
}

void CGlobalSettingsController::CFileReadLimitSetting::Load()
{
    bool ok = false;
    const qint64 bytes = QSettings().value(MAX_READ_BYTES_SETTING).toLongLong(&ok);
    if (!ok || bytes <= 0)
    {
        _Bytes = 0;
        return;
    }
    _Bytes = std::min(bytes, CFileReadLimit::HIGHEST_MAX_FILE_READ_BYTES);
}

bool CGlobalSettingsController::Terminate()
{
    return SaveGlobalConfiguration();
}

bool CGlobalSettingsController::LoadGlobalConfiguration()
{
    return Guarded(
        [this]
        {
            if (!LoadApplicationSettings() || !LoadOscSettings() || !LoadIotSettings() || !LoadIotTokenSettings() ||
                !LoadIotSqlite3DatabaseSettings() || !LoadApplicationGeometry())
                return false;
            SetGlobalMute(false);
            SetEnvironmentMode(CGlobalSettingsModel::ITEMS_ENVIRONMENT);
            SetItemVisualizationDetailStatus(DETAIL_VISUALIZATION_MODEL_ROUTING, false);
            SetItemExtendedDetailVisualizationStatus(EXTENDED_DETAIL_VISUALIZATION_FIRST);
            return true;
        });
}

bool CGlobalSettingsController::SaveGlobalConfiguration()
{
    return Guarded(
        [this]
        {
            return SaveApplicationGeometry() && SaveApplicationSettings() && SaveOscSettings() && SaveIotSettings() &&
                   SaveIotTokenSettings() && SaveIotSqlite3DatabaseSettings();
        });
}

bool CGlobalSettingsController::LoadApplicationSkin()
{
    return Guarded(
        [this]
        {
            QSettings settings;
            settings.beginGroup(Key(GLOBAL_SETTINGS_GROUP));
            const CSettingsValueReader reader(settings, GLOBAL_SETTINGS_GROUP);
            _Model.SetApplicationSkin(static_cast<CGlobalSettingsModel::APPLICATION_SKIN>(reader.ReadInteger(
                SKIN_KEY, CGlobalSettingsModel::DARK_APPLICATION_SKIN, CGlobalSettingsModel::LIGHT_APPLICATION_SKIN,
                CGlobalSettingsModel::DARK_APPLICATION_SKIN)));
            settings.endGroup();
            return true;
        });
}

bool CGlobalSettingsController::LoadApplicationSettings()
{
    return Guarded(
        [this]
        {
            QSettings settings;
            settings.beginGroup(Key(GLOBAL_SETTINGS_GROUP));
            const CSettingsValueReader reader(settings, GLOBAL_SETTINGS_GROUP);

            SetMultiSelectionStatus(reader.ReadBool(MULTI_SELECTION_KEY, false));
            SetItemVisualizationStatusModality(static_cast<CGlobalSettingsModel::ITEM_VISUALIZATION_STATUS_MODALITY>(
                reader.ReadInteger(MODALITY_KEY, CGlobalSettingsModel::MODALITY_AUTOMATIC,
                                   CGlobalSettingsModel::MODALITY_AUTOMATIC, CGlobalSettingsModel::MODALITY_EXTENDED)));
            SetSynopticItemsPositioningMode(static_cast<CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE>(
                reader.ReadInteger(POSITIONING_KEY, CGlobalSettingsModel::POSITIONING_ROUTING,
                                   CGlobalSettingsModel::POSITIONING_ROUTING, CGlobalSettingsModel::POSITIONING_IR)));
            _Model.SetDiscoveryUdpPort(
                static_cast<unsigned int>(reader.ReadInteger(DISCOVERY_PORT_KEY, 1027, 1, MAX_PORT)));
            if (reader.Contains(LAST_FILE_KEY))
                _Model.SetLastFileProject(reader.ReadText(LAST_FILE_KEY, _Model.GetLastFileProject()));
            if (reader.Contains(LOAD_FILE_KEY))
                _Model.SetLoadLastProjectOnStartUp(
                    reader.ReadBool(LOAD_FILE_KEY, _Model.GetLoadLastProjectOnStartUp()));
            if (reader.Contains(LAST_SAVED_PATH_KEY))
                _Model.SetLastProjectSavedPath(reader.ReadText(LAST_SAVED_PATH_KEY, _Model.GetLastProjectSavedPath()));
            _Model.SetProjectFromCloud(static_cast<unsigned int>(
                reader.ReadInteger(CLOUD_PROJECT_KEY, CGlobalSettingsModel::NO_CLOUD_PROJECT, 0, MAX_UINT)));
            SetApplicationTemperatureMeasureUnit(
                static_cast<CGlobalSettingsModel::APPLICATION_TEMPERATURE_MEASURE_UNIT>(reader.ReadInteger(
                    TEMPERATURE_KEY, 1, 1,
                    static_cast<int>(CGlobalSettingsModel::APPLICATION_TEMPERATURE_MEASURE_UNIT::FAHRENHEIT))));
            SetApplicationLenghtMeasureUnit(
                static_cast<CGlobalSettingsModel::APPLICATION_LENGHT_MEASURE_UNIT>(reader.ReadInteger(
                    LENGHT_KEY, 1, 1, static_cast<int>(CGlobalSettingsModel::APPLICATION_LENGHT_MEASURE_UNIT::FEET))));
            SetDetailToolbarAutomaticClosureStatus(reader.ReadBool(DETAIL_TOOLBAR_KEY, true));
            SetDebugToolsLevel(static_cast<unsigned short>(reader.ReadInteger(DEBUG_TOOLS_KEY, 0, 0, MAX_USHORT)));
            SetNotOfficialProductsKey(reader.ReadText(NOT_OFFICIAL_KEY, QString()));
            SetBrandIdSelection(static_cast<unsigned short>(reader.ReadInteger(BRAND_KEY, 0, 0, MAX_USHORT)));
            _Model.SetDevicesLogExportPath(
                reader.ReadAbsoluteFolder(LOG_EXPORT_KEY, CHelperPathDir::GetInstance()->GetLogDirPath() + "/"));
            settings.endGroup();
            return true;
        });
}

bool CGlobalSettingsController::LoadOscSettings()
{
    return Guarded(
        [this]
        {
            QSettings settings;
            settings.beginGroup(Key(OSC_SETTINGS_GROUP));
            const CSettingsValueReader reader(settings, OSC_SETTINGS_GROUP);
            using Model = CGlobalSettingsModel;
            const auto formatter = [&reader](const char* key, Model::OSC_DATA_FORMATTER default_value)
            {
                return static_cast<Model::OSC_DATA_FORMATTER>(
                    reader.ReadInteger(key, default_value, Model::OSC_BOOLEAN, Model::OSC_TEXTUAL));
            };
            const bool enabled = reader.ReadBool(OSC_ENABLED_KEY, false);
            if (enabled != _Model.GetOscEnabled())
            {
                _Model.SetOscEnabled(enabled);
                emit OscConfigurationChanged();
            }
            SetOscIpAddress(reader.ReadIPv4(OSC_ADDRESS_KEY, DEFAULT_OSC_ADDRESS));
            SetOscInPort(static_cast<unsigned int>(reader.ReadInteger(OSC_IN_PORT_KEY, 9000, 1, MAX_PORT)));
            SetOscOutPort(static_cast<unsigned int>(reader.ReadInteger(OSC_OUT_PORT_KEY, 9001, 1, MAX_PORT)));
            SetOscCommunicationProtocol(static_cast<Model::OSC_COMMUNICATION_PROTOCOL>(
                reader.ReadInteger(OSC_PROTOCOL_KEY, Model::OSC_UDP, Model::OSC_UDP, Model::OSC_TCP)));
            SetOscBooleanFormatter(formatter(OSC_BOOL_FORMAT_KEY, Model::OSC_BOOLEAN));
            SetOscIntegerFormatter(formatter(OSC_INT_FORMAT_KEY, Model::OSC_INTEGER));
            SetOscRealFormatter(formatter(OSC_REAL_FORMAT_KEY, Model::OSC_REAL));
            settings.endGroup();
            return true;
        });
}

bool CGlobalSettingsController::LoadIotSettings()
{
    return Guarded(
        [this]
        {
            QSettings settings;
            settings.beginGroup(Key(IOT_SETTINGS_GROUP));
            const CSettingsValueReader reader(settings, IOT_SETTINGS_GROUP);
            SetIotShowLoginAtStartup(reader.ReadBool(IOT_SHOW_LOGIN_KEY, true));
            SetIotUserId(reader.ReadText(IOT_USER_KEY, QString()));
            SetIotMaxParametersPerSending(
                static_cast<unsigned int>(reader.ReadInteger(IOT_MAX_PARAMETERS_KEY, 1024, 0, MAX_UINT)));
            SetIotAutoupdateEnabled(reader.ReadBool(IOT_AUTOUPDATE_KEY, true));
            settings.endGroup();
            return true;
        });
}

bool CGlobalSettingsController::LoadIotTokenSettings()
{
    return Guarded(
        [this]
        {
            QSettings settings;
            settings.beginGroup(Key(IOT_TOKEN_SETTINGS_GROUP));
            const CSettingsValueReader reader(settings, IOT_TOKEN_SETTINGS_GROUP);
            SetIotEnabled(reader.ReadBool(IOT_ENABLED_KEY, false));
            QString token;
            bool found = false;
            if (!_Credential_Store->Read(QLatin1String(IOT_TOKEN_DATA_KEY), &token, &found))
            {
                QLOG_WARN() << "the cloud session could not be read from the credential store";
            }
            SetIotTokenData(found ? token : QString());
            SetIotTokenDateStart(reader.ReadText(IOT_DATE_START_KEY, QString()));
            SetIotTokenDateStop(reader.ReadText(IOT_DATE_STOP_KEY, QString()));
            settings.endGroup();
            return true;
        });
}

bool CGlobalSettingsController::LoadIotSqlite3DatabaseSettings()
{
    return Guarded(
        [this]
        {
            QSettings settings;
            settings.beginGroup(Key(IOT_SQLITE3_SETTINGS_GROUP));
            const CSettingsValueReader reader(settings, IOT_SQLITE3_SETTINGS_GROUP);
            SetIotSqlite3DatabasePath(reader.ReadText(IOT_DATABASE_PATH_KEY, QString()));
            SetIotSqlite3DatabaseStructNamesChecksum(reader.ReadText(IOT_DATABASE_CHECKSUM_KEY, QString()));
            settings.endGroup();
            return true;
        });
}

bool CGlobalSettingsController::LoadApplicationGeometry()
{
    return Guarded(
        [this]
        {
            QSettings settings;
            settings.beginGroup(Key(GEOMETRY_GROUP));
            const CSettingsValueReader reader(settings, GEOMETRY_GROUP);
            SetFullScreen(reader.ReadBool(FULL_SCREEN_KEY, false));
            _Model.SetMaximize(reader.ReadBool(MAXIMIZED_KEY, true));
            QSize size;
            if (reader.ReadSize(SIZE_KEY, &size) && size.width() != -1 && size.height() != -1)
                _Model.SetApplicationSize(size);
            QPoint position;
            if (reader.ReadPoint(POSITION_KEY, &position) && position.x() != -1 && position.y() != -1)
                _Model.SetApplicationPosition(position);
            settings.endGroup();
            return true;
        });
}

bool CGlobalSettingsController::Flush(QSettings& settings, const char* group)
{
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    QLOG_ERROR() << "settings group" << group << "could not be saved to" << settings.fileName() << "(status"
                 << settings.status() << ")";
    return false;
}

bool CGlobalSettingsController::SaveApplicationGeometry()
{
    return Guarded(
        [this]
        {
            QSettings settings;
            settings.beginGroup(Key(GEOMETRY_GROUP));
            settings.setValue(Key(SIZE_KEY), _Model.GetApplicationSize());
            settings.setValue(Key(POSITION_KEY), _Model.GetApplicationPosition());
            settings.setValue(Key(MAXIMIZED_KEY), _Model.GetMaximize());
            settings.setValue(Key(FULL_SCREEN_KEY), _Model.GetFullScreen());
            settings.endGroup();
            return Flush(settings, GEOMETRY_GROUP);
        });
}

bool CGlobalSettingsController::SaveApplicationSettings()
{
    return Guarded(
        [this]
        {
            QSettings settings;
            settings.beginGroup(Key(GLOBAL_SETTINGS_GROUP));
            settings.setValue(Key(MULTI_SELECTION_KEY), _Model.GetMultiSelectionStatus());
            settings.setValue(Key(MODALITY_KEY), static_cast<int>(_Model.GetItemVisualizationStatusModality()));
            settings.setValue(Key(POSITIONING_KEY), static_cast<int>(_Model.GetSynopticItemsPositioningMode()));
            settings.setValue(Key(DISCOVERY_PORT_KEY), _Model.GetDiscoveryUdpPort());
            settings.setValue(Key(LAST_FILE_KEY), _Model.GetLastFileProject());
            settings.setValue(Key(LOAD_FILE_KEY), _Model.GetLoadLastProjectOnStartUp());
            settings.setValue(Key(LAST_SAVED_PATH_KEY), _Model.GetLastProjectSavedPath());
            settings.setValue(Key(SKIN_KEY), static_cast<int>(_Model.GetApplicationSkin()));
            settings.setValue(Key(TEMPERATURE_KEY), static_cast<int>(_Model.GetApplicationTemperatureMeasureUnit()));
            settings.setValue(Key(LENGHT_KEY), static_cast<int>(_Model.GetApplicationLenghtMeasureUnit()));
            settings.setValue(Key(DETAIL_TOOLBAR_KEY), _Model.GetDetailToolbarAutomaticClosureStatus());
            settings.setValue(Key(CLOUD_PROJECT_KEY), _Model.GetProjectFromCloud());
            if (_Model.GetDebugToolsLevel() != 0)
                settings.setValue(Key(DEBUG_TOOLS_KEY), static_cast<int>(_Model.GetDebugToolsLevel()));
            else
                settings.remove(Key(DEBUG_TOOLS_KEY));
            if (GetNotOfficialProductsEnabled())
                settings.setValue(Key(NOT_OFFICIAL_KEY), GetNotOfficialProductsKey());
            else
                settings.remove(Key(NOT_OFFICIAL_KEY));
            settings.setValue(Key(BRAND_KEY), static_cast<int>(_Model.GetBrandIdSelection()));
            settings.setValue(Key(LOG_EXPORT_KEY), _Model.GetDevicesLogExportPath());
            settings.endGroup();
            return Flush(settings, GLOBAL_SETTINGS_GROUP);
        });
}

bool CGlobalSettingsController::SaveOscSettings()
{
    return Guarded(
        [this]
        {
            QSettings settings;
            settings.beginGroup(Key(OSC_SETTINGS_GROUP));
            settings.setValue(Key(OSC_ENABLED_KEY), _Model.GetOscEnabled());
            settings.setValue(Key(OSC_ADDRESS_KEY), _Model.GetOscIpAddress());
            settings.setValue(Key(OSC_IN_PORT_KEY), _Model.GetOscInPort());
            settings.setValue(Key(OSC_OUT_PORT_KEY), _Model.GetOscOutPort());
            settings.setValue(Key(OSC_PROTOCOL_KEY), static_cast<int>(_Model.GetOscCommunicationProtocol()));
            settings.setValue(Key(OSC_BOOL_FORMAT_KEY), static_cast<int>(_Model.GetOscBooleanFormatter()));
            settings.setValue(Key(OSC_INT_FORMAT_KEY), static_cast<int>(_Model.GetOscIntegerFormatter()));
            settings.setValue(Key(OSC_REAL_FORMAT_KEY), static_cast<int>(_Model.GetOscRealFormatter()));
            settings.endGroup();
            return Flush(settings, OSC_SETTINGS_GROUP);
        });
}

bool CGlobalSettingsController::SaveIotSettings()
{
    return Guarded(
        [this]
        {
            QMutexLocker lock(&_Shared_Lock);
            QSettings settings;
            settings.beginGroup(Key(IOT_SETTINGS_GROUP));
            settings.setValue(Key(IOT_SHOW_LOGIN_KEY), _Model.GetIotShowLoginAtStartup());
            settings.setValue(Key(IOT_USER_KEY), _Model.GetIotUserId());
            settings.setValue(Key(IOT_MAX_PARAMETERS_KEY), _Model.GetIotMaxParametersPerSending());
            settings.setValue(Key(IOT_AUTOUPDATE_KEY), _Model.GetIotAutoupdateEnabled());
            settings.endGroup();
            return Flush(settings, IOT_SETTINGS_GROUP);
        });
}

bool CGlobalSettingsController::SaveIotTokenSettings()
{
    return Guarded(
        [this]
        {
            const QString token = GetIotTokenData();
            if (!_Credential_Store->Write(QLatin1String(IOT_TOKEN_DATA_KEY), token))
            {
                QLOG_ERROR() << "the cloud session could not be kept in the credential store";
                return false;
            }
            QMutexLocker lock(&_Shared_Lock);
            QSettings settings;
            settings.beginGroup(Key(IOT_TOKEN_SETTINGS_GROUP));
            settings.setValue(Key(IOT_ENABLED_KEY), _Model.GetIotEnabled());
            // A token left in the file by hand or by an older build never stays there.
            settings.remove(Key(IOT_TOKEN_DATA_KEY));
            settings.setValue(Key(IOT_DATE_START_KEY), _Model.GetIotTokenDateStart());
            settings.setValue(Key(IOT_DATE_STOP_KEY), _Model.GetIotTokenDateStop());
            settings.endGroup();
            return Flush(settings, IOT_TOKEN_SETTINGS_GROUP);
        });
}

bool CGlobalSettingsController::SaveIotSqlite3DatabaseSettings()
{
    return Guarded(
        [this]
        {
            QMutexLocker lock(&_Shared_Lock);
            QSettings settings;
            settings.beginGroup(Key(IOT_SQLITE3_SETTINGS_GROUP));
            settings.setValue(Key(IOT_DATABASE_PATH_KEY), _Model.GetIotSqlite3DatabasePath());
            settings.setValue(Key(IOT_DATABASE_CHECKSUM_KEY), _Model.GetIotSqlite3DatabaseStructNamesChecksum());
            settings.endGroup();
            return Flush(settings, IOT_SQLITE3_SETTINGS_GROUP);
        });
}

bool CGlobalSettingsController::ImmediatelySaveIotTokenSettings()
{
    return SaveIotTokenSettings();
}

bool CGlobalSettingsController::ImmediatelySaveIotSqlite3DatabaseSettings()
{
    return SaveIotSqlite3DatabaseSettings();
}

std::set<unsigned short> CGlobalSettingsController::GetReservedPorts() const
{
    return {static_cast<unsigned short>(_Model.GetDiscoveryUdpPort()),
            static_cast<unsigned short>(_Model.GetOscInPort()), static_cast<unsigned short>(_Model.GetOscOutPort())};
}

QString CGlobalSettingsController::GetComputerDigest()
{
    const QByteArray machine = QSysInfo::machineUniqueId();
    if (machine.isEmpty())
        return QString();
    const QByteArray identity =
        machine + '|' + QSysInfo::kernelType().toUtf8() + '|' + QSysInfo::currentCpuArchitecture().toUtf8();
    Md5 md5;
    md5.Update(identity.constData(), static_cast<unsigned long>(identity.size()));
    md5.Finalize();
    QString digest;
    md5.Get(&digest);
    return digest;
}

unsigned short CGlobalSettingsController::GetDebugToolsAccessCode()
{
    const QString text = QSettings().value(QLatin1String(DEBUG_TOOLS_ACCESS_CODE_SETTING)).toString().trimmed();
    bool ok = false;
    const int code = text.toInt(&ok, 10);
    return ok && code >= 1 && code <= MAX_USHORT ? static_cast<unsigned short>(code) : 0;
}

QString CGlobalSettingsController::GetNotOfficialProductsKey() const
{
    QMutexLocker lock(&_Shared_Lock);
    return _Model.GetNotOfficialProductsKey();
}

bool CGlobalSettingsController::GetNotOfficialProductsEnabled() const
{
    const QString key = GetNotOfficialProductsKey();
    if (key.isEmpty())
        return false;
    const QString digest = GetComputerDigest();
    return !digest.isEmpty() && key == digest;
}

#define VK_LOCKED_GETTER(type, name)                                                                                   \
    type CGlobalSettingsController::name() const                                                                       \
    {                                                                                                                  \
        QMutexLocker lock(&_Shared_Lock);                                                                              \
        return _Model.name();                                                                                          \
    }
VK_LOCKED_GETTER(bool, GetIotShowLoginAtStartup)
VK_LOCKED_GETTER(QString, GetIotUserId)
VK_LOCKED_GETTER(unsigned int, GetIotMaxParametersPerSending)
VK_LOCKED_GETTER(bool, GetIotAutoupdateEnabled)
VK_LOCKED_GETTER(bool, GetIotEnabled)
VK_LOCKED_GETTER(QString, GetIotTokenData)
VK_LOCKED_GETTER(QString, GetIotTokenDateStart)
VK_LOCKED_GETTER(QString, GetIotTokenDateStop)
VK_LOCKED_GETTER(QString, GetIotSqlite3DatabasePath)
VK_LOCKED_GETTER(QString, GetIotSqlite3DatabaseStructNamesChecksum)
#undef VK_LOCKED_GETTER

// Cloud setters: store under the lock when the value differs; no signal.
#define VK_LOCKED_SETTER(type, name)                                                                                   \
    void CGlobalSettingsController::Set##name(type value)                                                              \
    {                                                                                                                  \
        QMutexLocker lock(&_Shared_Lock);                                                                              \
        if (_Model.Get##name() != value)                                                                               \
            _Model.Set##name(value);                                                                                   \
    }
VK_LOCKED_SETTER(const QString&, IotUserId)
VK_LOCKED_SETTER(const QString&, IotTokenData)
VK_LOCKED_SETTER(const QString&, IotTokenDateStart)
VK_LOCKED_SETTER(const QString&, IotTokenDateStop)
VK_LOCKED_SETTER(const QString&, IotSqlite3DatabasePath)
VK_LOCKED_SETTER(const QString&, IotSqlite3DatabaseStructNamesChecksum)
VK_LOCKED_SETTER(unsigned int, IotMaxParametersPerSending)
VK_LOCKED_SETTER(bool, IotAutoupdateEnabled)
VK_LOCKED_SETTER(bool, IotEnabled)
#undef VK_LOCKED_SETTER

void CGlobalSettingsController::SetIotShowLoginAtStartup(bool status)
{
    {
        QMutexLocker lock(&_Shared_Lock);
        if (_Model.GetIotShowLoginAtStartup() == status)
            return;
        _Model.SetIotShowLoginAtStartup(status);
    }
    emit IOTShowLoginAtStartupChanged();
}

void CGlobalSettingsController::SetNotOfficialProductsKey(const QString& key)
{
    {
        QMutexLocker lock(&_Shared_Lock);
        if (_Model.GetNotOfficialProductsKey() == key)
            return;
        _Model.SetNotOfficialProductsKey(key);
    }
    emit NotifyOfficialProductsChanged();
}

void CGlobalSettingsController::SetFullScreen(bool status)
{
    _Model.SetFullScreen(status);
    emit NotifyFullScreenChanged(_Model.GetFullScreen());
}

void CGlobalSettingsController::SetEnvironmentMode(CGlobalSettingsModel::ENVIRONMENT_MODE mode)
{
    _Model.SetEnvironmentMode(mode);
    emit NotifyEnvironmentModeChanged(_Model.GetEnvironmentMode());
}

void CGlobalSettingsController::ApplyGlobalMute(bool status)
{
    _Model.SetGlobalMute(status);
    emit NotifyGlobalMuteChanged(_Model.GetGlobalMute());
}

void CGlobalSettingsController::SetGlobalMute(bool status)
{
    if (QThread::currentThread() == thread())
    {
        ApplyGlobalMute(status);
        return;
    }
    auto done = std::make_shared<QSemaphore>(0);
    QMetaObject::invokeMethod(
        this,
        [this, status, done]
        {
            ApplyGlobalMute(status);
            done->release();
        },
        Qt::QueuedConnection);
    if (!done->tryAcquire(1, CROSS_THREAD_WAIT_MS))
    {
        QLOG_WARN() << "global mute" << status << "is still waiting for the event loop";
    }
}

void CGlobalSettingsController::SetMultiSelectionStatus(bool status)
{
    _Model.SetMultiSelectionStatus(status);
    emit NotifyMultiSelectionChanged(_Model.GetMultiSelectionStatus());
}

void CGlobalSettingsController::SetInspectorToolbarActiveStatus(bool status)
{
    _Model.SetInspectorToolbarActiveStatus(status);
    emit NotifyInspectorToolbarStatusChanged(_Model.GetInspectorToolbarActiveStatus());
}

void CGlobalSettingsController::SetItemVisualizationStatus(ITEM_VISUALIZATION_STATUS status)
{
    if (_Model.GetItemVisualizationStatus() == status)
        return;
    _Model.SetItemVisualizationStatus(status);
    emit NotifyItemVisualizationStatus(status, false);
}

void CGlobalSettingsController::SetItemVisualizationDetailStatus(SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS status,
                                                                 bool force_status)
{
    if (!force_status && _Model.GetItemVisualizationDetailStatus() == status)
        return;
    _Model.SetItemVisualizationDetailStatus(status);
    emit NotifyItemVisualizationDetailStatus(status, force_status);
}

void CGlobalSettingsController::SetItemExtendedDetailVisualizationStatus(
    SYNOPTIC_ITEM_EXTENDED_DETAIL_VISUALIZATION_STATUS status)
{
    if (_Model.GetItemExtendedDetailVisualizationStatus() == status)
        return;
    _Model.SetItemExtendedDetailVisualizationStatus(status);
    emit NotifyItemExtendedDetailVisualizationStatus(status);
}

void CGlobalSettingsController::SetItemVisualizationStatusModality(
    CGlobalSettingsModel::ITEM_VISUALIZATION_STATUS_MODALITY modality)
{
    if (_Model.GetItemVisualizationStatusModality() == modality)
        return;
    _Model.SetItemVisualizationStatusModality(modality);
    emit NotifyItemVisualizationStatusModality(modality);
}

void CGlobalSettingsController::SetSynopticItemsPositioningMode(
    CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE mode)
{
    if (_Model.GetSynopticItemsPositioningMode() == mode)
        return;
    _Model.SetSynopticItemsPositioningMode(mode);
    emit NotifyItemsPositioningModeChanged();
}

void CGlobalSettingsController::SetApplicationTemperatureMeasureUnit(
    CGlobalSettingsModel::APPLICATION_TEMPERATURE_MEASURE_UNIT temperature_measure_unit)
{
    CASSERT(temperature_measure_unit != CGlobalSettingsModel::APPLICATION_TEMPERATURE_MEASURE_UNIT::UNDEF);
    if (_Model.GetApplicationTemperatureMeasureUnit() == temperature_measure_unit)
        return;
    _Model.SetApplicationTemperatureMeasureUnit(temperature_measure_unit);
    emit ApplicationTemperatureMeasureUnitChanged();
}

void CGlobalSettingsController::SetApplicationLenghtMeasureUnit(
    CGlobalSettingsModel::APPLICATION_LENGHT_MEASURE_UNIT lenght_measure_unit)
{
    CASSERT(lenght_measure_unit != CGlobalSettingsModel::APPLICATION_LENGHT_MEASURE_UNIT::UNDEF);
    if (_Model.GetApplicationLenghtMeasureUnit() == lenght_measure_unit)
        return;
    _Model.SetApplicationLenghtMeasureUnit(lenght_measure_unit);
    emit ApplicationLenghtMeasureUnitChanged();
}

void CGlobalSettingsController::SetDetailToolbarAutomaticClosureStatus(bool status)
{
    if (_Model.GetDetailToolbarAutomaticClosureStatus() == status)
        return;
    _Model.SetDetailToolbarAutomaticClosureStatus(status);
    emit DetailToolbarAutomaticClosureStatusChanged();
}

void CGlobalSettingsController::SetDebugToolsLevel(unsigned short level)
{
    if (_Model.GetDebugToolsLevel() == level)
        return;
    _Model.SetDebugToolsLevel(level);
    emit NotifySetDebugToolsLevelChanged();
}

void CGlobalSettingsController::SetBrandIdSelection(unsigned short brand_id)
{
    if (_Model.GetBrandIdSelection() != brand_id)
        _Model.SetBrandIdSelection(brand_id);
}

void CGlobalSettingsController::SetOscEnabled(bool status, bool user_action)
{
    if (_Model.GetOscEnabled() == status)
        return;
    _Model.SetOscEnabled(status);
    if (user_action)
        emit OscConfigurationChanged();
    else
        emit NotifyOscConfigBySoftwareChanged();
}

void CGlobalSettingsController::SetOscIpAddress(const QString& address)
{
    if (_Model.GetOscIpAddress() == address)
        return;
    _Model.SetOscIpAddress(address);
    emit OscConfigurationChanged();
}

void CGlobalSettingsController::SetOscInPort(unsigned int port)
{
    if (_Model.GetOscInPort() == port)
        return;
    _Model.SetOscInPort(port);
    emit OscConfigurationChanged();
}

void CGlobalSettingsController::SetOscOutPort(unsigned int port)
{
    if (_Model.GetOscOutPort() == port)
        return;
    _Model.SetOscOutPort(port);
    emit OscConfigurationChanged();
}

void CGlobalSettingsController::SetOscCommunicationProtocol(CGlobalSettingsModel::OSC_COMMUNICATION_PROTOCOL protocol)
{
    if (_Model.GetOscCommunicationProtocol() == protocol)
        return;
    _Model.SetOscCommunicationProtocol(protocol);
    emit OscConfigurationChanged();
}

void CGlobalSettingsController::SetOscBooleanFormatter(CGlobalSettingsModel::OSC_DATA_FORMATTER formatter)
{
    if (_Model.GetOscBooleanFormatter() == formatter)
        return;
    _Model.SetOscBooleanFormatter(formatter);
    emit OscDataFormatterChanged();
}

void CGlobalSettingsController::SetOscIntegerFormatter(CGlobalSettingsModel::OSC_DATA_FORMATTER formatter)
{
    if (_Model.GetOscIntegerFormatter() == formatter)
        return;
    _Model.SetOscIntegerFormatter(formatter);
    emit OscDataFormatterChanged();
}

void CGlobalSettingsController::SetOscRealFormatter(CGlobalSettingsModel::OSC_DATA_FORMATTER formatter)
{
    if (_Model.GetOscRealFormatter() == formatter)
        return;
    _Model.SetOscRealFormatter(formatter);
    emit OscDataFormatterChanged();
}

void CGlobalSettingsController::SetApplicationSkin(CGlobalSettingsModel::APPLICATION_SKIN skin)
{
    if (_Model.GetApplicationSkin() == skin)
        return;
    _Model.SetApplicationSkin(skin);
    emit NotifyApplicationSkinChanged();
}

void CGlobalSettingsController::SetShowModeStatus(bool status)
{
    if (_Model.GetShowModeStatus() == status)
        return;
    _Model.SetShowModeStatus(status);
    emit ShowModeStatusChanged(status);
}

void CGlobalSettingsController::ManageCurrentProjectChanged(PROJECT_CHANGED value, QString file_name)
{
    switch (value)
    {
    case PROJECT_SAVED:
        if (!file_name.isEmpty())
            _Model.SetLastProjectSavedPath(QFileInfo(file_name).absolutePath());
        [[fallthrough]];
    case PROJECT_OPENED:
    case PROJECT_CREATED:
        _Model.SetCurrentFileProject(file_name);
        _Model.SetLastFileProject(file_name);
        break;
    default: break;
    }
}
