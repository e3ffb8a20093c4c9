#pragma once

#include "communication_data/DeviceInfoBase.h"
#include "device_data_object/controller/GeneralDataObjectListController.h"
#include "iot/IotDefinitionTypes.h"
#include "kivon/ControlInterface.h"
#include "main/src/controller/OscHelper.h"
#include "main/src/model/TelemetryExportHelper.h"
#include "synoptic_items/controller/CommunicationInterface.h"
#include "synoptic_items/controller/DeviceSynopticItemController.h"
#include "synoptic_items/controller/DiagnosticsController.h"
#include "synoptic_items/model/CommDeviceSynopticItemModel.h"
#include "synoptic_items/model/CommandPending.h"
#include "synoptic_items/model/ModelTableRecords.h"
#include "utility/LogRecord.h"

#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QMutex>
#include <QSharedPointer>
#include <QStringList>

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <functional>

class CCommDeviceSynopticItemIdentityController;
class CEqDataObjController;
class DeviceInfoKivonControlBase;

// The base of every item that stands for a real device on the device network: its data objects,
// the binding to one endpoint of the communication registry, the connection and compliance state
// machine, diagnostics and cloud reporting, capability queries, OSC messages and the device-log
// export. Each model supplies its tables through InitializeObjectData.
//
// The item lives on the event-loop thread. The 30 ms refresh task (UpdateRealTimeData), the OSC
// worker (commands, the OSC path list) and the cloud worker (session id, send flag, parameter
// map) reach it too. There is no lock per item: each shared container has its own mutex, held
// for one container operation and never while another is taken; the model's flags are atomics;
// the data-object list is read-only once built and each object guards its value. The signals
// that start the state machine are queued, so transitions run on the event-loop thread.
class CCommDeviceSynopticItemController : public CDeviceSynopticItemController, public CCommunicationInterface
{
    Q_OBJECT

public:
    enum COMMUNICATION_ACTIONS : int32_t
    {
        SET_PARAMETERS_ACTION = 0, // write the project's parameters to the device
        GET_PARAMETERS_ACTION = 1  // read the device's parameters into the project
    };

    explicit CCommDeviceSynopticItemController(QSharedPointer<CCommDeviceSynopticItemModel> model);
    ~CCommDeviceSynopticItemController() override;

    // ---- set-up
    QSharedPointer<CCommDeviceSynopticItemIdentityController> GetCommDeviceIdentityController() const;
    void SetHwAudioConfigurationTable(const HW_CONFIGURATION& configuration);
    double GetSampleRateFrequency() const { return _Hw_Audio_Configuration.sample_rate_frequency; }
    void SetKivonCommandMinVersion(const KIVON_COMMAND_MIN_VERSION& version);
    const KIVON_COMMAND_MIN_VERSION& GetKivonCommandMinVersion() const { return _Kivon_Command_Min_Version; }
    void SetDataBaseTable(const ConfigurationRecord* table, unsigned long count);
    CGeneralDataObjectListController& GetGeneralDataObjectListController()
    {
        return _General_DataObject_List_Controller;
    }
    const CGeneralDataObjectListController& GetGeneralDataObjectListController() const
    {
        return _General_DataObject_List_Controller;
    }
    CCommDeviceSynopticItemModel* GetCommModel() const { return _Model.data(); }

    // ---- endpoint binding (event-loop thread). A binding never takes an endpoint that another
    // item holds: such a request is logged and refused, and the item keeps what it had.
    void SetKivonDeviceInfo(boost::shared_ptr<DeviceInfoBase> device, unsigned long control_uid);
    void SetDanteDeviceInfo(boost::shared_ptr<DeviceInfoBase> device, unsigned long product_revision,
                            unsigned long control_uid, unsigned long subnet_id, unsigned long slave_id);
    void SetKivonUsbDeviceInfo(boost::shared_ptr<DeviceInfoBase> device);
    void SetKivonControlDeviceInfo(boost::shared_ptr<DeviceInfoBase> device, bool detach_first);
    void SetDanteControlDeviceInfo(boost::shared_ptr<DeviceInfoBase> device, bool detach_first);
    // A copy of the bound endpoint (null when unbound); any thread.
    boost::shared_ptr<DeviceInfoBase> GetDeviceInfoInterface() const;
    unsigned long GetCommunicationUID() const;
    bool IsKivonUsbDevice() const;
    bool IsDeviceControl() const;
    COMM_DEVICE_SYNOPTIC_ITEM_TYPE GetCommDeviceType() const;

    // ---- custom name
    void SetCustomName(const QString& name);
    QString GetCustomName() const;
    int GetCustomNameMaxLength() const;
    QString GetMcuUidValue() const;
    bool SetMcuUidValue(const QString& value);

    // ---- actions run when the device comes on line
    void AppendAction(COMMUNICATION_ACTIONS action) { _Actions_List.append(action); }
    bool FindAction(COMMUNICATION_ACTIONS action) const { return _Actions_List.contains(action); }
    int ActionCount() const { return _Actions_List.size(); }
    void ClearActions() { _Actions_List.clear(); }

    // ---- connection, compliance and status
    bool IsDeviceConnected() const;
    bool IsDeviceStatusCompliance() const;
    ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS GetKivonControlStatus() const;
    SYNOPTIC_ITEM_STATUS GetSynopticItemStatus() const;
    DIAGNOSTIC_STATUS GetDiagnosticItemStatus() const;
    bool IsDeviceOnLine() const;
    bool IsDeviceOffLine() const;
    bool IsDeviceKivonControlOnLine() const;
    bool IsDeviceKivonControlOffLine() const;
    bool IsDeviceKivonControlDisconnected() const;
    // Store and signal a change with the old value; any thread.
    bool SetDeviceConnected(bool connected);
    bool SetDeviceStatusCompliance(bool compliance);
    void SetSynopticItemStatus(SYNOPTIC_ITEM_STATUS status);
    void SetDiagnosticItemStatus(DIAGNOSTIC_STATUS status);
    void ResetKivonControlStatus();
    void ResetDeviceConnection();

    // ---- commands awaiting their answer, by command id (each operation holds the table's lock)
    void InsertCommandPending(unsigned short command_id, int block_id, const QVariant* value);
    bool IsCommandPending(unsigned short command_id, int block_id);
    void RemoveCommandPending(unsigned short command_id, int block_id);
    QSharedPointer<CCommandPending> GetCommandPending(unsigned short command_id);
    void ClearCommandPending();
    // Sends and files the pending entry in one step under the table's lock, so an answer that is
    // handled on another thread never finds the table without it. Returns the packet id.
    uint64_t SendAndInsertCommandPending(unsigned short command_id, int block_id, const QVariant* value,
                                         const std::function<uint64_t()>& send);

    // ---- diagnostics and cloud
    CDiagnosticsController& GetDiagnosticsController() { return _Diagnostics_Controller; }
    void SetIotSessionId(int session_id);
    int GetIotSessionId() const;
    void SetEnableToCloudSendData(IOT_SEND_DATA_TO_CLOUD_ENABLING enabling)
    {
        _Enable_To_Cloud_Send_Data.store(enabling);
    }
    IOT_SEND_DATA_TO_CLOUD_ENABLING GetEnableToCloudSendData() const { return _Enable_To_Cloud_Send_Data.load(); }
    bool IsEnabledCloudSendData() const;
    // Filled on first use; a copy. Any thread.
    QMap<int, PRESENTATION_PARAMETER> GetIotDeviceParameterMap();
    QString ObtainVenueName();
    bool EvaluateVerboseStatus();
    bool SetVerbose(unsigned long value, int block_id);
    void LogExtraData();

    // ---- capabilities and values
    void EvaluateManagedDetailVisualizationStatusList(QList<SYNOPTIC_ITEM_DETAIL_VISUALIZATION_STATUS>& list);
    double GetDataObjectsMaxValue(OBJECT_TYPE_ID type_id, const QList<int>& block_ids);
    double GetDataObjectsMinValue(OBJECT_TYPE_ID type_id, const QList<int>& block_ids);
    int GetDataObjectsMaxValueBlockId(OBJECT_TYPE_ID type_id, const QList<int>& block_ids);
    int GetDataObjectsMinValueBlockId(OBJECT_TYPE_ID type_id, const QList<int>& block_ids);
    double GetDataObjectsGetMaxTh(OBJECT_TYPE_ID type_id, const QList<int>& block_ids);
    double GetDataObjectsGetMinTh(OBJECT_TYPE_ID type_id, const QList<int>& block_ids);
    double GetAmpTempMaxValue();
    double GetAmpTempMaxValue(const QList<int>& block_ids);
    double GetAmpTempMaxTh();
    double GetAmpTempMaxTh(const QList<int>& block_ids);
    double GetAmpTempMinTh();
    double GetAmpTempMinTh(const QList<int>& block_ids);
    // The hottest block against its threshold; 0 when the threshold is 0.
    double GetPercentAmpTempMaxValue();
    double GetPercentAmpTempMaxTh() const { return 100.0; }
    double GetPercentAmpTempMinTh() const { return 0.0; }
    QString GetFirmwareNameValue(int block_id) const;
    QString GetFirmwareVersionValue(int block_id) const;
    QString GetNfcUidValue(int block_id) const;
    bool SetNfcUidValue(const QString& value, int block_id);
    QString GetIRUidValue(int block_id) const;
    bool SetIRUidValue(const QString& value, int block_id);
    int GetState(int block_id) const;
    bool SetState(unsigned long value, int block_id);
    bool GetFlashLedValue(int block_id) const;
    bool GetIdentifyValue(int block_id) const;
    bool SetLogicId(int logic_id);
    int GetLogicId() const;
    bool SetSystemLock(int lock_status, int configuration);
    bool SetStandby(int value);
    void SetSpeakerTestStatus(SYNOPTIC_ITEM_TEST_STATUS status);
    SYNOPTIC_ITEM_TEST_STATUS GetSpeakerTestStatus() const { return _Speaker_Test_Status; }
    bool SetNetworkQuality(double value, int block_id);
    bool SetNetworkErrors(double value, int block_id);
    // Percent of the object's maximum, at most 100; 0 when the maximum is 0.
    double GetNetworkQuality(int block_id) const;
    double GetDanteNetworkQuality() const;
    double GetInputMeterValue() const;
    bool GetPresetDisplayAliasList(int block_id, QStringList& alias_list) const;
    int GetAliasConfiguration(OBJECT_TYPE_ID type_id, int block_id, QStringList& aliases, int& status) const;
    int GetBlockID(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) const;
    QVector<int> GetBlockIDs(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) const;
    int GetBlockIDCommandSupport(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) const;
    template <class T>
    QSharedPointer<T> GetDataObject(OBJECT_TYPE_ID type_id, int block_id) const
    {
        return _General_DataObject_List_Controller.GetDataObject<T>(type_id, block_id);
    }
    QSharedPointer<CDataObjectController> GetDataObject(OBJECT_TYPE_ID type_id, int block_id) const;
    void ResetObjectToDefault();

    // ---- OSC and device-log export
    // Built once, kept until the name changes; a copy. Any thread.
    QList<OSC_FEASIBLE_MESSAGES> GetOscPathList();
    void DoResetOscPathList();
    void SetOscExportRealtimeValues(bool status);
    bool GetOscExportRealtimeValues() const;
    void InitializeLogExportHelper(CTelemetryExportHelper::StartingPoint starting_point);
    void LogExportSetManualInterruption();
    CTelemetryExportHelper& GetTelemetryExportHelper() { return _Telemetry_Export_Helper; }
    // In the device-log folder, named from the custom name reduced to a safe file name.
    QString GetDeviceLogExportFullPath() const;
    bool LogExportWriteOnFile(QString& message);
    bool LogExportSendOnCloud(QString& message);
    bool ExportTelemetryFlag(const LOG_RECORD& record, int code, unsigned int flags,
                             QList<TELEMETRY_LOG_EXPORT_PARAMETER>& params);

    // ---- overrides of the item bases
    void SaveData(QJsonObject& json, bool full) override;
    void ReadData(QJsonObject& json) override;
    SYNOPTIC_ITEM_TYPE DefineSynopticItemType() override;
    void InitializeCustomName(const QString& name, int counter) override;
    QSharedPointer<CSynopticItemIdentityController> CreateIdentityController() override;

    // ---- the operations every family and model may override
    virtual QString GetSystemFirmwareName();
    virtual QString GetSystemFirmware();
    virtual bool IsObjectBlockIdSupported(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type);
    virtual bool IsObjectBlockIdSupported(ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type, int& block_id);
    virtual bool IsAnyObjectBlockIdSupported(const QList<ObjectBlockType::OBJ_BLOCK_TYPE_ID>& block_types);
    virtual bool IsTestManagementSupported();
    virtual bool IsIdentifyManagementSupported();
    virtual bool IsFlashLedManagementSupported();
    // Drops the binding; with the flag, also removes the endpoint from the registry. Only an
    // endpoint this item holds is detached or removed. Returns whether it was removed.
    virtual bool DetachCommunicationDriver(bool remove);
    virtual bool GetBlockIDGroup(BLOCK_IDS_GROUP_TYPE group, QList<int>& block_ids);
    virtual bool GetCoupledStatus();
    virtual void ManageSetCustomName(const QString& name, INTERACTION_TYPE interaction, bool to_device);
    virtual void SendSystemResetCommand();
    virtual bool HasStandbyOn();
    virtual void ResetOscPathList(OBJECT_TYPE_ID type_id, int block_id);
    virtual void GetUnderConnectionDeviceList(QList<QSharedPointer<CCommDeviceSynopticItemController>>& list,
                                              bool recursive);
    virtual QSharedPointer<CDataObjectController> GetFinalDataObject(OBJECT_TYPE_ID type_id,
                                                                     ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type,
                                                                     int block_id, int sub_item_block_id);
    // Whether a command of the kind may be sent now; any thread.
    virtual bool IsDeviceCommandUsable(COMMAND_TYPE command_type);
    virtual void ManageGetDeviceLogRecordCommand(int block_id, int record_id, long long start_time_ms);
    virtual bool IsTelemetryLogFlagTableFilled();
    virtual double GetMaxUserEqDelayMs();
    virtual double GetMinUserEqGainDb();
    virtual double GetMaxUserEqGainDb();
    virtual int GetMaxBQuadResources();
    virtual bool IsTemperatureManagementSupported();
    virtual bool IsInputMeterManagementSupported();
    virtual bool IsOutputMeterManagementSupported();
    virtual bool IsButtonsManagementSupported();
    virtual bool IsChecksManagementSupported();
    virtual bool IsPresetManagementSupported();
    virtual bool IsGroupSummaryManagementSupported();
    virtual void ManageDeviceSetGetParameters();
    virtual void SetParametersToDevice();
    virtual void GetParametersFromDevice();
    virtual void ServiceParametersToDevice();
    virtual void SetGetParametersEnded();
    virtual void GetWarningErrorTable(QList<QMap<unsigned long, CWarningErrorLogConfigurationRecord>>& tables);
    virtual void GetTelemetryLogFlagTable(QList<QMap<unsigned int, CTelemetryFlagRecord>>& tables);
    virtual void DeviceItemGoToDisconnected();
    virtual void DeviceItemGoToConnected();
    virtual void DeviceItemGoToOnLine();
    virtual void KivonControlGoToConnected();
    virtual void KivonControlGoToOffLine();
    virtual void KivonControlGoToOnLine();
    virtual void KivonControlGoToDisconnected();
    virtual void UpdateSynopticItemStatus();
    virtual void Initialize(int uid, SYNOPTIC_ITEM_PRODUCT product, SYNOPTIC_ITEM_CATEGORY category);
    virtual void InitializeObjectData() = 0;
    virtual bool SetFirmwareVersionValue(const QString& version, int block_id);
    virtual void ManageAllDiagnosticsAsOldChanged();
    virtual void FillOscPathList(QList<OSC_FEASIBLE_MESSAGES>& list);
    virtual QString GetObjectHumanName(OBJECT_TYPE_ID type_id, int block_id, unsigned long sub_item);
    virtual void FillIotDeviceParameterMap(QMap<int, PRESENTATION_PARAMETER>& map);
    virtual void InitializeIotSession();
    virtual void TerminateIotSession();
    virtual void ManageAlarmActions(unsigned long diag_uid, CDiagRecordModel::DIAG_TYPE type);
    virtual bool EvaluateVerboseStatusChangeByVisualization();
    virtual bool LogExportAnalyzeLogString(const LOG_RECORD& record, QList<TELEMETRY_LOG_EXPORT_PARAMETER>& params);
    virtual bool LogExportAnalyzeSysLogMarker(const LOG_RECORD& record, QString& text,
                                              QList<TELEMETRY_LOG_EXPORT_PARAMETER>& params);
    virtual bool IsSysLogTelemetrySupported();
    // From the refresh task's thread.
    void UpdateRealTimeData() override;
    void UpdateRealTimeDeviceData() override;

    // The value types of the item's queued signals, under the names the signals use; idempotent.
    static void RegisterMetaTypes();

public slots:
    void ManageDiagnosticChanged(DIAG_UID diag_uid, CDiagRecordModel::DIAG_TYPE type);
    void ManageDeviceStatusChanged(bool old_communication_status);
    void ManageDeviceComplianceStatusChanged(bool old_status_compliance);
    void ManageDiagnosticsAwakeStatusChanged();
    void ManageAnalyzeKivonControlStatusChanged(ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS old_status,
                                                ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS new_status);
    void ManageUpdateItemDataForCloud(OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id);
    void ManageUpdateMuteItemDataForCloud(OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id, bool mute_value);
    void ManageDiagnosticChangedForCloud(DIAG_UID diag_uid, CDiagRecordModel::DIAG_TYPE type);
    virtual void ManageSetVerboseStatus();

signals:
    void RefreshRealTimeData();
    void RefreshEventTimeData(SYNOPTIC_ITEM_UID uid);
    void SynopticItemStatusChanged(SYNOPTIC_ITEM_UID uid);
    void DiagnosticItemChanged(SYNOPTIC_ITEM_UID uid, DIAG_UID diag_uid, CDiagRecordModel::DIAG_TYPE type,
                               CDiagRecordModel::DIAG_CRITICAL_LEVEL level);
    void AllDiagnosticsItemAsOldChanged(SYNOPTIC_ITEM_UID uid);
    void KivonControlStatusChanged();
    void DeviceStatusChanged(bool old_communication_status);
    void DiagnosticsItemAwakeStatusChanged();
    void DeviceComplianceStatusChanged(bool old_status_compliance);
    void SpeakerTestStatusChanged(SYNOPTIC_ITEM_TEST_STATUS test_status);
    void UpdateData(OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id);
    void UpdateRealMuteValue(OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id, bool mute_value);
    void DiagnosticStatusChanged(CDiagRecordModel::DIAG_TYPE new_status, OBJECT_TYPE_ID object_type,
                                 OBJECT_BLOCK_ID block_id);
    void FirmwareDeviceChanged();
    void AnalyzeKivonControlStatusChanged(ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS old_status,
                                          ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS new_status);
    void OscExportRealtimeValuesChanged(SYNOPTIC_ITEM_UID uid);
    void DownloadTelemetryFinished(bool success);
    void GroupOperationChanged();
    void GroupAmplifierOperationChanged();

protected:
    // The user's message for the result of a reset, store or calibration the user asked for; other
    // object types and interactions show nothing.
    static void ShowCommandResultMessage(bool success, OBJECT_TYPE_ID type_id, INTERACTION_TYPE interaction);
    // The model, or null after reporting it missing.
    CCommDeviceSynopticItemModel* CommModel() const;
    // The endpoint's link status (non-zero when up) and the control status it gives the item.
    static void ReadEndpointStatus(const boost::shared_ptr<DeviceInfoBase>& endpoint, long* link_status,
                                   ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS* control_status);

    // Prefix of a device log record whose text carries system-log telemetry.
    const QString _Sys_Log_Marker = QStringLiteral("[SYS LOG] ");
    const int _Sys_Log_Marker_Length = 10;
    const int _Audio_Level_Telemetry_Index = 0;
    const int _Compression_Level_Telemetry_Index = 1;
    const int _Temperature_Telemetry_Index = 2;
    // Lower time bound of a device log download; set and used by the loudspeaker family.
    long long _Log_Download_Start_Time_Ms = -1;

private:
    // The NFC and IR uid texts: one check and one update signal for both.
    QString GetUidText(OBJECT_TYPE_ID type_id, int block_id) const;
    bool SetUidText(OBJECT_TYPE_ID type_id, const QString& value, int block_id);
    // Steps 2 to 4 of every binding; false when the endpoint belongs to another item.
    bool BindEndpoint(const boost::shared_ptr<DeviceInfoBase>& device, bool detach_previous, bool remove_previous);
    bool IsCloudSendingAllowed();
    double ExtremeValue(OBJECT_TYPE_ID type_id, const QList<int>& block_ids, bool maximum, int* block_of_extreme);
    double ExtremeThreshold(OBJECT_TYPE_ID type_id, const QList<int>& block_ids, bool maximum);
    QString StringAt(OBJECT_TYPE_ID type_id, ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) const;
    // The user equaliser of the model; null after reporting it missing.
    QSharedPointer<CEqDataObjController> UserEqualizer() const;
    // The checks every binding starts with; the identity, or null after reporting.
    QSharedPointer<CCommDeviceSynopticItemIdentityController>
    CheckBinding(const boost::shared_ptr<DeviceInfoBase>& device, bool type_accepted, const char* type_text);
    // Stores and signals a change of one of the model's two device flags, with the old value.
    bool SetDeviceFlag(bool value, bool (CCommDeviceSynopticItemModel::*get)() const,
                       void (CCommDeviceSynopticItemModel::*set)(bool),
                       void (CCommDeviceSynopticItemController::*notify)(bool));
    void AddTelemetryFlagParameters(QMap<int, PRESENTATION_PARAMETER>& map);
    void ConnectSignals();

    boost::shared_ptr<DeviceInfoBase> _Device_Info_Interface;
    CGeneralDataObjectListController _General_DataObject_List_Controller;
    QList<OSC_FEASIBLE_MESSAGES> _Osc_Path_List;
    QMutex _Osc_Path_List_Mutex;
    QMap<int, PRESENTATION_PARAMETER> _Iot_Device_Parameter_Map;
    CTelemetryExportHelper _Telemetry_Export_Helper;
    QSharedPointer<CCommDeviceSynopticItemModel> _Model;
    CDiagnosticsController _Diagnostics_Controller;
    QList<COMMUNICATION_ACTIONS> _Actions_List;
    SYNOPTIC_ITEM_TEST_STATUS _Speaker_Test_Status = SYNOPTIC_ITEM_TEST_STATUS::UNDEF;
    HW_CONFIGURATION _Hw_Audio_Configuration;
    QMultiMap<quint16, QSharedPointer<CCommandPending>> _Command_Pending_Map;
    KIVON_COMMAND_MIN_VERSION _Kivon_Command_Min_Version;
    std::atomic<IOT_SEND_DATA_TO_CLOUD_ENABLING> _Enable_To_Cloud_Send_Data{IOT_SEND_DATA_NOT_CHECKED};
    mutable QMutex _Device_Info_Mutex;
    QMutex _Command_Pending_Mutex;
    QMutex _Iot_Device_Parameter_Map_Mutex;
};
