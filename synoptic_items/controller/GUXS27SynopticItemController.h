#pragma once

#include "synoptic_items/controller/LegacyAudioCommDeviceSynopticItemController.h"
#include "synoptic_items/model/ProductSynopticItemModels.h"

#include <QStringList>
#include <QVector>

// What a model carries beyond the GUX S27 rows.
struct GUX_LEGACY_MODEL_EXTRAS
{
    bool polar_pattern = false;          // block type 66, byte 28 bits 1-2
    bool second_amplifier_state = false; // block type 35, byte 10 bit 2
    bool second_amplifier = false;       // block types 16, 17, 22, 18
};

// The older sub-bass models GUX S2739N, S2746N, S4163N and S67: one table (17 rows, the crossover
// high-pass texts differ; the S4163N adds a polar-pattern switch and the second amplifier's
// state, the S67 a whole second amplifier), one status record layout (29 bytes) and one reading
// of it for the queued parameter reads. Each model is a thin class on this one.
class CGUXS27SynopticItemController : public CLegacyAudioCommDeviceSynopticItemController
{
public:
    static constexpr unsigned long STATUS_SIZE = 29;

    using MODEL_EXTRAS = GUX_LEGACY_MODEL_EXTRAS;

    const QVector<ConfigurationRecord>& GetTable() const { return _Table; }

    void InitializeObjectData() override;
    void UpdateRealTimeDeviceData() override;
    void ManageGetLegacyCommand() override;
    // The real-time part of a status record of the level (record: STATUS_SIZE bytes).
    void ApplyStatusRecord(const unsigned char* record, unsigned long level);
    // Every queued read, answered from one verbose record.
    void ServeQueuedRequests(const unsigned char* record);

    // The table of the model whose crossover high-pass switch shows these texts.
    static QVector<ConfigurationRecord> BuildTable(const QStringList& xover_hpf_texts,
                                                   const MODEL_EXTRAS& extras = MODEL_EXTRAS());
    static const QStringList& DelayTexts();

protected:
    CGUXS27SynopticItemController(QSharedPointer<CAudioCommDeviceSynopticItemModel> model,
                                  const QVector<ConfigurationRecord>& table,
                                  const MODEL_EXTRAS& extras = MODEL_EXTRAS());

private:
    const QVector<ConfigurationRecord>& _Table;
    const MODEL_EXTRAS _Extras;
    // The refresh thread's own copy of the status record.
    unsigned char _Realtime_Record[STATUS_SIZE] = {};
};
