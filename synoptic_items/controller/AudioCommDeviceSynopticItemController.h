#pragma once

#include "kivon/DanteConMonData.h"
#include "kivon/DanteDeviceCommunication.h"
#include "kivon/KivonDeviceRecords.h"
#include "kivon/ResponseInterface.h"
#include "synoptic_items/controller/AudioItemServices.h"
#include "synoptic_items/controller/CommDeviceSynopticItemController.h"
#include "synoptic_items/controller/QueueManagementController.h"
#include "synoptic_items/controller/RegistryItemInterfaces.h"
#include "synoptic_items/model/CommandContext.h"

#include <QHash>
#include <QMap>
#include <QMutex>
#include <QSharedPointer>
#include <QTimer>

#include <cstddef>
#include <cstdint>

class CAudioCommDeviceSynopticItemModel;

// The context kind each payload travels under, so a context is cast only to what it holds.
template <class T>
struct AudioContextKind;
template <>
struct AudioContextKind<QString>
{
    static constexpr CBaseCommandContext::COMMAND_CONTEXT_TYPE value = CBaseCommandContext::STRING_COMMAND_CONTEXT;
};
template <>
struct AudioContextKind<int>
{
    static constexpr CBaseCommandContext::COMMAND_CONTEXT_TYPE value = CBaseCommandContext::STATUS_COMMAND_CONTEXT;
};
template <>
struct AudioContextKind<double>
{
    static constexpr CBaseCommandContext::COMMAND_CONTEXT_TYPE value = CBaseCommandContext::REAL_COMMAND_CONTEXT;
};
template <>
struct AudioContextKind<USER_EQ_COMMAND>
{
    static constexpr CBaseCommandContext::COMMAND_CONTEXT_TYPE value = CBaseCommandContext::USER_EQ_COMMAND_CONTEXT;
};

namespace Mute_Command
{
// The payload of a mute command's context: the value sent and why it was sent.
struct MUTE_COMMAND
{
    int32_t mute_value = 0;
    // 1 main mute, 2 another mute block, 3 main mute while the global mute is on, 4 main mute
    // while solo management is active, 5 main mute while solo management rolls back.
    int32_t mute_command_kind = 0;
};
}

template <>
struct AudioContextKind<Mute_Command::MUTE_COMMAND>
{
    static constexpr CBaseCommandContext::COMMAND_CONTEXT_TYPE value = CBaseCommandContext::MUTE_COMMAND_CONTEXT;
};

// The context as the payload type it was made with; null for another kind or no context.
template <class T>
QSharedPointer<CCommandContext<T>> AudioContextAs(const QSharedPointer<CBaseCommandContext>& context)
{
    if (context.isNull() || context->GetCommandContextType() != AudioContextKind<T>::value)
        return QSharedPointer<CCommandContext<T>>();
    return context.staticCast<CCommandContext<T>>();
}

// The common controller of every loudspeaker item: typed values of its data objects, the device
// commands of its parameters and the handling of their replies, output-way solo and mute, the
// user-equaliser synchronisation, the speaker test, the device tasks, and the parameter push and
// pull when the device comes on line.
//
// Event-loop thread, except: the 30 ms refresh task calls the real-time setters; the OSC worker
// calls ManageSetMute and ManageSetSolo for the main mute and ManageTestCommand. The command
// context map and the solo value map each have their own mutex, held for one operation.
class CAudioCommDeviceSynopticItemController : public CCommDeviceSynopticItemController,
                                               public CLoudspeakerMuteSoloInterface
{
    Q_OBJECT

public:
    using BlockType = ObjectBlockType::OBJ_BLOCK_TYPE_ID;
    static constexpr BlockType Bt(int value) { return static_cast<BlockType>(value); }
    static constexpr int SPEAKER_TEST_PERIOD_MS = 500;

    explicit CAudioCommDeviceSynopticItemController(QSharedPointer<CAudioCommDeviceSynopticItemModel> model);
    ~CAudioCommDeviceSynopticItemController() override;

    // ---- values (Part of the data model)
    int GetVerboseValue(int block_id) const;
    uint32_t GetDateTimeValue(int block_id) const;
    bool GetMuteValue(int block_id) const override;
    int GetPresetValue(int block_id) const;
    virtual bool GetPolarityValue(int block_id);
    double GetLinearGainValue(int block_id) const;
    double GetTemperatureValue(int block_id) const;
    double GetVoltageValue(int block_id) const;
    double GetFrequencyValue(int block_id) const;
    int GetPsuState(int block_id) const;
    int GetSpeakerTestResult(int block_id) const;
    bool GetSoloValue(int block_id) const override;
    double GetSystemAngle() const;
    double GetUsDelayValue(int block_id) const;
    double GetMsDelayValue(int block_id) const;
    QString GetPresetDisplayValue(int block_id) const;
    QString GetFormattedGainValueDb(int block_id) const;
    QString GetFormattedGainValueDb(double linear) const;
    QString GetFormattedMsDelayValue(int block_id) const;
    bool IsCardioidActived();
    unsigned long GetMaxBQuadPerBank() const;
    unsigned long GetBankNumber() const;
    double GetMinUserEqDelayMs() const;
    void SetMinUserEqDelayMs(const double& value);
    void SetMaxUserEqDelayMs(const double& value);
    double GetMinLocalGainDb() const;
    double GetMaxLocalGainDb() const;
    double GetLocalDelayMinThMs() const;
    double GetLocalDelayMaxThMs() const;
    double GetVisualizationInputMeterMinTh() const { return -60.0; }
    double GetVisualizationInputMeterMaxTh() const { return 20.0; }
    double GetVisualizationInputMeterMaxThDigital() const { return 0.0; }
    double GetVisualizationOutputMeterMinTh() const { return -60.0; }
    double GetVisualizationOutputMeterMaxTh() const { return 0.0; }
    double GetVisualizationOutputCompMaxTh() const { return -20.0; }
    double GetVisualizationOutputCompMinTh() const { return 0.0; }
    double GetVisualizationOutputCompLowTh() const { return 0.0; }
    double GetVisualizationOutputCompMedTh() const { return -3.0; }
    double GetOutMeterValue();
    double GetOutMeterValue(const QList<int>& block_ids);
    double GetOutCompValue();
    double GetOutCompValue(const QList<int>& block_ids);
    double EvaluateHashCompValue(const QHash<int, int>& hash, double default_value);
    double EvaluateHashMeterValue(const QHash<int, int>& hash, double default_value);

    // ---- local setters (data objects and signals only)
    bool SetGeneralMuteValue(bool mute, int block_id, INTERACTION_TYPE interaction);
    virtual bool SetMainMuteValue(bool mute, int block_id, INTERACTION_TYPE interaction,
                                  QSharedPointer<CCommandContext<Mute_Command::MUTE_COMMAND>> context);
    virtual bool SetOtherMuteValue(bool mute, int block_id, INTERACTION_TYPE interaction);
    bool SetPresetValue(unsigned long value, int block_id);
    virtual void SetPolarityValue(bool value, int block_id);
    static int ConvertPolarityValue(bool value) { return value ? 1 : 0; }
    static bool ConvertPolarityValue(int value) { return value != 0; }
    void SetGainValueLinear(double linear, int block_id);
    void SetDelayValueUs(double microseconds, int block_id);
    void SetFlashLedValue(bool on, int block_id);
    void SetSpeakerTestResult(unsigned long result, int block_id);
    bool SetPsuState(unsigned long state, int block_id);
    void SetQueuedData(unsigned long value, int block_id);
    void SetSpeakerTestState(unsigned long state);
    void SetSoloValue(bool solo, int block_id, INTERACTION_TYPE interaction);
    void SetAccelerometerValue(double value, int block_id);
    bool SetMeterSignal(double value, int block_id);
    bool SetMeterCompressor(double value, int block_id);
    bool SetTemperature(double value, int block_id);
    void SetVoltage(double value, int block_id);
    void SetFrequency(double value, int block_id);
    void SetOutMetersSignal(double value);
    void SetOutMetersCompressor(double value);
    void SetOutTemperature(double value);
    bool SetFirmwareNameValue(const QString& name, int block_id);
    bool SetFirmwareVersionValue(const QString& version, int block_id) override;

    // ---- command contexts (any thread; one map operation under the map's lock)
    void SetCommandContextIntoMap(QSharedPointer<CBaseCommandContext> context, unsigned long packet_id);
    QSharedPointer<CBaseCommandContext> GetCommandContextFromMap(unsigned long packet_id);
    int RemoveCommandContextFromMap(unsigned long packet_id);
    int GetCommandContextCount();
    // Sends and files the context in one step under the map's lock, so a reply handled on the
    // event loop never looks for a context that a sender on another thread has not stored yet.
    unsigned long SendWithContext(const std::function<uint64_t()>& send,
                                  const QSharedPointer<CBaseCommandContext>& context);

    // ---- replies
    virtual void ManageResponseChanged(ResponseInterface::RESPONSE response, size_t response_length);
    void ManageSetCmd(KivonDeviceCommunication::RESULT result, OBJECT_TYPE_ID type_id, int block_id,
                      unsigned long packet_id);
    void ManageDataSaving(OBJECT_TYPE_ID type_id, int block_id, unsigned long packet_id);
    void ManageSetFlashLed(int block_id, bool on, INTERACTION_TYPE interaction, bool force);
    unsigned long ManageSetQueue(int block_id, const unsigned char* data, unsigned long length,
                                 COMMAND_TYPE command_type);

    // ---- diagnostics and result messages
    void UpdateDiagnosticNearCommandResponse(KivonDeviceCommunication::RESULT result, OBJECT_TYPE_ID type_id,
                                             int block_id, unsigned long packet_id, bool set);
    void ManageCommandResultNotification(KivonDeviceCommunication::RESULT result, OBJECT_TYPE_ID type_id, int block_id,
                                         unsigned long packet_id);
    static void ShowMessageResult(bool success, OBJECT_TYPE_ID type_id, int block_id, INTERACTION_TYPE interaction);

    // ---- parameter commands
    void ManageSetMute(int block_id, bool value, INTERACTION_TYPE interaction, bool force) override;
    void ManageSetMainMute(int block_id, bool value, INTERACTION_TYPE interaction);
    void ManageSetOtherMute(int block_id, bool value, INTERACTION_TYPE interaction, bool force);
    virtual void ManageSetPreset(int block_id, int value, INTERACTION_TYPE interaction, bool force,
                                 BlockType block_type);
    void ManageSetPolarity(int block_id, bool value, INTERACTION_TYPE interaction, bool force);
    void ManageSetGain(int block_id, double linear, INTERACTION_TYPE interaction, bool force);
    void ManageSetDelay(int block_id, double ms, INTERACTION_TYPE interaction, bool force);
    virtual void ManageSetDelay(int block_id, int value, INTERACTION_TYPE interaction, bool force);
    void ManageSetCustomName(const QString& name, INTERACTION_TYPE interaction, bool force) override;
    void ManageSetDateTime(int block_id, unsigned int date_time);
    void ManageSetVerbose(int block_id, int value);
    void ManageSetVerboseStatus() override;
    void ManageSetLogicId(int value);
    virtual void ManageSetXoutHpfPreset(int value, INTERACTION_TYPE interaction, bool force);
    virtual void ManageSetDanteInputSource(int value, INTERACTION_TYPE interaction, bool force);
    virtual void ManageSetY4LorInputSource(int value, INTERACTION_TYPE interaction, bool force);
    virtual void ManageSetInvertPhase(int block_id, bool value, INTERACTION_TYPE interaction);
    virtual unsigned long ManageSetMuteCommand(unsigned long uid, int block_id, bool value);
    virtual unsigned long ManageSetPolarityCommand(unsigned long uid, int block_id, bool value);
    virtual unsigned long ManageSetPresetCommand(unsigned long uid, int block_id, int value, BlockType block_type);
    virtual void ManageGetVersionCommand(int block_id);
    virtual void ManageGetMuteCommand(int block_id);
    virtual void ManageGetCustomNameCommand(int block_id);
    virtual void ManageGetPresetCommand(int block_id);
    void ManageGetFlashLedCommand(int block_id);
    void ManageGetDelayCommand(int block_id);
    virtual void ManageGetPolarityCommand(int block_id);
    void ManageGetGainCommand(int block_id);
    void ManageGetSpkModeInfoLAPS(int block_id);
    void ManageGetDeviceLogRecordCommand(int block_id, int record_id, long long stop_time_ms) override;
    bool IsCardioidSupported();
    int GetCardioidBlockId() const;
    int GetCardioidValue() const;
    int GetInvertPhaseBlockId() const;
    bool IsInvertPhaseSupported() const;
    bool IsDanteInputSourceManaged();
    bool IsY4LorInputSourceManaged();

    // ---- output-way solo and mute
    bool GetBlockIDGroup(BLOCK_IDS_GROUP_TYPE group, QList<int>& block_ids) override;
    virtual bool GetBlockIDHashGroup(BLOCK_IDS_GROUP_TYPE group, QHash<int, int>& hash);
    virtual void GetSpecificOutMuteBlockTypeId(const BlockType** table, int& size);
    bool IsBlockIDGroupManaged(BLOCK_IDS_GROUP_TYPE group);
    bool InitializeSoloValueMap(QMap<int, bool>& map);
    void ManageSetSolo(int block_id, bool value, INTERACTION_TYPE interaction) override;
    virtual void ManageOutputAudioWaysSoloManagement(int block_id, INTERACTION_TYPE interaction);
    void ManageDeactiveOutputAudioWaysSoloManagement();
    void EvaluateOutputAudioWaysSoloManagementDeactivation(int block_id, INTERACTION_TYPE interaction);
    int EvaluateMainMuteStatus();
    bool AreSomeOutputAudioWaysMuted();
    bool IsPartiallyMuted();
    bool GetUnMutedBlockIdList(const QHash<int, int>& hash, QList<int>& block_ids);
    bool IsOutputSoloActive() const { return _Output_Solo_Active; }
    // What the project registry's global mute, multi mute and solo ask.
    int GetMainMuteBlockId() const override;
    int GetMainMuteCommandOrigin(unsigned long long packet_unique_id) const override;
    QSharedPointer<CDataObjectController> GetFinalDataObject(OBJECT_TYPE_ID type_id, BlockType block_type, int block_id,
                                                             int sub_item_block_id) override;

    // ---- equaliser, speaker test and device tasks
    void SetEqualizerCommand(bool force);
    void SyncronizeEqualizerCommand();
    void ManageSetEqualizer(bool force);
    void ResetSyncEqWarning();
    void ManageTestCommand();
    void RunSpeakerTest();
    void ManageFactoryAngleCalibration(INTERACTION_TYPE interaction);
    virtual void ManageRestoreFactorySettings(INTERACTION_TYPE interaction);
    virtual void ManageUserEqSave(INTERACTION_TYPE interaction);
    void ManageLegacyUserEqSave();
    unsigned long SendFirmwareUpgradeSinglePacket(const KIVON_SET_FIRMWARE_UPGRADE_COMMAND* packet);
    void SendSystemResetCommand() override;
    unsigned long SendSystemResetCommandPacket();

    // ---- initialisation, lifecycle and transfer
    void Initialize(int uid, SYNOPTIC_ITEM_PRODUCT product, SYNOPTIC_ITEM_CATEGORY category) override;
    virtual void ManageSignalsToSlotsConnections();
    void ServiceParametersToDevice() override;
    void SetParametersToDevice() override;
    void GetParametersFromDevice() override;
    void KivonControlGoToOnLine() override;
    void DeviceItemGoToOnLine() override;
    void DeviceItemGoToDisconnected() override;
    void SaveData(QJsonObject& json, bool full) override;
    void ReadData(QJsonObject& json) override;
    SYNOPTIC_ITEM_TYPE DefineSynopticItemType() override;
    DIAGNOSTIC_STATUS GetDiagnosticStatus(BlockType block_type, int block_id);
    bool IsState(BlockType block_type) const;
    bool IsPsuState(BlockType block_type) const;
    virtual int GetHwDiagnosticLevel(int block_id);
    virtual void ManageServiceQueueEventType(OBJECT_TYPE_ID type_id, int block_id, const unsigned char* data,
                                             unsigned long length);
    virtual void InitIrCoupledUidDevice() {}
    virtual bool IsSetupManagementSupported() { return false; }
    bool IsTiltManaged();
    bool IsDelaySupported();
    bool ArePolarCardioidsSupported();
    bool IsAcMainsInfoManaged() const { return false; }

    // ---- names, remote-control paths, cloud parameters and log events
    QString GetObjectHumanName(OBJECT_TYPE_ID type_id, int block_id, unsigned long packet_id) override;
    QString GetSwitchObjHumanName(int block_id);
    QString GetHighCompPresetNameSpecificValue();
    void FillOscPathList(QList<OSC_FEASIBLE_MESSAGES>& list) override;
    void FillIotDeviceParameterMap(QMap<int, PRESENTATION_PARAMETER>& map) override;
    QString GetLogEventTypeProperties(uint8_t kind, unsigned long bit) const;
    virtual void ManageQueueLogEventType(OBJECT_TYPE_ID type_id, int block_id, const KIVON_LOG_EVENT_RECORD& record);
    static QDateTime CreatTimeToLogEventTime(const KIVON_LOG_EVENT_RECORD& record);
    void SetWarningErrorTable(const QMap<unsigned long, CWarningErrorLogConfigurationRecord>* warnings,
                              const QMap<unsigned long, CWarningErrorLogConfigurationRecord>* errors);
    void GetWarningErrorTable(QList<QMap<unsigned long, CWarningErrorLogConfigurationRecord>>& tables) override;
    void SetTelemetryLogFlagTable(const QMap<unsigned int, CTelemetryFlagRecord>* status,
                                  const QMap<unsigned int, CTelemetryFlagRecord>* warnings,
                                  const QMap<unsigned int, CTelemetryFlagRecord>* errors);
    void GetTelemetryLogFlagTable(QList<QMap<unsigned int, CTelemetryFlagRecord>>& tables) override;
    bool IsTelemetryLogFlagTableFilled() override;
    bool SetSignalDetected(int value, int block_id);
    int GetSignalDetected(int block_id) const;
    QString GetSpkModeLaPs() const;
    double GetDigitalDelayMs(int block_id) const;

    DanteDeviceCommunication& GetDeviceCommunication() { return _Device_Communication; }
    CQueueManagementController& GetQueueManagementController() { return _Queue_Management_Controller; }

public slots:
    void ManageGetEqualizerCrcCommand();
    void UpdateDiagnosticNearHardware(CDiagRecordModel::DIAG_TYPE new_status, OBJECT_TYPE_ID object_type,
                                      OBJECT_BLOCK_ID block_id);
    void ManageGetQueuedDataChanged(OBJECT_BLOCK_ID block_id);
    void ManageSpeakerTestStateChanged(size_t value);
    void ManageDanteDeviceDataChanged(DanteConMonData::DANTE_DEVICE_DATA data);
    virtual void ManageDataUpdating(OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id);
    void ManageSoloValueChange(OBJECT_BLOCK_ID block_id, INTERACTION_TYPE interaction_type);
    void ManageSpeakerTestFinished();
    void ManageResponseSlot(ResponseInterface::RESPONSE response, size_t response_length);

signals:
    void SetCommandFailureChanged(OBJECT_TYPE_ID object_id, OBJECT_BLOCK_ID block_id, SYNOPTIC_ITEM_UID uid,
                                  KivonDeviceCommunication::UID_COMMAND_PACKET packet_unique_id);
    void MuteValueChanged(OBJECT_BLOCK_ID block_id, INTERACTION_TYPE interaction_type);
    void SoloValueChanged(OBJECT_BLOCK_ID block_id, INTERACTION_TYPE interaction_type);
    void ManageSetMuteChanged(OBJECT_BLOCK_ID block_id, bool mute_value, SYNOPTIC_ITEM_UID uid,
                              INTERACTION_TYPE interaction_type);
    void ManageSetSoloChanged(OBJECT_BLOCK_ID block_id, bool solo_value, SYNOPTIC_ITEM_UID uid,
                              INTERACTION_TYPE interaction_type);
    void GetQueuedDataChanged(OBJECT_BLOCK_ID block_id);
    void SpeakerTestStateChanged(size_t value);
    void SystemResetReceived(KivonDeviceCommunication::RESULT result, unsigned long uid);
    void FirmwareUpgradeReceived(KivonDeviceCommunication::RESULT result, unsigned long uid);
    void ManageSetActiveInputChange();

protected:
    // Every mute the user wants for an output way while the device has not yet confirmed it:
    // a late confirmation of an older command is followed by the wanted value again.
    QHash<int, bool> _Intended_Output_Mute;
    bool _Output_Solo_Active = false;
    bool _Output_Solo_Restore_Pending = false;
    QHash<int, bool> _Saved_Output_Mute_List;
    QList<int> _Output_Mute_Block_Id_List;
    DanteDeviceCommunication _Device_Communication;
    QSharedPointer<CAudioCommDeviceSynopticItemModel> _Audio_Model;
    QTimer _Speaker_Test_Timer;
    size_t _Speaker_Test_State = 0;
    CQueueManagementController _Queue_Management_Controller;

private:
    // The name field is the device's Dante label: only a device bound over Dante takes it.
    bool IsNameCommandReachable() const;
    QSharedPointer<CEqDataObjController> FindUserEqualizer() const;
    bool ComputeLegacyBanks(LEGACY_USER_EQ_FIRST_BANK& first, LEGACY_USER_EQ_SECOND_BANK& second);
    QString SetValueText(OBJECT_TYPE_ID type_id, int block_id, unsigned long packet_id, bool set);
    QString SwitchValueText(int value, int block_id);
    void ManageSetFamilyResponse(const ResponseInterface::RESPONSE* response, unsigned long length, uint16_t code);
    void ManageGetFamilyResponse(const ResponseInterface::RESPONSE* response, unsigned long length, uint16_t code);
    void ManageUserEqResponse(const ResponseInterface::RESPONSE* response, unsigned long length, uint16_t code);
    void ManageSpeakerTestResponse(const ResponseInterface::RESPONSE* response, unsigned long length);
    void ManageQueueResponse(const ResponseInterface::RESPONSE* response, unsigned long length);
    void ManageDeviceLogRecordResponse(const ResponseInterface::RESPONSE* response, unsigned long length);
    void ManageTaskAckResponse(const ResponseInterface::RESPONSE* response, unsigned long length, uint16_t code);
    void EndDeviceLogDownload(bool success);
    void AddEqSyncMismatch();
    void DropSpeakerTestBlock(int block_id);
    unsigned long CheckedCommunicationUid();
    void SendSettingSetter(int block_type_number, const std::function<void(int)>& call);

    QMap<unsigned long, QSharedPointer<CBaseCommandContext>> _Command_Context_Map;
    mutable QMutex _Command_Context_Mutex;
    QMap<int, bool> _Solo_Value_Map;
    mutable QMutex _Solo_Value_Mutex;
    QMap<unsigned long, CWarningErrorLogConfigurationRecord> _Warning_Table;
    QMap<unsigned long, CWarningErrorLogConfigurationRecord> _Error_Table;
    QMap<unsigned int, CTelemetryFlagRecord> _Telemetry_Status_Flag_Table;
    QMap<unsigned int, CTelemetryFlagRecord> _Telemetry_Warning_Flag_Table;
    QMap<unsigned int, CTelemetryFlagRecord> _Telemetry_Error_Flag_Table;
};
