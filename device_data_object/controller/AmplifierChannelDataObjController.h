#pragma once

#include "device_data_object/controller/AmplifierChannelOwnerInterface.h"
#include "device_data_object/controller/ChannelDataObjController.h"
#include "device_data_object/controller/ChannelServices.h"

// One channel of a multichannel amplifier. A set or get marked "to device" goes to the amplifier
// with the channel's block id; without the mark the channel stores or reads locally. It also
// answers the amplifier model's limits, offers its OSC addresses and cloud parameters, and relays
// its own value changes to the cloud.
class CAmplifierChannelDataObjectController : public CChannelDataObjectController
{
public:
    CAmplifierChannelDataObjectController(OBJECT_TYPE_ID type_id, int block_id, bool store, bool command,
                                          SYSTEM_LOCK_CONTEXT lock_context, const CChannelDataObjModel& model);
    ~CAmplifierChannelDataObjectController() override;

    void SetAmplifierController(CAmplifierChannelOwnerInterface* controller);
    CAmplifierChannelOwnerInterface* GetAmplifierController() const { return _Amplifier_Controller; }

    double GetLimitValue(CChannelDataObjectController::LIMITS limit) override;
    int GetImpedanceValue(OBJECT_TYPE_ID type_id, ObjectBlockType::OBJ_BLOCK_TYPE_ID block_type) override;
    int GetOutputConfiguration() override;

    void SetRealValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, const double& value,
                      INTERACTION_TYPE interaction, bool to_device, bool force, bool emit_update) override;
    double GetRealValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, INTERACTION_TYPE interaction,
                        bool to_device) override;
    void SetStatusValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, const int& value,
                        INTERACTION_TYPE interaction, bool to_device, bool force, bool emit_update) override;
    int GetStatusValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, INTERACTION_TYPE interaction,
                       bool to_device) override;
    void SetStringValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, const QString& value,
                        INTERACTION_TYPE interaction, bool to_device, bool emit_update) override;
    QString GetStringValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, INTERACTION_TYPE interaction,
                           bool to_device) override;
    void SetEqualizerValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, const QList<CFilter>& filters,
                           int unused, bool append, INTERACTION_TYPE interaction, bool to_device,
                           bool emit_update) override;
    QList<CFilter> GetEqualizerValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, int bank,
                                     INTERACTION_TYPE interaction, bool to_device, bool not_first_bank) override;
    void SetBackupModeValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, int type_status, double frequency,
                            double threashold, INTERACTION_TYPE interaction, bool to_device, bool emit_update) override;
    void GetBackupModeValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, int* type, double* freq,
                            double* threashold, INTERACTION_TYPE interaction, bool to_device) override;
    void SetMixerValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, const QList<double>& values,
                       INTERACTION_TYPE interaction, bool to_device, bool emit_update) override;
    QList<double> GetMixerValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, INTERACTION_TYPE interaction,
                                bool to_device) override;
    void SetCompressorValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, double attack, double release,
                            double hold, double post_gain, double ratio, double threashold, bool by_pass,
                            INTERACTION_TYPE interaction, bool to_device, bool emit_update) override;
    void GetCompressorValue(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, double* attack, double* release,
                            double* hold, double* post_gain, double* ratio, double* threashold, bool* by_pass,
                            INTERACTION_TYPE interaction, bool to_device) override;
    void SetFirValues(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, const QVector<double>& values,
                      INTERACTION_TYPE interaction, bool to_device) override;
    QVector<double> GetFirValues(OBJECT_TYPE_ID data_obj_type_id, int data_obj_block_id, INTERACTION_TYPE interaction,
                                 bool to_device) override;

    void FillAndGetOscPathList(QList<OSC_FEASIBLE_MESSAGES>& list) override;
    void FillIotDeviceParameterMap(QMap<int, PRESENTATION_PARAMETER>& map, int channel_index) override;

    void SetPresetController(QSharedPointer<CChannelPresetArchiveInterface> controller);
    QSharedPointer<CChannelPresetArchiveInterface> GetPresetController() const { return _Preset_Controller; }
    void SetMuteDirectStatus(bool status) { _Mute_Direct_Status = status; }
    bool GetMuteDirectStatus() const { return _Mute_Direct_Status; }
    void SetPresetBufferLastBlockIdChanged(int block_id) { _Preset_Buffer_Last_Block_Id = block_id; }
    // True once for the stored marker, which is then cleared.
    bool IsPresetBufferLastBlockIdChanged(int block_id_changed);
    bool IsLinkedLedValueNotAvailable();

    void ResetOscPathList(OBJECT_TYPE_ID type_id, int block_id);
    void ManageUpdateItemDataForCloud(OBJECT_TYPE_ID type_id, int block_id);

private:
    void ManageSignalsToSlotsConnections();
    // Reports a missing amplifier; true when one is set.
    bool CheckAmplifier() const;

    CAmplifierChannelOwnerInterface* _Amplifier_Controller = nullptr;
    QSharedPointer<CChannelPresetArchiveInterface> _Preset_Controller;
    bool _Mute_Direct_Status = false;
    int _Preset_Buffer_Last_Block_Id = INVALID_BLOCK_ID;
};
