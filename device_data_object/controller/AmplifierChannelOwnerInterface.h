#pragma once

// What an amplifier channel needs of its amplifier. The amplifier device controller implements
// it; a channel holds it without owning it.

#include "device_data_object/controller/ChannelDataObjController.h"
#include "items/model/SynopticItemTypes.h"

#include <QList>
#include <QString>
#include <QVector>

class CCommDeviceSynopticItemController;
#include "device_data_object/model/Filter.h"

class CAmplifierChannelOwnerInterface
{
public:
    virtual ~CAmplifierChannelOwnerInterface() = default;

    // The typed family with the channel's block id: with the flag set and the device able to take
    // commands the amplifier sends the command (or the read request, answering a neutral value);
    // otherwise it stores into, or answers from, the channel's own objects.
    virtual void SetRealValue(OBJECT_TYPE_ID type_id, int block_id, const double& value, INTERACTION_TYPE interaction,
                              bool to_device, int channel_block, bool force, bool emit_update) = 0;
    virtual double GetRealValue(OBJECT_TYPE_ID type_id, int block_id, INTERACTION_TYPE interaction, bool to_device,
                                int channel_block) = 0;
    virtual void SetStatusValue(OBJECT_TYPE_ID type_id, int block_id, const int& value, INTERACTION_TYPE interaction,
                                bool to_device, int channel_block, bool force, bool emit_update) = 0;
    virtual int GetStatusValue(OBJECT_TYPE_ID type_id, int block_id, INTERACTION_TYPE interaction, bool to_device,
                               int channel_block) = 0;
    virtual void SetStringValue(OBJECT_TYPE_ID type_id, int block_id, const QString& value,
                                INTERACTION_TYPE interaction, bool to_device, int channel_block, bool emit_update) = 0;
    virtual QString GetStringValue(OBJECT_TYPE_ID type_id, int block_id, INTERACTION_TYPE interaction, bool to_device,
                                   int channel_block) = 0;
    virtual void SetEqualizerValue(OBJECT_TYPE_ID type_id, int block_id, const QList<CFilter>& filters, int unused,
                                   bool append, INTERACTION_TYPE interaction, bool to_device, int channel_block,
                                   bool emit_update) = 0;
    virtual QList<CFilter> GetEqualizerValue(OBJECT_TYPE_ID type_id, int block_id, int bank,
                                             INTERACTION_TYPE interaction, bool to_device, bool not_first_bank,
                                             int channel_block) = 0;
    virtual void SetBackupModeValue(OBJECT_TYPE_ID type_id, int block_id, int type_status, double frequency,
                                    double threashold, INTERACTION_TYPE interaction, bool to_device, int channel_block,
                                    bool emit_update) = 0;
    virtual void GetBackupModeValue(OBJECT_TYPE_ID type_id, int block_id, int* type, double* freq, double* threashold,
                                    INTERACTION_TYPE interaction, bool to_device, int channel_block) = 0;
    virtual void SetMixerValue(OBJECT_TYPE_ID type_id, int block_id, const QList<double>& values,
                               INTERACTION_TYPE interaction, bool to_device, int channel_block, bool emit_update) = 0;
    virtual QList<double> GetMixerValue(OBJECT_TYPE_ID type_id, int block_id, INTERACTION_TYPE interaction,
                                        bool to_device, int channel_block) = 0;
    virtual void SetCompressorValue(OBJECT_TYPE_ID type_id, int block_id, double attack, double release, double hold,
                                    double post_gain, double ratio, double threashold, bool by_pass,
                                    INTERACTION_TYPE interaction, bool to_device, int channel_block,
                                    bool emit_update) = 0;
    virtual void GetCompressorValue(OBJECT_TYPE_ID type_id, int block_id, double* attack, double* release, double* hold,
                                    double* post_gain, double* ratio, double* threashold, bool* by_pass,
                                    INTERACTION_TYPE interaction, bool to_device, int channel_block) = 0;
    virtual void SetFirValues(OBJECT_TYPE_ID type_id, int block_id, const QVector<double>& values,
                              INTERACTION_TYPE interaction, bool to_device, int channel_block) = 0;
    virtual QVector<double> GetFirValues(OBJECT_TYPE_ID type_id, int block_id, INTERACTION_TYPE interaction,
                                         bool to_device, int channel_block) = 0;

    // Answers of the amplifier model.
    virtual double GetLimitValue(CChannelDataObjectController::LIMITS limit, int channel_block) = 0;
    virtual int GetImpedanceValue(int impedance_status) = 0;
    virtual int GetOutputConfiguration(int channel_block) = 0;
    virtual QString GetChannelLabelName(CChannelDataObjModel::CHANNEL_TYPE type,
                                        CChannelDataObjModel::CHANNEL_LABEL_SIZE size, int index, int sub_index) = 0;
    virtual QString GetChannelPresetOutputFlatValue() = 0;

    // Identity of the amplifier item and its device services.
    virtual int GetUID() = 0;
    virtual SYNOPTIC_ITEM_TYPE GetSynopticItemType() = 0;
    virtual QString GetCustomName() = 0;
    virtual void DoResetOscPathList() = 0;
    virtual bool IsEnabledCloudSendData() = 0;
    // The amplifier as the device whose events the cloud manager buffers.
    virtual CCommDeviceSynopticItemController* GetCommDeviceController() = 0;
};
