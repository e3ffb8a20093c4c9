#pragma once

#include "kivon/DanteDeviceCommunication.h"
#include "kivon/KivonControlCommunication.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"
#include "synoptic_items/controller/ItemServices.h"
#include "synoptic_items/controller/QueueManagementController.h"
#include "synoptic_items/controller/RegistryItemInterfaces.h"
#include "synoptic_items/model/CommandContext.h"

#include <QMap>
#include <QTimer>

#include <atomic>

// The item of a network control unit: brings its unit on line and off line, discovers the
// devices on its lines, reads and writes the unit's name, version and network settings, follows
// the items behind it and shows the unit's own device side. Every unit model derives from it and
// adds its parameter table.
//
// Everything runs on the event-loop thread except UpdateRealTimeDeviceData (the refresh task's
// thread). What the two share is atomic: the requested status (in the endpoint), the connected
// flag and the shown status (in the model). Transitions run on the event-loop thread, reached
// through the core's queued signals.
class CControlCommDeviceSynopticItemController : public CCommDeviceSynopticItemController,
                                                 public KivonControlCommunication,
                                                 public CKivonControlStatusInterface,
                                                 public CControlDeviceParametersEndedInterface
{
    Q_OBJECT

public:
    using MODEL = CControlCommDeviceSynopticItemModel;
    using CHANNEL_INFO = MODEL::CHANNEL_INFO;
    using CONTROL_CONFIGURATION = MODEL::CONTROL_CONFIGURATION;

    enum COMMAND_CONTEXT_TYPE : int32_t
    {
        CONTROL_ETH_PARAMETERS_CONTEXT = 1,
        CONTROL_NAME_CONTEXT = 2,
        CONTROL_VERSION_CONTEXT = 3,
        CONTROL_OFF_LINE_CONTEXT = 4,
        CONTROL_ON_LINE_CONTEXT = 5,
        CONTROL_IDENTITY_CONTEXT = 6,
        CONTROL_DISCOVERY_CONTEXT = 7
    };
    static QString ContextLabel(COMMAND_CONTEXT_TYPE context);

    static constexpr int COMMAND_PENDING_PERIOD_MS = 500;
    static constexpr int VERBOSE_BLOCK_TYPE = 93;
    // The longest status record of a unit's own device (CONTROL 57C, verbose).
    static constexpr int STATUS_BUFFER_SIZE = 23;
    static constexpr double INPUT_METER_MIN_TH = -60.0;
    static constexpr double INPUT_METER_MAX_TH = 20.0;
    static constexpr double INPUT_METER_MAX_TH_DIGITAL = 0.0;

    explicit CControlCommDeviceSynopticItemController(QSharedPointer<CControlCommDeviceSynopticItemModel> model);
    ~CControlCommDeviceSynopticItemController() override;

    // ---- set-up
    void Initialize(int uid, SYNOPTIC_ITEM_PRODUCT product, SYNOPTIC_ITEM_CATEGORY category) override;
    SYNOPTIC_ITEM_TYPE DefineSynopticItemType() override;
    // Control units write their stored switches too, so a push after loading sends them.
    void SaveData(QJsonObject& json, bool full) override;
    void ReadData(QJsonObject& json) override;

    // ---- model access
    // A MODEL::SYNOPTIC_ITEM_DISCOVERY_STATUS value.
    int GetSynopticItemDiscoveryStatus() const override;
    MODEL::SYNOPTIC_ITEM_CONNECTION_STATUS GetSynopticItemConnectionStatus() const;
    QString GetFirmwareVersion() const;
    QString GetSpecificIdentificationInfo() const;
    void SetSpecificIdentificationInfo(const QString& info);
    double GetSampleFrequency() const;
    void SetSampleFrequency(double frequency);
    int GetChannelsNumber() const;
    CHANNEL_INFO GetChannelInfo(int channel_index) const;
    void SetChannelInfo(const CHANNEL_INFO& info, int channel_index);
    CONTROL_CONFIGURATION GetControlConfiguration() const;
    QString GetControlName() const { return GetCustomName(); }
    // 1 USB, 2 Ethernet, 3 Dante; 1 for any other kind.
    int GetConnectionType() const;

    // ---- status
    void SetSynopticItemDiscoveryStatus(MODEL::SYNOPTIC_ITEM_DISCOVERY_STATUS status);
    void SetSynopticItemConnectionStatus(MODEL::SYNOPTIC_ITEM_CONNECTION_STATUS status);
    void SetKivonControlDeviceSynopticItemStatus(ControlInterface::CONTROL_DEVICE_KIVON_SYNOPTIC_ITEM_STATUS status);
    bool IsKivonControlOperationInProgress() const override;
    bool IsOnlineCommandPending() const { return _Online_Command_Pending; }
    void SetOnlineCommandPending(bool pending) { _Online_Command_Pending = pending; }
    void ResetControlOperations();
    void ResetLedStatus();
    void StartDiscoveryAnimation();
    void StopDiscoveryAnimation();
    void FlushAllCommands();
    bool DetachCommunicationDriver(bool remove) override;
    void ManageKivonControlDetached();
    bool IsTestManagementSupported() override;
    bool IsIdentifyManagementSupported() override;
    bool IsFlashLedManagementSupported() override;

    // ---- transitions and the real-time step
    void UpdateRealTimeDeviceData() override;
    void DeviceItemGoToConnected() override;
    void KivonControlGoToConnected() override;
    void KivonControlGoToOffLine() override;
    void KivonControlGoToOnLine() override;
    void KivonControlGoToDisconnected() override;
    void UpdateSynopticItemStatus() override;
    void ManageSetGetDeviceParametersEnded() override;

    // ---- control commands
    void ManageDiscoverCommand();
    void ManageRealDiscoveryCommand();
    void ManageRealOfflineCommand();
    void ManageRealOnlineCommand();
    void ManageOfflineCommand();
    void ManageConnectionCommand(bool online);
    void ManageIdentifyCommand();
    void ManageGetVersionCommand();
    void ManageGetParameterCommand();
    void ManageSetControlConfigurationCommand(const CONTROL_CONFIGURATION& configuration);
    void ManageGetNameCommand();
    void ManageSetNameCommand();
    void ManageSetControlNameCommand(const QString& name);
    void SetConfigurationValue(const CONTROL_CONFIGURATION& configuration);
    void SetNameValue(const QString& name);
    bool SetFirmwareVersionValue(const QString& version, int block_id) override;
    bool SetFirmwareNameValue(const QString& name, int block_id);
    QString GetSystemFirmware() override;
    void UpdateDiagnosticNearCommandResponse(KivonControlCommunication::RESULT result, COMMAND_CONTEXT_TYPE context,
                                             bool set);
    void ManageSetCmd(KivonControlCommunication::RESULT result, COMMAND_CONTEXT_TYPE context);
    void ManageDataSaving(COMMAND_CONTEXT_TYPE context);
    void ManageDeviceSetGetParameters() override;
    void SetParametersToDevice() override;
    void GetParametersFromDevice() override;
    void ServiceParametersToDevice() override;

    // ---- devices behind the unit
    virtual void AllocateChnsInfo();
    void ClearChnsInfo();
    int GetConnectedSynoptiItemToChannel(int channel_index) const;
    void ManageControlChannel();
    QList<int> GetChannelItemUids(int channel_index) const { return _Channel_Synoptic_Items_Map.value(channel_index); }
    void RecalcLogicId();
    QList<int> GetLogicIDs() const;
    QStringList GetMCUUIds() const;
    // Loudspeakers behind the unit only.
    bool FindItemName(const QString& name, int excluded_uid) const;
    // Every device item behind the unit.
    bool FindDeviceName(const QString& name, int excluded_uid) const;
    void GetUnderConnectionDeviceList(QList<QSharedPointer<CCommDeviceSynopticItemController>>& list,
                                      bool only_on_line) override;
    void DetachItemsFromCommunicationDriver();

    // ---- the unit's own device side
    bool IsDeviceCommandUsable(COMMAND_TYPE command_type) override;
    void ManageSetPreset(int block_id, int value, INTERACTION_TYPE interaction, bool forced,
                         ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type);
    virtual unsigned long ManageSetPresetCommand(unsigned long uid, int block_id, int value,
                                                 ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type);
    virtual void ManageGetPresetCommand(int block_id);
    bool SetPresetValue(unsigned long value, int block_id);
    int GetPresetValue(int block_id) const;
    void ManageSetVerbose(int block_id, int value);
    void ManageGetVersionFirmwareCommand(int block_id);
    void ManageSetCmd(KivonDeviceCommunication::RESULT result, OBJECT_TYPE_ID type_id, int block_id,
                      unsigned long packet_id);
    void ManageDataSaving(OBJECT_TYPE_ID type_id, int block_id, unsigned long packet_id);
    void SetCommandContextIntoMap(QSharedPointer<CBaseCommandContext> context, unsigned long packet_id);
    QSharedPointer<CBaseCommandContext> GetCommandContextFromMap(unsigned long packet_id) const;
    int GetCommandContextCount() const { return _Command_Context_Map.size(); }
    void ManageCommandResultNotification(KivonDeviceCommunication::RESULT result, OBJECT_TYPE_ID type_id, int block_id,
                                         unsigned long packet_id);
    void ShowMessageResult(bool success, OBJECT_TYPE_ID type_id, int block_id, INTERACTION_TYPE interaction);
    void UpdateDiagnosticNearCommandResponse(KivonDeviceCommunication::RESULT result, OBJECT_TYPE_ID type_id,
                                             int block_id, unsigned long packet_id, bool set);
    QString GetObjectHumanName(OBJECT_TYPE_ID type_id, int block_id, unsigned long packet_id) override;
    bool SetMeterSignal(double value, int block_id);
    void SetOutMetersSignal(double value);
    double GetInputMeterValue(const int& block_id) const;
    double GetOutMeterValue(const QList<int>& block_ids);
    bool SetCurrentSignal(double value, int block_id);
    double GetVoltageValue(int block_id) const;
    bool SetTemperature(double value, int block_id);
    void SetOutTemperature(double value);
    double GetTemperatureValue(int block_id) const;
    bool SetSignalDetected(int value, int block_id);
    int GetSignalDetected(int block_id) const;
    bool SetActiveChannelType(int value, int block_id);
    int GetActiveChannelType(int block_id) const;
    QString GetActiveChannelAliasType(int block_id) const;
    bool SetOutputStatus(int value, int block_id);
    int GetOutputStatus(int block_id) const;
    void SetQueuedData(unsigned long kind, int block_id);
    double GetVisualizationInputMeterMinTh() const { return INPUT_METER_MIN_TH; }
    double GetVisualizationInputMeterMaxTh() const { return INPUT_METER_MAX_TH; }
    double GetVisualizationInputMeterMaxThDigital() const { return INPUT_METER_MAX_TH_DIGITAL; }
    void InitializeIotSession() override;
    void TerminateIotSession() override;
    // What the last session opening said ("PATCH", "no devices enabled ..."): its own check only.
    QString GetLastIotSessionResult() const { return _Last_Iot_Result; }

    // ---- the unit models' status records: the model names its layout, this applies it. The
    // record is what the unit's device channel holds; nothing past size is read.
    struct STATUS_FIELD
    {
        enum KIND
        {
            STATE,
            QUEUE,
            METER,
            SIGNAL_DETECTED,
            ACTIVE_CHANNEL_TYPE,
            TEMPERATURE,
            ALL_TEMPERATURES,
            CURRENT,
            OUTPUT_STATUS
        };
        KIND kind;
        int offset;     // first byte
        int block_type; // ObjectBlockType of the target; unused for ALL_TEMPERATURES
    };
    struct STATUS_LAYOUT
    {
        const STATUS_FIELD* fields;
        int count;
        int size; // bytes of the record
    };
    // Kind 0 or 1 (another kind is logged once and writes nothing); a size error or a lost
    // connection resets the real-time objects.
    void ApplyStatusRecord(unsigned long kind, const uint8_t* data, unsigned long size, bool size_error,
                           const STATUS_LAYOUT& basic, const STATUS_LAYOUT& verbose);

public slots:
    void ManageMatchingPolicyFinished(COMMUNICATION_UID device_unique_id);
    void ManageMatchingPolicyAborted();
    virtual void ManageControlRefreshTask();
    virtual void ManageControlDiscoveryTask();
    virtual void ManageCommandPendingProcedure();
    virtual void ManageIOTEnablingChanged(bool enabling);
    void ManageGetQueuedDataChanged(OBJECT_BLOCK_ID block_id);
    void ManageSetVerboseStatus() override;
    virtual void ManageOnlineCommand();

signals:
    void UpdateControlData(CControlCommDeviceSynopticItemController::COMMAND_CONTEXT_TYPE command_context_type,
                           int result = 0);
    void ControlRefreshTask();
    void GetQueuedDataChanged(OBJECT_BLOCK_ID block_id);

protected:
    // The units with a device of their own (57C, ZKavo): the real-time step reading that device's
    // record through the layouts, and the transfer that reads the unit's settings and name first.
    void UpdateChannelStatus(const STATUS_LAYOUT& basic, const STATUS_LAYOUT& verbose);
    void SetParametersWithUnitSettings();
    void GetParametersWithUnitSettings();
    MODEL* ControlModel() const;
    // The unit's device channel (57C, ZKavo); null after logging when the link has none.
    boost::shared_ptr<DeviceInfoKivonSerialDevice> DeviceChannel() const;
    void ManageResponseChanged(ResponseInterface::RESPONSE response, unsigned long length);
    // The item's uid as the sender of its commands.
    unsigned long SenderId() const;
    // An undefined uid is reported; returns whether commands may go.
    bool HasCommunicationUid(unsigned long* uid) const;
    void JoinRefresh(bool join);
    void JoinAnimation(bool join);

private:
    void ManageControlSignalsToSlotsConnections();
    void HandleControlReply(const ResponseInterface::RESPONSE& response, unsigned long length);
    void HandleDeviceReply(const ResponseInterface::RESPONSE& response, unsigned long length);
    void RecordActivity(const QString& text, CDiagRecordModel::DIAG_TYPE type);
    DeviceInfoKivonControlBase* ControlEndpoint() const;
    QList<QSharedPointer<CCommDeviceSynopticItemController>> ItemsBehind(SYNOPTIC_ITEM_TYPE type) const;
    bool FindName(const QString& name, int excluded_uid, SYNOPTIC_ITEM_TYPE type) const;
    void LogOnce(std::atomic<bool>& flag, const QString& text) const;

    QSharedPointer<CControlCommDeviceSynopticItemModel> _Model;
    DanteDeviceCommunication _Device_Communication;
    bool _Online_Command_Pending = false;
    bool _Discovery_Command_Request = false;
    // On-line commands sent and not answered yet: only then does an on-line reply count.
    int _Online_Replies_Expected = 0;
    QMap<unsigned long, QList<int>> _Channel_Synoptic_Items_Map;
    int _Led_Index = 0;
    int _Previous_Led_Index = 0;
    int _Led_Step = 0;
    QTimer _Command_Pending_Timer;
    CQueueManagementController _Queue_Management_Controller;
    QMap<unsigned long, QSharedPointer<CBaseCommandContext>> _Command_Context_Map;
    QString _Last_Iot_Result;
    mutable std::atomic<bool> _Status_Kind_Logged{false};
    mutable std::atomic<bool> _Line_Status_Logged{false};
    mutable std::atomic<bool> _Timers_Missing_Logged{false};
    mutable std::atomic<bool> _Channel_Missing_Logged{false};
};

Q_DECLARE_METATYPE(CControlCommDeviceSynopticItemController::COMMAND_CONTEXT_TYPE)
