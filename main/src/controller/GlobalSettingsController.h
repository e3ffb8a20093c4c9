#pragma once

#include "common/utils/FileReadLimit.h"
#include "global/SynopticItemsInformations.h"
#include "items/model/ItemVisualizationTypes.h"
#include "items/model/ProjectChangeTypes.h"
#include "main/src/controller/CredentialStore.h"
#include "main/src/model/GlobalSettingsModel.h"
#include "utility/ApplicationSkin.h"

#include <QMutex>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>

#include <atomic>
#include <memory>
#include <set>

Q_DECLARE_METATYPE(ITEM_VISUALIZATION_STATUS)
Q_DECLARE_METATYPE(SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS)
Q_DECLARE_METATYPE(SYNOPTIC_ITEM_EXTENDED_DETAIL_VISUALIZATION_STATUS)
Q_DECLARE_METATYPE(PROJECT_CHANGED)

// The application's persistent preferences and run-time switches: loaded from the user's
// settings store at start-up, saved at shut-down, announced when they change. The cloud session
// token goes to the credential store, never to the settings file.
//
// Event-loop thread, except: SetGlobalMute from a worker runs on the event-loop thread (queued,
// with a bounded wait), and the cloud getters and the not-official-products check read fields
// guarded by a lock.
class CGlobalSettingsController : public QObject, public CNotOfficialProductsProvider
{
    Q_OBJECT

public:
    static constexpr const char* GLOBAL_SETTINGS_GROUP = "global_settings";
    static constexpr const char* OSC_SETTINGS_GROUP = "osc_settings";
    static constexpr const char* IOT_SETTINGS_GROUP = "iot_settings";
    static constexpr const char* IOT_TOKEN_SETTINGS_GROUP = "iot_token_settings";
    static constexpr const char* IOT_SQLITE3_SETTINGS_GROUP = "iot_sqlite3_settings";
    static constexpr const char* GEOMETRY_GROUP = "geomerty";
    static constexpr const char* IOT_TOKEN_DATA_KEY = "iot_token_data";
    // How long a worker waits for the event loop to take the global mute.
    static constexpr int CROSS_THREAD_WAIT_MS = 2000;

    static CGlobalSettingsController* GetInstance();

    // A separate instance (tests); a null store selects the keyring with the session fallback.
    explicit CGlobalSettingsController(std::unique_ptr<ICredentialStore> credential_store = nullptr);
    ~CGlobalSettingsController() override;

    bool Initialize();
    bool LoadGlobalConfiguration();
    bool LoadApplicationSkin();
    bool Terminate();
    bool SaveGlobalConfiguration();

    bool LoadApplicationSettings();
    bool LoadOscSettings();
    bool LoadIotSettings();
    bool LoadIotTokenSettings();
    bool LoadIotSqlite3DatabaseSettings();
    bool LoadApplicationGeometry();
    bool SaveApplicationGeometry();
    bool SaveApplicationSettings();
    bool SaveOscSettings();
    bool SaveIotSettings();
    bool SaveIotTokenSettings();
    bool SaveIotSqlite3DatabaseSettings();
    bool ImmediatelySaveIotTokenSettings();
    bool ImmediatelySaveIotSqlite3DatabaseSettings();

    // The skin as the skin loader asks for it (the default skin while none is loaded).
    const ISkinSettingProvider* GetSkinSettingProvider() const { return &_Skin_Provider; }
    // The ports the Ethernet link must not hand to a control unit: discovery and OSC.
    std::set<unsigned short> GetReservedPorts() const;

    bool GetFullScreen() const { return _Model.GetFullScreen(); }
    bool GetMaximize() const { return _Model.GetMaximize(); }
    QSize GetApplicationSize() const { return _Model.GetApplicationSize(); }
    QPoint GetApplicationPosition() const { return _Model.GetApplicationPosition(); }
    CGlobalSettingsModel::ENVIRONMENT_MODE GetEnvironmentMode() const { return _Model.GetEnvironmentMode(); }
    bool GetGlobalMute() const { return _Model.GetGlobalMute(); }
    unsigned int GetProjectFromCloud() const { return _Model.GetProjectFromCloud(); }
    bool GetMultiSelectionStatus() const { return _Model.GetMultiSelectionStatus(); }
    ITEM_VISUALIZATION_STATUS GetItemVisualizationStatus() const { return _Model.GetItemVisualizationStatus(); }
    SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS GetItemVisualizationDetailStatus() const
    {
        return _Model.GetItemVisualizationDetailStatus();
    }
    SYNOPTIC_ITEM_EXTENDED_DETAIL_VISUALIZATION_STATUS GetItemExtendedDetailVisualizationStatus() const
    {
        return _Model.GetItemExtendedDetailVisualizationStatus();
    }
    CGlobalSettingsModel::ITEM_VISUALIZATION_STATUS_MODALITY GetItemVisualizationStatusModality() const
    {
        return _Model.GetItemVisualizationStatusModality();
    }
    CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE GetSynopticItemsPositioningMode() const
    {
        return _Model.GetSynopticItemsPositioningMode();
    }
    unsigned int GetDiscoveryUdpPort() const { return _Model.GetDiscoveryUdpPort(); }
    long GetDiscoveryTimeOut() const { return _Model.GetDiscoveryTimeOut(); }
    QString GetLastFileProject() const { return _Model.GetLastFileProject(); }
    bool GetLoadLastProjectOnStartUp() const { return _Model.GetLoadLastProjectOnStartUp(); }
    QString GetLastProjectSavedPath() const { return _Model.GetLastProjectSavedPath(); }
    QString GetCurrentFileProject() const { return _Model.GetCurrentFileProject(); }
    CGlobalSettingsModel::APPLICATION_SKIN GetApplicationSkin() const { return _Model.GetApplicationSkin(); }
    CGlobalSettingsModel::APPLICATION_TEMPERATURE_MEASURE_UNIT GetApplicationTemperatureMeasureUnit() const
    {
        return _Model.GetApplicationTemperatureMeasureUnit();
    }
    CGlobalSettingsModel::APPLICATION_LENGHT_MEASURE_UNIT GetApplicationLenghtMeasureUnit() const
    {
        return _Model.GetApplicationLenghtMeasureUnit();
    }
    bool GetDetailToolbarAutomaticClosureStatus() const { return _Model.GetDetailToolbarAutomaticClosureStatus(); }
    unsigned short GetDebugToolsLevel() const { return _Model.GetDebugToolsLevel(); }
    QString GetNotOfficialProductsKey() const;
    bool GetNotOfficialProductsEnabled() const override;
    unsigned short GetBrandIdSelection() const { return _Model.GetBrandIdSelection(); }
    QString GetDevicesLogExportPath() const { return _Model.GetDevicesLogExportPath(); }
    bool GetOscEnabled() const { return _Model.GetOscEnabled(); }
    QString GetOscIpAddress() const { return _Model.GetOscIpAddress(); }
    unsigned int GetOscInPort() const { return _Model.GetOscInPort(); }
    unsigned int GetOscOutPort() const { return _Model.GetOscOutPort(); }
    CGlobalSettingsModel::OSC_COMMUNICATION_PROTOCOL GetOscCommunicationProtocol() const
    {
        return _Model.GetOscCommunicationProtocol();
    }
    CGlobalSettingsModel::OSC_DATA_FORMATTER GetOscBooleanFormatter() const { return _Model.GetOscBooleanFormatter(); }
    CGlobalSettingsModel::OSC_DATA_FORMATTER GetOscIntegerFormatter() const { return _Model.GetOscIntegerFormatter(); }
    CGlobalSettingsModel::OSC_DATA_FORMATTER GetOscRealFormatter() const { return _Model.GetOscRealFormatter(); }
    bool GetIotShowLoginAtStartup() const;
    QString GetIotUserId() const;
    unsigned int GetIotMaxParametersPerSending() const;
    bool GetIotAutoupdateEnabled() const;
    bool GetIotEnabled() const;
    QString GetIotTokenData() const;
    QString GetIotTokenDateStart() const;
    QString GetIotTokenDateStop() const;
    QString GetIotSqlite3DatabasePath() const;
    QString GetIotSqlite3DatabaseStructNamesChecksum() const;
    bool GetInspectorToolbarActiveStatus() const { return _Model.GetInspectorToolbarActiveStatus(); }
    bool GetShowModeStatus() const { return _Model.GetShowModeStatus(); }
    bool IsShowModeActived() const { return _Model.GetShowModeStatus(); }

    void SetFullScreen(bool status);
    void SetMaximize(bool status) { _Model.SetMaximize(status); }
    void SetApplicationSize(const QSize& size) { _Model.SetApplicationSize(size); }
    void SetApplicationPosition(const QPoint& position) { _Model.SetApplicationPosition(position); }
    void SetEnvironmentMode(CGlobalSettingsModel::ENVIRONMENT_MODE mode);
    // Any thread; the change and its signal happen on the event-loop thread.
    void SetGlobalMute(bool status);
    void SetMultiSelectionStatus(bool status);
    void SetInspectorToolbarActiveStatus(bool status);
    void SetProjectFromCloud(const unsigned int& id) { _Model.SetProjectFromCloud(id); }
    void SetDiscoveryUdpPort(unsigned int port) { _Model.SetDiscoveryUdpPort(port); }
    void SetDiscoveryTimeOut(long time_out) { _Model.SetDiscoveryTimeOut(time_out); }
    void SetLastFileProject(const QString& file) { _Model.SetLastFileProject(file); }
    void SetLoadLastProjectOnStartUp(bool status) { _Model.SetLoadLastProjectOnStartUp(status); }
    void SetLastProjectSavedPath(const QString& path) { _Model.SetLastProjectSavedPath(path); }
    void SetCurrentFileProject(const QString& file) { _Model.SetCurrentFileProject(file); }
    void SetDevicesLogExportPath(const QString& path) { _Model.SetDevicesLogExportPath(path); }
    void SetItemVisualizationStatus(ITEM_VISUALIZATION_STATUS status);
    void SetItemVisualizationDetailStatus(SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS status, bool force_status);
    void SetItemExtendedDetailVisualizationStatus(SYNOPTIC_ITEM_EXTENDED_DETAIL_VISUALIZATION_STATUS status);
    void SetItemVisualizationStatusModality(CGlobalSettingsModel::ITEM_VISUALIZATION_STATUS_MODALITY modality);
    void SetSynopticItemsPositioningMode(CGlobalSettingsModel::SYNOPTIC_ITEM_POSITIONING_MODE mode);
    void SetApplicationTemperatureMeasureUnit(
        CGlobalSettingsModel::APPLICATION_TEMPERATURE_MEASURE_UNIT temperature_measure_unit);
    void SetApplicationLenghtMeasureUnit(CGlobalSettingsModel::APPLICATION_LENGHT_MEASURE_UNIT lenght_measure_unit);
    void SetDetailToolbarAutomaticClosureStatus(bool status);
    void SetDebugToolsLevel(unsigned short level);
    void SetNotOfficialProductsKey(const QString& key);
    void SetBrandIdSelection(unsigned short brand_id);
    void SetOscEnabled(bool status, bool user_action);
    void SetOscIpAddress(const QString& address);
    void SetOscInPort(unsigned int port);
    void SetOscOutPort(unsigned int port);
    void SetOscCommunicationProtocol(CGlobalSettingsModel::OSC_COMMUNICATION_PROTOCOL protocol);
    void SetOscBooleanFormatter(CGlobalSettingsModel::OSC_DATA_FORMATTER formatter);
    void SetOscIntegerFormatter(CGlobalSettingsModel::OSC_DATA_FORMATTER formatter);
    void SetOscRealFormatter(CGlobalSettingsModel::OSC_DATA_FORMATTER formatter);
    void SetIotShowLoginAtStartup(bool status);
    void SetIotUserId(const QString& user_id);
    void SetIotTokenData(const QString& token);
    void SetIotTokenDateStart(const QString& date);
    void SetIotTokenDateStop(const QString& date);
    void SetIotSqlite3DatabasePath(const QString& path);
    void SetIotSqlite3DatabaseStructNamesChecksum(const QString& checksum);
    void SetIotMaxParametersPerSending(unsigned int count);
    void SetIotAutoupdateEnabled(bool status);
    void SetIotEnabled(bool status);
    void SetApplicationSkin(CGlobalSettingsModel::APPLICATION_SKIN skin);
    void SetShowModeStatus(bool status);

    // The digest this computer's key must equal; empty when the computer has no stable identity.
    static QString GetComputerDigest();

    // The debug-tools access code: typed into the debug-level prompt, it becomes the debug-tools level
    // that the debug menus compare with. Deployment configuration, empty by default; 0 when it is not
    // configured (empty, not a number, or outside 1 to 65535), and then no code unlocks the tools.
    static constexpr const char* DEBUG_TOOLS_ACCESS_CODE_SETTING = "Debug/debug_tools_access_code";
    static unsigned short GetDebugToolsAccessCode();

public slots:
    void ManageCurrentProjectChanged(PROJECT_CHANGED value, QString file_name);

signals:
    void NotifyFullScreenChanged(bool status);
    void NotifyEnvironmentModeChanged(CGlobalSettingsModel::ENVIRONMENT_MODE view_items);
    void NotifyGlobalMuteChanged(bool status);
    void NotifyMultiSelectionChanged(bool status);
    void NotifyInspectorToolbarStatusChanged(bool status);
    void NotifyItemVisualizationStatus(ITEM_VISUALIZATION_STATUS status, bool force_status = false);
    void NotifyItemVisualizationDetailStatus(SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS status, bool force_status);
    void NotifyItemExtendedDetailVisualizationStatus(SYNOPTIC_ITEM_EXTENDED_DETAIL_VISUALIZATION_STATUS status);
    void NotifyItemVisualizationStatusModality(CGlobalSettingsModel::ITEM_VISUALIZATION_STATUS_MODALITY status);
    void NotifyItemsPositioningModeChanged();
    void ApplicationTemperatureMeasureUnitChanged();
    void ApplicationLenghtMeasureUnitChanged();
    void DetailToolbarAutomaticClosureStatusChanged();
    void NotifySetDebugToolsLevelChanged();
    void NotifyOfficialProductsChanged();
    void OscConfigurationChanged();
    void NotifyOscConfigBySoftwareChanged();
    void OscDataFormatterChanged();
    void IOTShowLoginAtStartupChanged();
    void NotifyApplicationSkinChanged();
    void ShowModeStatusChanged(bool status_value);
    void NotifySetShowMapChanged(bool status);

private:
    class CSkinProvider : public ISkinSettingProvider
    {
    public:
        explicit CSkinProvider(const CGlobalSettingsController* owner) : _Owner(owner) {}
        int GetApplicationSkin() const override;

    private:
        const CGlobalSettingsController* _Owner;
    };

    void ApplyGlobalMute(bool status);
    // Ends a save: flushes the store and reports whether it was written.
    static bool Flush(class QSettings& settings, const char* group);

    CGlobalSettingsModel _Model;
    // Guards the cloud fields and the not-official-products key, which other threads read.
    mutable QMutex _Shared_Lock;
    std::unique_ptr<ICredentialStore> _Credential_Store;
    CSkinProvider _Skin_Provider{this};

    // The largest document a reader takes in ("Files/max_read_bytes"; empty or 0 = 64 MiB),
    // read once at Initialize and handed to every reader thread through an atomic.
    class CFileReadLimitSetting : public IFileReadLimitProvider
    {
    public:
        static inline const char* const MAX_READ_BYTES_SETTING = "Files/max_read_bytes";
        void Load();
        qint64 GetMaxFileReadBytes() const override { return _Bytes.load(); }

    private:
        std::atomic<qint64> _Bytes{0};
    };
    CFileReadLimitSetting _File_Read_Limit;
};
