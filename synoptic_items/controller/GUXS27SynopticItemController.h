#pragma once

#include "synoptic_items/controller/LegacyAudioCommDeviceSynopticItemController.h"
#include "synoptic_items/model/ProductSynopticItemModels.h"

#include <QStringList>
#include <QVector>

// The two older sub-bass models GUX S2739N and S2746N: one table (17 rows, the crossover
// high-pass texts differ), one status record layout (29 bytes) and one reading of it for the
// queued parameter reads. Each model is a thin class on this one.
class CGUXS27SynopticItemController : public CLegacyAudioCommDeviceSynopticItemController
{
public:
    static constexpr unsigned long STATUS_SIZE = 29;

    const QVector<ConfigurationRecord>& GetTable() const { return _Table; }

    void InitializeObjectData() override;
    void UpdateRealTimeDeviceData() override;
    void ManageGetLegacyCommand() override;
    // The real-time part of a status record of the level (record: STATUS_SIZE bytes).
    void ApplyStatusRecord(const unsigned char* record, unsigned long level);
    // Every queued read, answered from one verbose record.
    void ServeQueuedRequests(const unsigned char* record);

    // The table of the model whose crossover high-pass switch shows these texts.
    static QVector<ConfigurationRecord> BuildTable(const QStringList& xover_hpf_texts);
    static const QStringList& DelayTexts();

protected:
    CGUXS27SynopticItemController(QSharedPointer<CAudioCommDeviceSynopticItemModel> model,
                                  const QVector<ConfigurationRecord>& table);

private:
    // A copy of the endpoint's latest status record; false without an endpoint.
    bool ReadStatusRecord(unsigned char* record, unsigned long& level, bool& size_error, bool& connected);

    const QVector<ConfigurationRecord>& _Table;
    // The refresh thread's own copy of the status record.
    unsigned char _Realtime_Record[STATUS_SIZE] = {};
};
