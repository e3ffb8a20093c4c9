#pragma once

// A recording amplifier for the channel tests. Like an amplifier whose device cannot take
// commands, it stores a "to device" set in the channel's own objects; it records every call.

#include "device_data_object/controller/AmplifierChannelDataObjController.h"
#include "device_data_object/controller/AmplifierChannelOwnerInterface.h"

#include <QStringList>

class CFakeAmplifier : public CAmplifierChannelOwnerInterface
{
public:
    struct Call
    {
        QString op;
        OBJECT_TYPE_ID type;
        int block;
        INTERACTION_TYPE interaction;
        int channel_block;
        QString text;
    };

    QList<Call> calls;
    QList<QSharedPointer<CAmplifierChannelDataObjectController>> channels;
    int reset_osc_count = 0;
    bool cloud_send = true;
    QString custom_name = QStringLiteral("Amp 1");
    QString flat_name = QStringLiteral("FLAT");

    CAmplifierChannelDataObjectController* Channel(int channel_block)
    {
        for (const auto& c : channels)
            if (c->GetObjectBlockID() == channel_block)
                return c.data();
        return nullptr;
    }
    int Count(const QString& op) const
    {
        int n = 0;
        for (const Call& c : calls)
            n += c.op == op ? 1 : 0;
        return n;
    }

    void SetRealValue(OBJECT_TYPE_ID t, int b, const double& v, INTERACTION_TYPE i, bool, int cb, bool f,
                      bool e) override
    {
        calls.append({"SetRealValue", t, b, i, cb, QString::number(v)});
        Channel(cb)->SetRealValue(t, b, v, i, false, f, e);
    }
    double GetRealValue(OBJECT_TYPE_ID t, int b, INTERACTION_TYPE i, bool, int cb) override
    {
        calls.append({"GetRealValue", t, b, i, cb, {}});
        return 0.0;
    }
    void SetStatusValue(OBJECT_TYPE_ID t, int b, const int& v, INTERACTION_TYPE i, bool, int cb, bool f,
                        bool e) override
    {
        calls.append({"SetStatusValue", t, b, i, cb, QString::number(v)});
        Channel(cb)->SetStatusValue(t, b, v, i, false, f, e);
    }
    int GetStatusValue(OBJECT_TYPE_ID t, int b, INTERACTION_TYPE i, bool, int cb) override
    {
        calls.append({"GetStatusValue", t, b, i, cb, {}});
        return 0;
    }
    void SetStringValue(OBJECT_TYPE_ID t, int b, const QString& v, INTERACTION_TYPE i, bool, int cb, bool e) override
    {
        calls.append({"SetStringValue", t, b, i, cb, v});
        Channel(cb)->SetStringValue(t, b, v, i, false, e);
    }
    QString GetStringValue(OBJECT_TYPE_ID t, int b, INTERACTION_TYPE i, bool, int cb) override
    {
        calls.append({"GetStringValue", t, b, i, cb, {}});
        return QString();
    }
    void SetEqualizerValue(OBJECT_TYPE_ID t, int b, const QList<CFilter>&, int, bool, INTERACTION_TYPE i, bool, int cb,
                           bool) override
    {
        calls.append({"SetEqualizerValue", t, b, i, cb, {}});
    }
    QList<CFilter> GetEqualizerValue(OBJECT_TYPE_ID t, int b, int bank, INTERACTION_TYPE i, bool, bool n,
                                     int cb) override
    {
        calls.append({"GetEqualizerValue", t, b, i, cb, QStringLiteral("%1 %2").arg(bank).arg(n)});
        return QList<CFilter>();
    }
    void SetBackupModeValue(OBJECT_TYPE_ID t, int b, int, double, double, INTERACTION_TYPE i, bool, int cb,
                            bool) override
    {
        calls.append({"SetBackupModeValue", t, b, i, cb, {}});
    }
    void GetBackupModeValue(OBJECT_TYPE_ID t, int b, int*, double*, double*, INTERACTION_TYPE i, bool, int cb) override
    {
        calls.append({"GetBackupModeValue", t, b, i, cb, {}});
    }
    void SetMixerValue(OBJECT_TYPE_ID t, int b, const QList<double>&, INTERACTION_TYPE i, bool, int cb, bool) override
    {
        calls.append({"SetMixerValue", t, b, i, cb, {}});
    }
    QList<double> GetMixerValue(OBJECT_TYPE_ID t, int b, INTERACTION_TYPE i, bool, int cb) override
    {
        calls.append({"GetMixerValue", t, b, i, cb, {}});
        return {};
    }
    void SetCompressorValue(OBJECT_TYPE_ID t, int b, double, double, double, double, double, double, bool,
                            INTERACTION_TYPE i, bool, int cb, bool) override
    {
        calls.append({"SetCompressorValue", t, b, i, cb, {}});
    }
    void GetCompressorValue(OBJECT_TYPE_ID t, int b, double*, double*, double*, double*, double*, double*, bool*,
                            INTERACTION_TYPE i, bool, int cb) override
    {
        calls.append({"GetCompressorValue", t, b, i, cb, {}});
    }
    void SetFirValues(OBJECT_TYPE_ID t, int b, const QVector<double>&, INTERACTION_TYPE i, bool, int cb) override
    {
        calls.append({"SetFirValues", t, b, i, cb, {}});
    }
    QVector<double> GetFirValues(OBJECT_TYPE_ID t, int b, INTERACTION_TYPE i, bool, int cb) override
    {
        calls.append({"GetFirValues", t, b, i, cb, {}});
        return {};
    }

    double GetLimitValue(CChannelDataObjectController::LIMITS limit, int) override
    {
        return limit == CChannelDataObjectController::METER_STEP_LIMIT ? 10.0 : -20.0;
    }
    int GetImpedanceValue(int impedance_status) override { return impedance_status * 4; }
    int GetOutputConfiguration(int channel_block) override { return 100 + channel_block; }
    QString GetChannelLabelName(CChannelDataObjModel::CHANNEL_TYPE type, CChannelDataObjModel::CHANNEL_LABEL_SIZE,
                                int index, int) override
    {
        return QStringLiteral("%1 %2")
            .arg(type == CChannelDataObjModel::CHANNEL_ANALOG_INPUT ? "Analog Input" : "CH")
            .arg(index + 1);
    }
    QString GetChannelPresetOutputFlatValue() override { return flat_name; }
    int GetUID() override { return 7; }
    SYNOPTIC_ITEM_TYPE GetSynopticItemType() override { return SYNOPTIC_ITEM_TYPE::AMPLIFIER_COMM_DEVICE_ITEM; }
    QString GetCustomName() override { return custom_name; }
    void DoResetOscPathList() override { ++reset_osc_count; }
    bool IsEnabledCloudSendData() override { return cloud_send; }
    CCommDeviceSynopticItemController* GetCommDeviceController() override
    {
        // A token the cloud double compares; never dereferenced.
        return static_cast<CCommDeviceSynopticItemController*>(static_cast<void*>(this));
    }
};
