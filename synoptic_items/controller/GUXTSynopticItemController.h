#pragma once

#include "synoptic_items/controller/LegacyAudioCommDeviceSynopticItemController.h"
#include "synoptic_items/model/ProductSynopticItemModels.h"

#include <QStringList>
#include <QVector>

// What tells the GUX T47 from the GUX T5: their products and the high-pass switch of the FIR
// variant, and where the switch position sits in byte 23 of the status record.
struct GUX_T_MODEL
{
    SYNOPTIC_ITEM_PRODUCT plain;
    SYNOPTIC_ITEM_PRODUCT fir;
    const QStringList& (*fir_hpf_texts)();
    int fir_hpf_max;
    int hpf_shift; // 0: bits 0-3, 4: bits 4-7
};

// The older three-way loudspeakers GUX T47 and T5 (LF, MF and HF ways), each with a FIR variant:
// one 26-row table, one status record layout (29 bytes) and one reading of it for the queued
// parameter reads. The variant changes only the range and texts of the high-pass switch.
class CGUXTSynopticItemController : public CLegacyAudioCommDeviceSynopticItemController
{
public:
    static constexpr unsigned long STATUS_SIZE = 29;

    static const QVector<ConfigurationRecord>& Table();
    static const QStringList& HpfTexts();
    static const QStringList& HfCompensationTexts();

    void InitializeObjectData() override;
    void UpdateRealTimeDeviceData() override;
    void ManageGetLegacyCommand() override;
    // The real-time part of a status record of the level (record: STATUS_SIZE bytes).
    void ApplyStatusRecord(const unsigned char* record, unsigned long level);
    // Every queued read, answered from one verbose record.
    void ServeQueuedRequests(const unsigned char* record);

protected:
    CGUXTSynopticItemController(QSharedPointer<CAudioCommDeviceSynopticItemModel> model, const GUX_T_MODEL& variant);

private:
    const GUX_T_MODEL& _Model;
    // The refresh thread's own copy of the status record.
    unsigned char _Realtime_Record[STATUS_SIZE] = {};
};
