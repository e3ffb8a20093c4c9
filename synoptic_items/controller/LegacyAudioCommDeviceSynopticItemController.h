#pragma once

#include "synoptic_items/controller/AudioCommDeviceSynopticItemController.h"
#include "utility/Queue.h"

#include <QTimer>

#include <cstdint>

// The base of the older generation's loudspeakers: mute, presets and switches travel as the
// legacy commands (the mutes of the device and its ways as one word, a bit per way), and
// parameters are not read one by one: read requests are queued, the device's verbose level is
// raised to its maximum, and the model takes the queued values out of its verbose status record.
// Event-loop thread, except the models' real-time decode.
class CLegacyAudioCommDeviceSynopticItemController : public CAudioCommDeviceSynopticItemController
{
    Q_OBJECT

public:
    static constexpr int REQUEST_PERIOD_MS = 250;
    // Polls of the verbose level before the queued reads are given up (10 s).
    static constexpr int MAX_POLLING_TICKS = 40;

#pragma pack(push, 1)
    struct get_cmd_legacy
    {
        int32_t block_id;
        int32_t type_id; // OBJECT_TYPE_ID
    };
#pragma pack(pop)

    explicit CLegacyAudioCommDeviceSynopticItemController(QSharedPointer<CAudioCommDeviceSynopticItemModel> model);
    ~CLegacyAudioCommDeviceSynopticItemController() override;

    void KivonControlGoToOnLine() override;
    bool EvaluateVerboseStatusChangeByVisualization() override;
    void ManageRestoreFactorySettings(INTERACTION_TYPE interaction) override;
    void ManageUserEqSave(INTERACTION_TYPE interaction) override;
    void ManageSetXoutHpfPreset(int value, INTERACTION_TYPE interaction, bool force) override;
    void ManageSetDelay(int block_id, int value, INTERACTION_TYPE interaction, bool force) override;
    using CAudioCommDeviceSynopticItemController::ManageSetDelay;
    bool SetOtherMuteValue(bool mute, int block_id, INTERACTION_TYPE interaction) override;
    bool SetMainMuteValue(bool mute, int block_id, INTERACTION_TYPE interaction,
                          QSharedPointer<CCommandContext<Mute_Command::MUTE_COMMAND>> context) override;
    void ManageGetVersionCommand(int block_id) override;
    void ManageGetMuteCommand(int block_id) override;
    void ManageGetPolarityCommand(int block_id) override;
    void ManageGetPresetCommand(int block_id) override;
    void ManageResponseChanged(ResponseInterface::RESPONSE response, size_t response_length) override;
    unsigned long ManageSetPresetCommand(unsigned long uid, int block_id, int value, BlockType block_type) override;
    unsigned long ManageSetMuteCommand(unsigned long uid, int block_id, bool value) override;
    unsigned long ManageSetPolarityCommand(unsigned long uid, int block_id, bool value) override;
    void ManageSignalsToSlotsConnections() override;
    int GetHwDiagnosticLevel(int block_id) override;
    virtual void ManageGetLegacyCommand() = 0;

    // ---- the legacy mute word
    void FormatLegacyMuteValue(int block_id, bool value, KivonDeviceCommunication::MUTE_LEGACY& word);
    void FormatLegacyMainMuteValue(bool value, KivonDeviceCommunication::MUTE_LEGACY& word);
    void FormatLegacyOtherMuteValue(int block_id, bool value, KivonDeviceCommunication::MUTE_LEGACY& word);
    void FormatLegacyMuteValue(int block_id, bool value, BlockType way_type,
                               KivonDeviceCommunication::MUTE_LEGACY& word, bool solo_aware);
    void ManageGUXS4163NRearWooferMuteValue(BlockType block_type, KivonDeviceCommunication::MUTE_LEGACY& word);
    static KivonDeviceCommunication::MUTE_LEGACY GetSpecificMuteMaskValue(BlockType block_type);
    static int GetLegacySwitchIndex(BlockType block_type);

    // ---- for the models
    void SetLegacyMuteCmdLayer(bool value, int block_id);
    void SetLegacyVersionCmdLayer(uint8_t major, uint8_t minor, int block_id);
    static QString LegacyVersionText(uint8_t major, uint8_t minor);
    // A gain-reduction reading; one that lands on the meter's full-scale bound within the
    // precision of the device's single-precision scaling is that bound (raw 511 is -102.2 dB).
    bool SetLegacyMeterCompressor(unsigned raw, int block_id);
    void SetLegacyTemperatureCmdLayer(uint8_t high, uint8_t low, int block_id);
    // A temperature reading; one above the table's maximum is shown at the maximum (the end of
    // the scale) rather than refused, which would freeze the display on the last reading.
    bool SetLegacyTemperature(unsigned raw, int block_id);
    void SetLegacyPolarityCmdLayer(bool value, int block_id);
    void SetLegacyPresetCmdLayer(unsigned int value, int block_id);
    void SetDiagnosticLegacyStatus(int flag, int block_id);
    void SetDiagnosticLegacyStatus(int first_flag, int second_flag, int block_id);
    void SendDataToRequest(int block_id, OBJECT_TYPE_ID type_id, bool start);
    int GetMaxVerbose() const;
    int GetPendingRequestCount() const
    {
        return _Pending_Requests;
    }

public slots:
    void ManageVerboseChangerProcedure();
    void ManageGetParametersPolling();

protected:
    // One queued request; false when none is left.
    bool PopRequest(get_cmd_legacy& request);
    // The first steps of a model's real-time decode: the link status, a copy of the endpoint's
    // latest status record (size bytes, level), its connection and compliance. False when there
    // is nothing to decode; an off-line or non-compliant device has its live values reset.
    bool TakeRealtimeStatusRecord(unsigned char* record, unsigned long size, unsigned long& level);
    // A copy of the latest status record when it is a compliant verbose (level 1) one of an
    // on-line device: what the queued reads are answered from.
    bool TakeVerboseStatusRecord(unsigned char* record, unsigned long size);

    Queue _Data_To_Request_Queue;
    QTimer _Verbose_Changer_Timer;
    QTimer _Get_Parameters_Polling_Timer;

private:
    // A copy of the endpoint's latest status record; false without an endpoint.
    bool ReadStatusRecord(unsigned char* record, unsigned long size, unsigned long& level, bool& size_error,
                          bool& connected);
    // A real-time reading of a real object; one beyond the object's span by at most reach is
    // shown at the span's end.
    bool OfferReading(const QSharedPointer<CRealDataObjectController>& object, unsigned raw, double reach);
    void ManageSetLegacyResponse(const ResponseInterface::RESPONSE* response, unsigned long length, uint16_t code);
    void FlushRequests();
    // A device task (factory reset, user-EQ save) with its context, when the device takes it.
    void SendLegacyTask(OBJECT_TYPE_ID task, INTERACTION_TYPE interaction,
                        const std::function<uint64_t(unsigned long)>& send);

    int _Pending_Requests = 0;
    int _Polling_Ticks = 0;
};
